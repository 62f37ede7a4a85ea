#pragma once

#include <cstdint>
#include <string>

// Appends fixed-width integers to a byte string. Box headers and tables of an MP4 file are
// big-endian; the camera's telemetry records are little-endian, so both orders are offered.
class ByteWriter
{
public:
    void u8(std::uint8_t value);
    void u16be(std::uint16_t value);
    void u32be(std::uint32_t value);
    void u32le(std::uint32_t value);
    void i32le(std::int32_t value);
    void text(const std::string& bytes);
    void zeros(std::size_t count);

    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};
