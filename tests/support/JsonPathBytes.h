#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The byte strings of every JSON string value under "key" in `json`, undoing the escapes the
// tool writes: \udc80 to \udcff give back the bytes 0x80 to 0xFF of a name that is not UTF-8,
// as Python's os.fsencode does; any other \uXXXX is the character in UTF-8.
inline std::vector<std::string> jsonPathBytes(const std::string& json, const std::string& key)
{
    std::vector<std::string> values;
    const std::string opening = "\"" + key + "\":\"";
    for (std::size_t at = json.find(opening); at != std::string::npos; at = json.find(opening, at)) {
        at += opening.size();
        std::string value;
        while (at < json.size() && json[at] != '"') {
            if (json[at] != '\\') {
                value += json[at++];
                continue;
            }
            const char escaped = json[at + 1];
            at += 2;
            if (escaped != 'u') {
                const std::string plain = "\"\\/bfnrt";
                const std::string meant = "\"\\/\b\f\n\r\t";
                value += meant[plain.find(escaped)];
                continue;
            }
            const auto code = static_cast<std::uint32_t>(std::strtoul(json.substr(at, 4).c_str(), nullptr, 16));
            at += 4;
            if (code >= 0xDC80 && code <= 0xDCFF) {
                value += static_cast<char>(code - 0xDC00);
            } else if (code < 0x80) {
                value += static_cast<char>(code);
            } else if (code < 0x800) {
                value += static_cast<char>(0xC0 | code >> 6);
                value += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                value += static_cast<char>(0xE0 | code >> 12);
                value += static_cast<char>(0x80 | (code >> 6 & 0x3F));
                value += static_cast<char>(0x80 | (code & 0x3F));
            }
        }
        values.push_back(value);
    }
    return values;
}
