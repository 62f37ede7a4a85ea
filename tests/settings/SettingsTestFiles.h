#pragma once

#include <map>
#include <string>
#include <vector>

// Small file helpers for the settings tests.
std::vector<unsigned char> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// The names in a folder, sorted.
std::vector<std::string> folderEntries(const std::string& folder);
// Every file under a folder (relative path -> bytes); folders appear with no bytes.
std::map<std::string, std::vector<unsigned char>> treeSnapshot(const std::string& folder);
