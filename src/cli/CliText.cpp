/*
 * Turns arbitrary bytes into text that fits one output format: JSON strings and numbers, UTF-8 for
 * CSV, or one tab-separated field. The JSON and CSV paths walk the input with utf8SequenceLength,
 * copying valid sequences whole and converting other bytes one at a time. The line escapes work on
 * control bytes and backslashes alone, and leave bytes from 0x80 up as they are.
 */
#include "CliText.h"

#include <cmath>
#include <cstdio>
#include <iostream>

int cliFail(CliExit code, const std::string& message)
{
    std::cerr << "zelvo: " << message << '\n';
    return code;
}

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when the bytes there are not one.
size_t utf8SequenceLength(const std::string& text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned minimum = 0;
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only begin overlong forms, and
    // leads above 0xF4 would pass U+10FFFF. The minimum is the smallest code point that needs this
    // length.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; minimum = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; minimum = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; minimum = 0x10000; }
    else return 0;
    if (i + length > text.size())
        return 0;
    // The mask drops the length bits of the lead, and each continuation byte adds six bits: E2 82
    // AC gives 0x2, then 0x82, then 0x20AC.
    unsigned codePoint = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The minimum rejects overlong forms such as E0 80 80, which passes the lead and continuation
    // tests but decodes to 0.
    return codePoint >= minimum && codePoint <= 0x10FFFF && !surrogate ? length : 0;
}

// The first of the code points that stand for invalid bytes in a path: U+DC80 for 0x80.
constexpr unsigned kPathByteEscapeBase = 0xDC00;

// `invalidBase` + the byte is the code point a byte that is not valid UTF-8 is escaped as.
std::string quoted(const std::string& text, unsigned invalidBase)
{
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // An invalid byte falls through to the switch and advances by one, so a valid sequence
        // right after it is still recognised.
        if (c >= 0x80) {
            if (const size_t length = utf8SequenceLength(text, i)) {
                out.append(text, i, length);
                i += length;
                continue;
            }
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                char buf[8];
                // The longest result, a backslash, "u" and four hex digits, takes 7 of the 8 bytes
                // with its terminator.
                std::snprintf(buf, sizeof buf, "\\u%04x", c >= 0x80 ? invalidBase + c : c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
    return out;
}

} // namespace

std::string jsonQuoted(const std::string& text)
{
    return quoted(text, 0);
}

std::string jsonQuotedPath(const std::string& path)
{
    return quoted(path, kPathByteEscapeBase);
}

std::string utf8Text(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c >= 0x80 ? utf8SequenceLength(text, i) : 1;
        if (length > 0) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        // The two-byte UTF-8 form of U+0080 to U+00FF.
        out += static_cast<char>(0xC0 | c >> 6);
        // For 0xE9 the two bytes are 0xC3 and 0xA9.
        out += static_cast<char>(0x80 | (c & 0x3F));
        ++i;
    }
    return out;
}

namespace {

bool needsLineEscape(unsigned char c)
{
    return c < 0x20 || c == 0x7f || c == '\\';
}

} // namespace

void appendLineSafe(std::string& out, std::string_view text)
{
    // Plain text is copied in runs: plainStart marks the first byte not yet written. For "a", tab,
    // "b", the tab at index 1 flushes "a" and moves plainStart to 2, and the append after the loop
    // writes "b".
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!needsLineEscape(c))
            continue;
        out.append(text, plainStart, i - plainStart);
        plainStart = i + 1;
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
        }
    }
    out.append(text, plainStart, text.size() - plainStart);
}

std::string lineSafe(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    appendLineSafe(out, text);
    return out;
}

static std::string formatFinite(double value, const char* format)
{
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value))
        return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Nine significant digits are enough to restore any float, and seventeen any double.
std::string jsonNumber(float value) { return formatFinite(value, "%.9g"); }
std::string jsonNumber(double value) { return formatFinite(value, "%.17g"); }
