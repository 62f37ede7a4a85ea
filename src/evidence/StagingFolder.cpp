#include "StagingFolder.h"

#include "evidence/Sha256.h"
#include "platform/WriterLeftovers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The hidden name an export works under: this prefix and six random letters or digits.
constexpr const char* kStagingPrefix = ".zelvo-export-";
constexpr const char* kRandomPart = "XXXXXX";
constexpr int kMostStagingAttempts = 100;
constexpr int kMostNameSuffixes = 1000;
constexpr std::size_t kReadChunk = 1 << 16;

FileFailure failureOf(const std::string& what, const std::string& path, int errorNumber)
{
    return {what + " " + path + ": " + std::strerror(errorNumber), errorNumber};
}

// Closes the descriptor once; a failed close is reported, as it can be the first sign of a
// write that did not reach the disk.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~FileDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_descriptor; }
    int close()
    {
        const int result = ::close(m_descriptor);
        m_descriptor = -1;
        return result;
    }

private:
    int m_descriptor;
};

FileFailure writeAll(int descriptor, const std::uint8_t* bytes, std::size_t size, const std::string& path)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failureOf("Cannot write", path, written < 0 ? errno : ENOSPC);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

FileFailure syncAndClose(FileDescriptor& file, const std::string& path)
{
    if (::fsync(file.get()) != 0)
        return failureOf("Cannot sync", path, errno);
    if (file.close() != 0)
        return failureOf("Cannot close", path, errno);
    return {};
}

// Makes the folder's entries durable. Some file systems (network and FUSE ones) cannot sync a
// folder at all and say so; that is no failure of the export.
FileFailure syncFolder(const std::string& path)
{
    FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return failureOf("Cannot open", path, errno);
    if (::fsync(folder.get()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS)
        return failureOf("Cannot sync", path, errno);
    if (folder.close() != 0)
        return failureOf("Cannot close", path, errno);
    return {};
}

// The mode a folder made by mkdir would have had: the staging folder starts private.
mode_t publicFolderMode()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return 0777 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 0755;
}

std::string candidateName(const std::string& folderName, int attempt)
{
    return attempt == 1 ? folderName : folderName + " (" + std::to_string(attempt) + ")";
}

// Renames without ever replacing `target`. Where the file system cannot refuse a replacement
// itself, an empty folder of that name is made first (failing when one exists) and replaced.
int renameWithoutReplacing(const std::string& source, const std::string& target)
{
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (::mkdir(target.c_str(), 0700) != 0)
        return -1;
    if (::rename(source.c_str(), target.c_str()) == 0)
        return 0;
    const int renameError = errno;
    ::rmdir(target.c_str());
    errno = renameError;
    return -1;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}

} // namespace

bool FileFailure::isDiskFull() const
{
    return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG;
}

StagingFolder::StagingFolder(const std::string& parentFolder) : m_parent(parentFolder)
{
    for (int attempt = 0; attempt < kMostStagingAttempts && m_path.empty(); ++attempt) {
        std::string name = parentFolder + "/" + kStagingPrefix + kRandomPart;
        if (!::mkdtemp(name.data())) {
            m_creationFailure = failureOf("Cannot make a folder in", parentFolder, errno);
            return;
        }
        const int lock = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0) {
            m_creationFailure = failureOf("Cannot open", name, errno);
            ::rmdir(name.c_str());
            return;
        }
        // Held for the folder's whole life, so that another export's cleaner leaves it alone. That
        // cleaner may have taken it between its making and the lock: then another name is tried.
        if (holdWorkEntry(lock)) {
            m_lock = lock;
            m_path = name;
        } else {
            ::close(lock);
        }
    }
    if (m_path.empty()) {
        m_creationFailure = failureOf("Cannot make a folder in", parentFolder, EEXIST);
        return;
    }
    // Exports that a crash or a power cut ended left their folders here; ours is held, so it stays.
    removeAbandonedWork(parentFolder, kStagingPrefix, WorkEntryKind::Folder);
}

StagingFolder::~StagingFolder()
{
    if (!m_placed)
        removeAll();
    if (m_lock >= 0)
        ::close(m_lock);
}

void StagingFolder::removeAll()
{
    if (!m_path.empty())
        ::nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string StagingFolder::pathOf(const std::string& name) const
{
    return m_path + "/" + name;
}

FileFailure StagingFolder::writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                     ZLVExportedFile& written)
{
    const std::string path = pathOf(name);
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0)
        return failureOf("Cannot create", path, errno);
    FileFailure failure = writeAll(file.get(), bytes.data(), bytes.size(), path);
    if (!failure.failed())
        failure = syncAndClose(file, path);
    if (failure.failed())
        return failure;
    Sha256 hash;
    hash.add(bytes.data(), bytes.size());
    written = {name, bytes.size(), hash.hexDigest()};
    return {};
}

FileFailure StagingFolder::sealFile(const std::string& name, ZLVExportedFile& written,
                                    const std::function<bool()>& cancelled)
{
    const std::string path = pathOf(name);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (file.get() < 0)
        return failureOf("Cannot open", path, errno);
    Sha256 hash;
    std::uint64_t size = 0;
    std::vector<std::uint8_t> chunk(kReadChunk);
    for (;;) {
        if (cancelled())
            return {"cancelled", ECANCELED};
        const ssize_t got = ::read(file.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failureOf("Cannot read", path, errno);
        if (got == 0)
            break;
        hash.add(chunk.data(), static_cast<std::size_t>(got));
        size += static_cast<std::uint64_t>(got);
    }
    if (FileFailure failure = syncAndClose(file, path); failure.failed())
        return failure;
    written = {name, size, hash.hexDigest()};
    return {};
}

FileFailure StagingFolder::placeAs(const std::string& folderName, std::string& placedPath)
{
    if (FileFailure failure = syncFolder(m_path); failure.failed())
        return failure;
    if (::chmod(m_path.c_str(), publicFolderMode()) != 0)
        return failureOf("Cannot set the permissions of", m_path, errno);
    for (int attempt = 1; attempt <= kMostNameSuffixes; ++attempt) {
        const std::string target = m_parent + "/" + candidateName(folderName, attempt);
        if (renameWithoutReplacing(m_path, target) == 0) {
            m_placed = true;
            placedPath = target;
            // The export is in place and complete; a parent that cannot be synced only delays
            // when the new name reaches the disk, so it does not fail the export.
            syncFolder(m_parent);
            return {};
        }
        if (errno != EEXIST && errno != ENOTEMPTY)
            return failureOf("Cannot rename the export to", target, errno);
    }
    return failureOf("No free name for", m_parent + "/" + folderName, EEXIST);
}

FileFailure StagingFolder::placeFileAs(const std::string& name, const std::string& targetPath)
{
    const std::string path = pathOf(name);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (file.get() < 0)
        return failureOf("Cannot open", path, errno);
    if (FileFailure failure = syncAndClose(file, path); failure.failed())
        return failure;
    struct stat existing {};
    if (::lstat(targetPath.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return {"Not a regular file: " + targetPath, EEXIST};
    if (::rename(path.c_str(), targetPath.c_str()) != 0)
        return failureOf("Cannot rename the export to", targetPath, errno);
    // In place and complete; a parent that cannot be synced only delays when the name reaches the disk.
    syncFolder(m_parent);
    return {};
}
