#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256 of a stream of bytes, fed in pieces (the clips are hashed as they are read back).
class Sha256 {
public:
    Sha256();
    void add(const std::uint8_t* bytes, std::size_t size);
    // The digest as lower-case hex; the object is spent afterwards.
    std::string hexDigest();

private:
    void compressBlock(const std::uint8_t* block);

    std::array<std::uint32_t, 8> m_state;
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_blockUsed = 0;
    std::uint64_t m_totalBytes = 0;
};
