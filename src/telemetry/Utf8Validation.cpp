#include "Utf8Validation.h"

#include <cstdint>

namespace {

// Lead byte ranges with the sequence length and the allowed range of the second byte, which is
// where overlong forms, surrogates and code points above U+10FFFF are excluded.
struct LeadRule {
    uint8_t leadLow, leadHigh;
    int length;
    uint8_t secondLow, secondHigh;
};

constexpr LeadRule kLeadRules[] = {
    {0x00, 0x7F, 1, 0x00, 0x00},
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
};

const LeadRule* ruleFor(uint8_t lead)
{
    for (const LeadRule& rule : kLeadRules) {
        if (lead >= rule.leadLow && lead <= rule.leadHigh)
            return &rule;
    }
    return nullptr;
}

bool isContinuation(uint8_t byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// Length of the well-formed sequence at `at`, or 0 when it is malformed.
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[at + i]); };
    const LeadRule* rule = ruleFor(byte(0));
    if (!rule || text.size() - at < static_cast<std::size_t>(rule->length))
        return 0;
    if (rule->length == 1)
        return 1;
    if (byte(1) < rule->secondLow || byte(1) > rule->secondHigh)
        return 0;
    for (int i = 2; i < rule->length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
    }
    return rule->length;
}

} // namespace

bool isValidUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}
