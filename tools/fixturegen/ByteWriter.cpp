/*
 * Builds the output front to back: each wider integer is cut up by shifts and sent through u8 byte
 * by byte, so the layout does not depend on the host's byte order.
 */
#include "ByteWriter.h"

void ByteWriter::u8(std::uint8_t value)
{
    m_bytes.push_back(static_cast<char>(value));
}

void ByteWriter::u16be(std::uint16_t value)
{
    u8(static_cast<std::uint8_t>(value >> 8));
    u8(static_cast<std::uint8_t>(value));
}

void ByteWriter::u32be(std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        u8(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::u32le(std::uint32_t value)
{
    for (int shift = 0; shift <= 24; shift += 8)
        u8(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::i32le(std::int32_t value)
{
    // The cast keeps the bit pattern, so -2 becomes FE FF FF FF.
    u32le(static_cast<std::uint32_t>(value));
}

void ByteWriter::text(const std::string& bytes)
{
    m_bytes += bytes;
}

void ByteWriter::zeros(std::size_t count)
{
    m_bytes.append(count, '\0');
}
