#pragma once

#include "library/ZLVMedia.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Removes the folder `name` below the folder handle and all it holds, through handles: the
// paths inside may be too long for the system to take by name.
inline void removeBelow(int parentFd, const char* name)
{
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        if (DIR* dir = fdopendir(fd)) {
            while (const dirent* entry = readdir(dir)) {
                const std::string child = entry->d_name;
                if (child == "." || child == "..")
                    continue;
                if (unlinkat(fd, child.c_str(), 0) != 0)
                    removeBelow(fd, child.c_str());
            }
            closedir(dir);
        } else {
            close(fd);
        }
    }
    unlinkat(parentFd, name, AT_REMOVEDIR);
}

// A chain of folders below a tree's root whose innermost folder's path is exactly `length`
// bytes long, made through folder handles and removed the same way when done.
class DeepFolder {
public:
    DeepFolder(const std::string& root, std::size_t length)
        : m_rootFd(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
        , m_path(root)
    {
        int parentFd = dup(m_rootFd);
        while (m_path.size() < length) {
            const std::size_t left = length - m_path.size() - 1;
            const std::size_t piece = left > 200 ? 180 : left;
            const std::string name(piece, 'd');
            if (m_first.empty())
                m_first = name;
            mkdirat(parentFd, name.c_str(), 0755);
            const int fd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            close(parentFd);
            parentFd = fd;
            m_path += "/" + name;
        }
        m_innerFd = parentFd;
    }
    ~DeepFolder()
    {
        close(m_innerFd);
        if (!m_first.empty())
            removeBelow(m_rootFd, m_first.c_str());
        close(m_rootFd);
    }
    const std::string& path() const { return m_path; }
    void file(const std::string& name) const { close(openat(m_innerFd, name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644)); }
    void folder(const std::string& name) const { mkdirat(m_innerFd, name.c_str(), 0755); }

private:
    int m_rootFd;
    int m_innerFd = -1;
    std::string m_path;
    std::string m_first;
};
