#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One box of an ISO base media (MP4) file: a four-character type and either raw payload bytes
// or child boxes. Boxes read from a file keep their payload raw; boxes we build may nest.
// Only 32-bit sizes are written: the telemetry walk on the other side reads no other kind.
class Mp4Box
{
public:
    static constexpr std::size_t kHeaderSize = 8;

    static Mp4Box leaf(const std::string& type, std::string payload);
    static Mp4Box full(const std::string& type, std::uint8_t version, std::uint32_t flags, const std::string& payload);
    static Mp4Box container(const std::string& type, std::vector<Mp4Box> children);
    static Mp4Box padding(std::size_t totalSize); // a "free" box of exactly this size (at least 8)

    // Consecutive boxes filling `bytes` exactly; nothing when a size is short, too long or 64-bit.
    static std::optional<std::vector<Mp4Box>> parseSequence(const std::string& bytes);

    const std::string& type() const { return m_type; }
    const std::string& payload() const { return m_payload; }
    std::uint64_t size() const;
    std::string serialize() const; // throws std::length_error beyond 32-bit sizes

private:
    Mp4Box(std::string type, std::string payload, std::vector<Mp4Box> children);

    std::string m_type;
    std::string m_payload;
    std::vector<Mp4Box> m_children;
};
