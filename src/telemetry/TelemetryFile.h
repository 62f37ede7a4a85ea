#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A recording opened for reading at absolute positions, through the C library's buffered
// streams so the many small reads of the telemetry walk do not each cost a system call.
class TelemetryFile {
public:
    explicit TelemetryFile(const char* path);
    ~TelemetryFile();
    TelemetryFile(const TelemetryFile&) = delete;
    TelemetryFile& operator=(const TelemetryFile&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    uint64_t size() const { return m_size; }

    // Reads up to `count` bytes at `position`; returns how many arrived.
    std::size_t readSomeAt(uint64_t position, void* buffer, std::size_t count);
    // True only when all `count` bytes arrived.
    bool readAt(uint64_t position, void* buffer, std::size_t count);
    // A big-endian 32-bit value, as box sizes, types and counts are stored.
    bool readBigEndian32At(uint64_t position, uint32_t& value);

private:
    std::FILE* m_file = nullptr;
    uint64_t m_size = 0;
};
