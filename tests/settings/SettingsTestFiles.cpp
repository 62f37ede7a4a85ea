/*
 * Reads and writes whole files as raw bytes and lists or captures folders, so that the state on
 * disk can be compared with ==.
 */
#include "SettingsTestFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

std::vector<unsigned char> readBytes(const std::string& path)
{
    // A path that cannot be opened gives an empty vector, the same result as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no fixed order, so the sort is what lets callers compare
    // against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, std::vector<unsigned char>> treeSnapshot(const std::string& folder)
{
    std::map<std::string, std::vector<unsigned char>> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string relative = std::filesystem::relative(entry.path(), folder).string();
        // An empty file and a folder look the same here.
        tree[relative] = entry.is_regular_file() ? readBytes(entry.path().string()) : std::vector<unsigned char>();
    }
    return tree;
}
