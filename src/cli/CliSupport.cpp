#include "CliSupport.h"

#include "settings/ZLVSettingFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

const char kConfigUsage[] =
    "usage: zelvo config show FILE [--json]\n"
    "       zelvo config default FILE\n"
    "       zelvo config set FILE NAME=VALUE...\n"
    "       zelvo config view FILE [--json]\n"
    "       zelvo config apply FILE PAGE CONTROL=VALUE...";

bool isOption(const std::string& argument)
{
    return argument.size() > 1 && argument[0] == '-';
}

} // namespace

int cliFail(CliExit code, const std::string& message)
{
    std::cerr << "zelvo: " << message << '\n';
    return code;
}

std::unique_ptr<QCoreApplication> cliApplicationIfNone()
{
    static int argc = 1;
    static char name[] = "zelvo";
    static char* argv[] = {name, nullptr};
    return QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
}

int configUsageError(const std::string& message)
{
    return cliFail(kExitUsage, message + "\n" + kConfigUsage);
}

std::optional<std::string> splitArguments(const std::vector<std::string>& args,
                                          const std::vector<std::string>& allowedOptions,
                                          std::vector<std::string>& options,
                                          std::vector<std::string>& positionals)
{
    for (const std::string& argument : args) {
        if (!isOption(argument))
            positionals.push_back(argument);
        else if (std::find(allowedOptions.begin(), allowedOptions.end(), argument) != allowedOptions.end())
            options.push_back(argument);
        else
            return "unknown option '" + argument + "'";
    }
    return std::nullopt;
}

bool loadSettingRecord(const std::string& path, _FILEDATA& record)
{
    std::error_code error;
    const bool exactSize = std::filesystem::is_regular_file(path, error)
        && std::filesystem::file_size(path, error) == kFileDataSize;
    return exactSize && readSettingFile(path, record);
}

int unreadableSettingFile(const std::string& path)
{
    return cliFail(kExitInputError, path + ": not a readable settings file of exactly 500 bytes");
}

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when the bytes there are not one.
size_t utf8SequenceLength(const std::string& text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; minimum = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; minimum = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; minimum = 0x10000; }
    else return 0;
    if (i + length > text.size())
        return 0;
    unsigned codePoint = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint >= minimum && codePoint <= 0x10FFFF && !surrogate ? length : 0;
}

} // namespace

std::string jsonQuoted(const std::string& text)
{
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // Valid UTF-8 passes through; bytes that are not (card text is not trusted) are
            // escaped as their Latin-1 code points so the document stays valid JSON.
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
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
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
