#include "CliSupport.h"

#include <cmath>
#include <cstdio>
#include <iostream>

int cliFail(CliExit code, const std::string& message)
{
    std::cerr << "zelvo: " << message << '\n';
    return code;
}

std::string jsonQuoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x80) {
                // Card text is not trusted to be UTF-8: escape every byte outside ASCII
                // as its Latin-1 code point so the document stays valid.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

static std::string formatFinite(double value, const char* format)
{
    if (!std::isfinite(value))
        return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string jsonNumber(float value) { return formatFinite(value, "%.9g"); }
std::string jsonNumber(double value) { return formatFinite(value, "%.17g"); }
