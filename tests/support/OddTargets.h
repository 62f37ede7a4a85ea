#pragma once

// File-system objects that a writer must not replace, and a way to run the tool as a user without
// privileges, for the tests of the file writers.

#include "BuildTree.h"
#include "ZelvoCli.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The account the unprivileged cases run as.
constexpr uid_t kNobodyId = 65534;

enum class NodeKind { CharacterDevice, Fifo, Socket, Folder };

struct OddNode {
    NodeKind kind;
    const char* name;   // file name to create
    const char* reason; // what the writer says of it
};

inline const OddNode kOddNodes[] = {
    {NodeKind::CharacterDevice, "chardev", "not a regular file but a character device"},
    {NodeKind::Fifo, "fifo", "not a regular file but a FIFO"},
    {NodeKind::Socket, "socket", "not a regular file but a socket"},
    {NodeKind::Folder, "folder", "not a regular file but a folder"},
};

// A character device is a copy of the null device's numbers made here; the real one is only
// looked at. Empty on success, else why the node could not be made (the test then skips it).
inline std::string makeNode(NodeKind kind, const std::string& path)
{
    switch (kind) {
    case NodeKind::CharacterDevice: {
        struct stat null {};
        if (::stat("/dev/null", &null) != 0 || !S_ISCHR(null.st_mode))
            return "no null device to copy";
        if (::mknod(path.c_str(), S_IFCHR | 0666, null.st_rdev) != 0)
            return std::string("mknod: ") + std::strerror(errno) + " (a device node needs root)";
        return {};
    }
    case NodeKind::Fifo:
        return ::mkfifo(path.c_str(), 0666) == 0 ? std::string() : std::string("mkfifo: ") + std::strerror(errno);
    case NodeKind::Socket: {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path)
            return "socket path too long";
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        return bound ? std::string() : std::string("bind: ") + std::strerror(error);
    }
    case NodeKind::Folder:
        return ::mkdir(path.c_str(), 0755) == 0 ? std::string() : std::string("mkdir: ") + std::strerror(errno);
    }
    return "unknown kind";
}

inline std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writePlain(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

inline struct stat linkStatus(const std::string& path)
{
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

// Every entry of a folder, hidden ones included, sorted: a leftover temporary file shows here.
inline std::vector<std::string> entriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : QDir(QString::fromStdString(folder)).entryList(everything, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

// Why the unprivileged cases cannot run here; empty when they can (they need root to drop it).
inline std::string whyNoUnprivilegedRun()
{
    if (::geteuid() != 0)
        return "dropping to another user needs root";
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return "setpriv is not installed";
    return {};
}

// Runs the tool as the unprivileged account with no extra groups.
inline ZelvoCliRun runZelvoAsNobody(const QStringList& arguments)
{
    QProcess cli;
    const QString id = QString::number(kNobodyId);
    cli.start(QStringLiteral("setpriv"),
              QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups", QString::fromUtf8(BuildTree::zelvoProgram())} + arguments);
    cli.waitForFinished(-1);
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, cli.readAllStandardOutput().toStdString(),
            cli.readAllStandardError().toStdString()};
}
