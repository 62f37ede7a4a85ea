/*
 * Wraps one libcrypto digest context: the constructor starts it, add feeds it and hexDigest
 * finishes it. A non-empty m_hexDigest marks the object as finished, and copies take over both the
 * context's state and that mark. Failed libcrypto calls surface as exceptions.
 */
#include "Sha256.h"

#include <openssl/evp.h>

#include <new>
#include <stdexcept>

namespace {

EVP_MD_CTX* newContext()
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context)
        throw std::bad_alloc();
    return context;
}

// The EVP calls checked here return 1 on success, so any other result throws.
void check(int result, const char* what)
{
    if (result != 1)
        throw std::runtime_error(std::string("SHA-256: ") + what + " failed in libcrypto");
}

} // namespace

void Sha256::ContextFree::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

Sha256::Sha256()
    : m_context(newContext())
{
    check(EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr), "starting");
}

Sha256::~Sha256() = default;

Sha256::Sha256(const Sha256& other)
    : m_context(newContext())
    , m_hexDigest(other.m_hexDigest)
{
    // libcrypto copies into an existing context, hence the new one made above.
    check(EVP_MD_CTX_copy_ex(m_context.get(), other.m_context.get()), "copying");
}

Sha256& Sha256::operator=(const Sha256& other)
{
    if (this != &other) {
        check(EVP_MD_CTX_copy_ex(m_context.get(), other.m_context.get()), "copying");
        m_hexDigest = other.m_hexDigest;
    }
    return *this;
}

Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::add(const std::uint8_t* bytes, std::size_t size)
{
    if (!m_hexDigest.empty())
        throw std::logic_error("SHA-256: bytes added after the digest was taken");
    // An empty piece never reaches libcrypto, so its pointer may be null.
    if (size > 0)
        check(EVP_DigestUpdate(m_context.get(), bytes, size), "hashing");
}

std::string Sha256::hexDigest()
{
    if (!m_hexDigest.empty())
        return m_hexDigest;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    check(EVP_DigestFinal_ex(m_context.get(), digest, &length), "finishing");
    static constexpr char kHexDigits[] = "0123456789abcdef";
    m_hexDigest.reserve(2 * length);
    for (unsigned int index = 0; index < length; ++index) {
        // High half first: byte 0xa7 gives 'a' (10), then '7'.
        m_hexDigest += kHexDigits[digest[index] >> 4];
        m_hexDigest += kHexDigits[digest[index] & 0x0f];
    }
    return m_hexDigest;
}
