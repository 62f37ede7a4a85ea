#include "AtomicFileWrite.h"

#include "WriterLeftovers.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The kernel's own limit on links followed in one path.
constexpr int kMostLinksFollowed = 40;
constexpr int kTemporaryNameAttempts = 100;
// The replacement of an existing file stays private until it has the old file's mode.
constexpr mode_t kPrivateMode = 0600;
// A new file: the umask takes away what the user does not grant.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;
// How much written content is handed to the disk at a time while more is produced.
constexpr off_t kWriteBehindBytes = 8 << 20;

struct FileKind {
    mode_t type;
    const char* name;
};

const FileKind kRefusedKinds[] = {
    {S_IFDIR, "a folder"},          {S_IFCHR, "a character device"}, {S_IFBLK, "a block device"},
    {S_IFIFO, "a FIFO"},            {S_IFSOCK, "a socket"},
};

struct Target {
    std::string path; // the file itself, links followed
    std::optional<struct stat> existing;
};

struct TemporaryFile {
    std::string path;
    int fd = -1;
};

std::string reasonOf(int error)
{
    return std::strerror(error);
}

std::string folderOf(const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

std::string nameOf(const std::string& path)
{
    return fs::path(path).filename().string();
}

std::string temporaryPrefix(const std::string& targetPath)
{
    return (fs::path(targetPath).parent_path() / ("." + nameOf(targetPath) + ".")).string();
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::string notRegularFileReason(mode_t mode)
{
    for (const FileKind& kind : kRefusedKinds) {
        if ((mode & S_IFMT) == kind.type)
            return std::string("not a regular file but ") + kind.name;
    }
    return "not a regular file";
}

namespace {

// The name the last link of the chain points to; the name itself when it is no link. A link that
// leads nowhere gives the name it holds, so the write creates that file as opening it would.
std::string followLinks(const std::string& path, int& error)
{
    std::string current = path;
    for (int hop = 0; hop <= kMostLinksFollowed; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        std::error_code readError;
        const fs::path next = fs::read_symlink(current, readError);
        if (readError) {
            error = readError.value();
            return {};
        }
        current = next.is_absolute() ? next.string() : (fs::path(current).parent_path() / next).string();
    }
    error = ELOOP;
    return {};
}

// What the name leads to is judged by following it as the system would (so a link through /proc to a
// pipe is seen as the pipe); the name to replace is then found by following the links one by one.
std::string resolveTarget(const std::string& path, Target& target)
{
    if (path.empty() || nameOf(path).empty())
        return reasonOf(path.empty() ? ENOENT : EISDIR);
    struct stat followed {};
    const bool exists = ::stat(path.c_str(), &followed) == 0;
    if (!exists && errno != ENOENT)
        return reasonOf(errno);
    if (exists && !S_ISREG(followed.st_mode))
        return notRegularFileReason(followed.st_mode);
    int error = 0;
    target.path = followLinks(path, error);
    if (error != 0)
        return reasonOf(error);
    // A link of /proc may name what no folder holds (a deleted file): nothing to replace by name.
    struct stat named {};
    if (exists && (::lstat(target.path.c_str(), &named) != 0 || !sameFile(named, followed)))
        return "its link leads to no file by name";
    if (exists)
        target.existing = followed;
    return {};
}

// Root may write any file; everyone else only what the file's mode grants them.
std::string checkWritable(const Target& target)
{
    if (target.existing && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        return reasonOf(errno);
    return {};
}

// A folder that exists but answers "no such file" to a new name (/proc, for one) takes no files.
std::string creationFailure(const std::string& targetPath, int error)
{
    struct stat folder {};
    if (error == ENOENT && ::stat(folderOf(targetPath).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode))
        return "its folder does not take new files";
    return reasonOf(error);
}

std::string createTemporary(const Target& target, TemporaryFile& temporary)
{
    const mode_t mode = target.existing ? kPrivateMode : kNewFileMode;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const std::string name = temporaryPrefix(target.path) + randomWorkNameSuffix();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return creationFailure(target.path, errno);
        if (holdWorkEntry(fd)) {
            temporary = {name, fd};
            return {};
        }
        ::close(fd);
    }
    return reasonOf(EEXIST);
}

// Temporary files of this target that a killed writer left behind.
void removeLeftovers(const std::string& targetPath)
{
    removeAbandonedWork(folderOf(targetPath), "." + nameOf(targetPath) + ".", WorkEntryKind::File);
}

// Retries the short writes and interruptions the kernel may give; false on any real failure.
bool writeAll(int fd, const char* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// The owner is set before the mode: a change of owner clears the set-user and set-group bits.
std::string keepOwnerAndMode(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return reasonOf(errno);
    const bool ownerDiffers = now.st_uid != old.st_uid || now.st_gid != old.st_gid;
    if (ownerDiffers && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only a writer that already owns the file may go on without its group.
        if (errno != EPERM || now.st_uid != old.st_uid)
            return "cannot keep its owner: " + reasonOf(errno);
    }
    const mode_t mode = old.st_mode & kPermissionBits;
    if ((ownerDiffers || (now.st_mode & kPermissionBits) != mode) && ::fchmod(fd, mode) != 0)
        return reasonOf(errno);
    return {};
}

std::string fill(const TemporaryFile& temporary, const Target& target, const AtomicWriteProducer& produce)
{
    int writeError = 0;
    off_t written = 0;
    off_t handedToDisk = 0;
    const std::string stopped = produce([&](std::string_view piece) {
        if (writeError == 0 && !writeAll(temporary.fd, piece.data(), piece.size()))
            writeError = errno != 0 ? errno : EIO;
        if (writeError != 0)
            return false;
        // Content of many megabytes (a recording copied) goes to the disk while more is being
        // produced: the flush at the end then waits for little, and few written pages wait in
        // memory. Only a hint: the flush below is what counts.
        written += static_cast<off_t>(piece.size());
        if (written - handedToDisk >= kWriteBehindBytes) {
            ::sync_file_range(temporary.fd, handedToDisk, written - handedToDisk, SYNC_FILE_RANGE_WRITE);
            handedToDisk = written;
        }
        return true;
    });
    if (writeError != 0)
        return reasonOf(writeError);
    if (!stopped.empty())
        return stopped;
    if (target.existing) {
        const std::string failure = keepOwnerAndMode(temporary.fd, *target.existing);
        if (!failure.empty())
            return failure;
    }
    return ::fsync(temporary.fd) == 0 ? std::string() : reasonOf(errno);
}

// Makes the rename itself durable; a failure here cannot undo the write, so it is not reported.
void syncFolder(const std::string& targetPath)
{
    const int fd = ::open(folderOf(targetPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Closes the written file (where a late write error may still show) and renames it over the
// target. A second handle keeps the lock until the rename is done, so no cleaner takes the file
// between the two.
std::string closeAndRename(TemporaryFile& temporary, const Target& target)
{
    const int lockHolder = ::dup(temporary.fd);
    const int dupError = errno;
    const bool closed = ::close(temporary.fd) == 0;
    const int closeError = errno;
    temporary.fd = -1;
    std::string failure;
    if (lockHolder < 0)
        failure = reasonOf(dupError);
    else if (!closed)
        failure = reasonOf(closeError);
    else if (::rename(temporary.path.c_str(), target.path.c_str()) != 0)
        failure = reasonOf(errno);
    if (lockHolder >= 0)
        ::close(lockHolder);
    return failure;
}

std::string discard(TemporaryFile& temporary, const std::string& failure)
{
    ::unlink(temporary.path.c_str());
    if (temporary.fd >= 0)
        ::close(temporary.fd);
    return failure;
}

} // namespace

std::string writeFileAtomically(const std::string& path, const std::string& bytes)
{
    return writeFileAtomically(path, [&bytes](const AtomicWriteSink& write) {
        write(bytes);
        return std::string();
    });
}

std::string writeFileAtomically(const std::string& path, const AtomicWriteProducer& produce)
{
    Target target;
    std::string failure = resolveTarget(path, target);
    if (failure.empty())
        failure = checkWritable(target);
    TemporaryFile temporary;
    if (failure.empty())
        failure = createTemporary(target, temporary);
    if (!failure.empty())
        return failure;
    removeLeftovers(target.path);
    failure = fill(temporary, target, produce);
    if (failure.empty())
        failure = closeAndRename(temporary, target);
    if (!failure.empty())
        return discard(temporary, failure);
    syncFolder(target.path);
    return {};
}
