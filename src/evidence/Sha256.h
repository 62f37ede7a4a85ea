#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct evp_md_ctx_st;

// SHA-256 of a stream of bytes, fed in pieces (clips are hashed as they are read back, cards file
// by file). The hashing itself is libcrypto's, which uses the processor's SHA instructions where
// it has them.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    // A copy goes on from the same point: a digest of what was fed so far, and the original fed on.
    Sha256(const Sha256& other);
    Sha256& operator=(const Sha256& other);
    Sha256(Sha256&&) noexcept;
    Sha256& operator=(Sha256&&) noexcept;

    void add(const std::uint8_t* bytes, std::size_t size);
    // The digest as lower-case hex. Feeding stops here: later calls give the same digest, and
    // adding more bytes throws.
    std::string hexDigest();

private:
    struct ContextFree {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextFree> m_context;
    std::string m_hexDigest;
};
