#pragma once

#include "library/ZLVMedia.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A private temporary folder filled with empty files named like recordings, removed at the end.
class RecordingTree {
public:
    const std::string& root() const { return m_root; }
    std::string path(const std::string& relative) const { return m_root + "/" + relative; }

    std::string file(const std::string& relative) const
    {
        const std::filesystem::path target = path(relative);
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target).flush();
        return target.string();
    }

    void files(const std::vector<std::string>& relatives) const
    {
        for (const std::string& relative : relatives)
            file(relative);
    }

    std::string folder(const std::string& relative) const
    {
        std::filesystem::create_directories(path(relative));
        return path(relative);
    }

    void link(const std::string& relative, const std::string& target) const
    {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        std::filesystem::create_symlink(target, path(relative));
    }

    // The entries' paths relative to the root, in list order.
    std::vector<std::string> relativePaths(const std::vector<ZLVMediaPtr>& medias) const
    {
        std::vector<std::string> relatives;
        for (const ZLVMediaPtr& media : medias)
            relatives.push_back(media->path.substr(m_root.size() + 1));
        return relatives;
    }

private:
    QTemporaryDir m_dir;
    std::string m_root = m_dir.path().toStdString();
};
