#include "AtomicFileWrite.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr mode_t kNewFileMode = 0644;

// Retries the short writes and interruptions the kernel may give; false on any real failure.
bool writeAll(int fd, const char* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

std::vector<char> temporaryNameTemplate(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    return std::vector<char>(name.c_str(), name.c_str() + name.size() + 1);
}

mode_t modeForTarget(const std::string& path)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return kNewFileMode;
}

// Makes the rename itself durable; a failure here cannot undo the write, so it is not reported.
void syncFolder(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string failure(const char* temporaryName, int error)
{
    if (temporaryName)
        ::unlink(temporaryName);
    return std::strerror(error);
}

} // namespace

std::string writeFileAtomically(const std::string& path, const std::string& bytes)
{
    const mode_t mode = modeForTarget(path);
    std::vector<char> temporaryName = temporaryNameTemplate(path);
    const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(nullptr, errno);
    const bool filled = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const int fillError = errno;
    if (!filled) {
        ::close(fd);
        return failure(temporaryName.data(), fillError);
    }
    if (::close(fd) != 0 || ::rename(temporaryName.data(), path.c_str()) != 0)
        return failure(temporaryName.data(), errno);
    syncFolder(path);
    return {};
}
