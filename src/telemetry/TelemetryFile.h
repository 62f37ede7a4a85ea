#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A recording opened for reading at absolute positions. The telemetry walk makes many small
// reads that mostly lie close together (box headers, neighbouring chunks), so reads are served
// from a window of the file fetched with one positioned read, and a read outside it fetches the
// window there: one system call instead of a seek and a read each time.
//
// Only a regular file is read. The file is opened without blocking, so a FIFO or a device node
// named like a recording is refused at once instead of hanging the reader (the viewer reads the
// telemetry on every play request).
class TelemetryFile {
public:
    explicit TelemetryFile(const char* path);
    ~TelemetryFile();
    TelemetryFile(const TelemetryFile&) = delete;
    TelemetryFile& operator=(const TelemetryFile&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    // Why the file is not open: the system's reason, or that it is not a regular file.
    const std::string& problem() const { return m_problem; }
    uint64_t size() const { return m_size; }

    // Reads up to `count` bytes at `position`; returns how many arrived.
    std::size_t readSomeAt(uint64_t position, void* buffer, std::size_t count);
    // True only when all `count` bytes arrived.
    bool readAt(uint64_t position, void* buffer, std::size_t count);
    // A big-endian 32-bit value, as box sizes, types and counts are stored.
    bool readBigEndian32At(uint64_t position, uint32_t& value);

private:
    static constexpr std::size_t kWindowSize = 16 * 1024;

    std::size_t readFromFile(uint64_t position, uint8_t* buffer, std::size_t count) const;
    void fillWindow(uint64_t position);
    void refuse(const std::string& problem);

    int m_descriptor = -1;
    std::string m_problem;
    uint64_t m_size = 0;
    uint64_t m_windowStart = 0;
    std::size_t m_windowLength = 0;
    uint8_t m_window[kWindowSize];
};
