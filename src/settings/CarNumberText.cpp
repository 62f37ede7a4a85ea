/*
 * Copies a text byte by byte, letting through only what the plate field accepts.
 */
#include "CarNumberText.h"

namespace {

constexpr std::size_t kMaxPlateCharacters = 8;

bool isAsciiLetterOrDigit(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

std::string filterCarNumberText(const std::string& text)
{
    std::string kept;
    for (const unsigned char c : text) {
        // The limit counts kept characters, not input bytes, so "12-AB 34-CD" still gives all of
        // "12AB34CD".
        if (kept.size() == kMaxPlateCharacters)
            break;
        if (isAsciiLetterOrDigit(c))
            kept += static_cast<char>(c);
    }
    return kept;
}
