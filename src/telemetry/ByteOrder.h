#pragma once

#include <cstdint>

// Integers inside the camera's telemetry records are little-endian; box sizes, types, counts and
// chunk offsets are big-endian. Both are decoded the same way whatever the host's order.
inline uint32_t readLittleEndian32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

inline int32_t readLittleEndianSigned32(const uint8_t* bytes)
{
    return static_cast<int32_t>(readLittleEndian32(bytes));
}

inline uint32_t readBigEndian32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}
