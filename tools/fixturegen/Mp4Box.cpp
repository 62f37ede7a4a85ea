/*
 * Builds, measures, parses and serializes MP4 boxes as a tree of values. The named factories all
 * end in the one private constructor, which checks the type. Parsing stays one level deep and
 * yields leaves, so a parsed box serializes back to the same bytes.
 */
#include "Mp4Box.h"

#include "ByteWriter.h"

#include <limits>
#include <stdexcept>

namespace {

std::uint32_t readU32be(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    // The cast keeps a byte such as 0x80 from being sign-extended, which would set all the higher
    // bits of the result.
    for (std::size_t index = 0; index < 4; ++index)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + index]);
    return value;
}

} // namespace

Mp4Box::Mp4Box(std::string type, std::string payload, std::vector<Mp4Box> children)
    : m_type(std::move(type)), m_payload(std::move(payload)), m_children(std::move(children))
{
    if (m_type.size() != 4)
        throw std::invalid_argument("box type must have four characters: " + m_type);
}

Mp4Box Mp4Box::leaf(const std::string& type, std::string payload)
{
    return Mp4Box(type, std::move(payload), {});
}

Mp4Box Mp4Box::full(const std::string& type, std::uint8_t version, std::uint32_t flags, const std::string& payload)
{
    ByteWriter writer;
    // The version takes the top byte and the flags the lower three: version 1 with flags 1 becomes
    // 0x01000001.
    writer.u32be(static_cast<std::uint32_t>(version) << 24 | (flags & 0xFFFFFFu));
    writer.text(payload);
    return leaf(type, writer.bytes());
}

Mp4Box Mp4Box::container(const std::string& type, std::vector<Mp4Box> children)
{
    return Mp4Box(type, {}, std::move(children));
}

Mp4Box Mp4Box::padding(std::size_t totalSize)
{
    if (totalSize < kHeaderSize)
        throw std::invalid_argument("a padding box needs at least its header");
    return leaf("free", std::string(totalSize - kHeaderSize, '\0'));
}

std::optional<std::vector<Mp4Box>> Mp4Box::parseSequence(const std::string& bytes)
{
    std::vector<Mp4Box> boxes;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        if (bytes.size() - offset < kHeaderSize)
            return std::nullopt;
        const std::uint32_t size = readU32be(bytes, offset);
        // Size 0 (up to the end of the file) and size 1 (a 64-bit size follows) both fall below
        // the header size and are refused here. The subtraction cannot wrap, as offset is below
        // bytes.size().
        if (size < kHeaderSize || size > bytes.size() - offset)
            return std::nullopt;
        boxes.push_back(leaf(bytes.substr(offset + 4, 4), bytes.substr(offset + kHeaderSize, size - kHeaderSize)));
        offset += size;
    }
    return boxes;
}

std::uint64_t Mp4Box::size() const
{
    // Summed in 64 bits so that serialize() can notice a total that its 32-bit size field cannot
    // hold.
    std::uint64_t total = kHeaderSize + m_payload.size();
    for (const Mp4Box& child : m_children)
        total += child.size();
    return total;
}

std::string Mp4Box::serialize() const
{
    const std::uint64_t total = size();
    if (total > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("box " + m_type + " is too large for a 32-bit size");
    ByteWriter writer;
    writer.u32be(static_cast<std::uint32_t>(total));
    writer.text(m_type);
    writer.text(m_payload);
    for (const Mp4Box& child : m_children)
        writer.text(child.serialize());
    return writer.bytes();
}
