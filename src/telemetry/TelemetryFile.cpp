/*
 * Serves positioned reads of one recording, mostly from a 16 KiB window kept in the object. Small
 * reads go through readSomeAt, which refetches the window when it does not cover them; readAt and
 * readBigEndian32At turn a short result into false. Reads change the window, so threads sharing an
 * object need a lock.
 */
#include "TelemetryFile.h"

#include "ByteOrder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TelemetryFile::TelemetryFile(const char* path)
    : m_descriptor(path ? ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY) : -1)
{
    if (m_descriptor < 0) {
        m_problem = std::strerror(path ? errno : ENOENT);
        return;
    }
    // The open descriptor is examined, not the path, so the check concerns the very file that is
    // read later.
    struct stat status {};
    if (fstat(m_descriptor, &status) != 0)
        refuse(std::strerror(errno));
    else if (!S_ISREG(status.st_mode))
        refuse("not a regular file");
    else if (status.st_size > 0)
        m_size = static_cast<uint64_t>(status.st_size);
}

void TelemetryFile::refuse(const std::string& problem)
{
    ::close(m_descriptor);
    // With -1 here isOpen() turns false and the destructor does not close the descriptor again.
    m_descriptor = -1;
    m_problem = problem;
}

TelemetryFile::~TelemetryFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// Positioned reads until `count` bytes, the end of the file or an error.
std::size_t TelemetryFile::readFromFile(uint64_t position, uint8_t* buffer, std::size_t count) const
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(m_descriptor, buffer + done, count - done, static_cast<off_t>(position + done));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means end of file; on an error too, the bytes already read still count.
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void TelemetryFile::fillWindow(uint64_t position)
{
    m_windowStart = position;
    m_windowLength = readFromFile(position, m_window, kWindowSize);
}

std::size_t TelemetryFile::readSomeAt(uint64_t position, void* buffer, std::size_t count)
{
    if (!isOpen() || position >= m_size)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    if (count > kWindowSize)
        return readFromFile(position, out, count);
    // With 16384 bytes held from 0, 8 bytes at 16380 would end at 16388, so the window moves to
    // 16380.
    const bool inWindow = position >= m_windowStart && position + count <= m_windowStart + m_windowLength;
    if (!inWindow)
        fillWindow(position);
    const std::size_t offset = static_cast<std::size_t>(position - m_windowStart);
    // Near the end of the file even a fresh window can hold fewer than `count` bytes.
    const std::size_t available = std::min(count, m_windowLength - offset);
    std::memcpy(out, m_window + offset, available);
    return available;
}

bool TelemetryFile::readAt(uint64_t position, void* buffer, std::size_t count)
{
    return readSomeAt(position, buffer, count) == count;
}

bool TelemetryFile::readBigEndian32At(uint64_t position, uint32_t& value)
{
    uint8_t bytes[4];
    if (!readAt(position, bytes, sizeof bytes))
        return false;
    value = readBigEndian32(bytes);
    return true;
}
