/*
 * Takes an exclusive flock on a file in the folder, trying without blocking until it succeeds,
 * fails or runs out of time. The descriptor stays open for the object's life, and closing it lets
 * the lock go.
 */
#include "LibraryWriterLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

LibraryWriterLock::LibraryWriterLock(const std::string& folder, int waitMilliseconds)
{
    const std::string path = folder + "/.writer.lock";
    m_descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_descriptor < 0) {
        m_problem = std::strerror(errno);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    while (!(m_held = ::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0)) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_problem = std::strerror(errno);
            return;
        }
        // Checked after an attempt, so a wait of 0 still tries once.
        if (std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

LibraryWriterLock::~LibraryWriterLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}
