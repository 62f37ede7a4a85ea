#pragma once

#include <cstdint>
#include <set>

// The chunks of the telemetry track already read. A well-formed track's chunks lie apart from one
// another; a table that names one chunk again, or a chunk that shares bytes with another, would
// turn the same bytes into many records (a few megabytes into gigabytes), so only the first of
// them is read.
class TelemetryChunkSpans {
public:
    explicit TelemetryChunkSpans(uint32_t chunkSize) : m_chunkSize(chunkSize) {}

    // True, and the chunk at `offset` is taken, when it shares no byte with a chunk taken before.
    bool claim(uint32_t offset);

private:
    uint32_t m_chunkSize;
    std::set<uint64_t> m_starts;
};
