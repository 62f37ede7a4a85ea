#include "ZLVFileUpdateLock.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a waiting writer sleeps between two tries.
constexpr std::chrono::milliseconds kRetryStep{5};

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

ZLVFileUpdateLock::ZLVFileUpdateLock(const std::string& path, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // Without blocking: a FIFO by this name must not stall the open.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return; // no file yet, or none this user may read: the reader says why
        struct stat locked {};
        if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            ::close(fd);
            return;
        }
        if (!lockBefore(fd, deadline)) {
            ::close(fd);
            return;
        }
        // The writer before may have put a new file in place of the one locked here.
        struct stat named {};
        const bool stillNamed = ::stat(path.c_str(), &named) == 0 && sameFile(named, locked);
        if (stillNamed) {
            m_fd = fd;
            return;
        }
        ::close(fd);
    }
}

ZLVFileUpdateLock::~ZLVFileUpdateLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the last handle releases the lock
}

bool ZLVFileUpdateLock::lockBefore(int fd, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            // A file system without locks: there is nothing to take turns on.
            if (errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOSYS)
                m_error = std::strerror(errno);
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            m_error = "another program is writing it";
            return false;
        }
        std::this_thread::sleep_for(kRetryStep);
    }
}
