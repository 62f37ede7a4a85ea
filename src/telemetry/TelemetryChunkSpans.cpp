#include "TelemetryChunkSpans.h"

#include <iterator>

bool TelemetryChunkSpans::claim(uint32_t offset)
{
    const uint64_t start = offset;
    // The first chunk at or after this one must begin past its end, and the last one before it
    // must end at or before its start.
    const auto next = m_starts.lower_bound(start);
    if (next != m_starts.end() && *next < start + m_chunkSize)
        return false;
    if (next != m_starts.begin() && *std::prev(next) + m_chunkSize > start)
        return false;
    m_starts.insert(next, start);
    return true;
}
