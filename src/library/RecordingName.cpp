/*
 * Cuts, joins and compares path text byte by byte; the file system is asked just for the working
 * folder, when a relative path has to be made absolute. Functions that shorten a text return views
 * into the caller's bytes, so that text must outlive the result, while those that build one return
 * a new string. Measuring in UTF-16 units rests on the lead byte of each UTF-8 character, and both
 * unitView and withoutLastUnits count that way.
 */
#include "RecordingName.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace RecordingName {

namespace {

std::string workingFolder()
{
    std::error_code error;
    // The error_code overload reports a failure, such as a deleted working folder, without
    // throwing; relative paths then hang from the root.
    const std::string folder = std::filesystem::current_path(error).string();
    return error ? std::string("/") : folder;
}

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// UTF-16 units taken by the character that starts with this byte: four-byte sequences
// need a surrogate pair; a stray continuation byte belongs to the character before it.
std::size_t unitsOfLeadByte(unsigned char byte)
{
    if (isContinuationByte(byte))
        return 0;
    return byte >= 0xF0 ? 2 : 1;
}

} // namespace

std::string normalisedPath(std::string_view path)
{
    if (path.empty())
        return {};
    // An absolute path, as every path of a folder walk is, is read where it lies.
    const std::string relativeSource = path.front() == '/' ? std::string() : workingFolder() + "/" + std::string(path);
    // A relative source holds at least the added slash, so an empty one means the path was
    // absolute. The view may point into relativeSource, which has to live until the loop ends.
    const std::string_view source = relativeSource.empty() ? path : std::string_view(relativeSource);
    std::string result;
    result.reserve(source.size());
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('/', start);
        if (end == std::string::npos)
            end = source.size();
        const std::string_view component(source.data() + start, end - start);
        // Each kept component brings its own leading slash, so "/a//./b/" becomes "/a/b".
        if (!component.empty() && component != ".") {
            result += '/';
            result += component;
        }
        start = end + 1;
    }
    // Paths such as "/" or "/." leave no component at all.
    if (result.empty())
        result = "/";
    return result;
}

std::string joined(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

std::string_view lastComponent(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view parentPath(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    // The root keeps its slash: "/a.mp4" gives "/", while "/x/a.mp4" gives "/x".
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string_view withoutExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

std::string_view extension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string unitView(std::string_view utf8)
{
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return std::string(utf8);
    std::string units;
    units.reserve(utf8.size());
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // A two-byte character yields one 0x7f from its lead byte and nothing from its
        // continuation byte; a four-byte one yields two.
        units.append(byte < 0x80 ? 1 : unitsOfLeadByte(byte), byte < 0x80 ? c : '\x7f');
    }
    return units;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string_view withoutLastUnits(std::string_view utf8, std::size_t units)
{
    std::size_t end = utf8.size();
    while (units > 0 && end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && isContinuationByte(static_cast<unsigned char>(utf8[start])))
            --start;
        const std::size_t taken = std::max<std::size_t>(1, unitsOfLeadByte(static_cast<unsigned char>(utf8[start])));
        // A character is never split: taking 1 unit off "ab" plus a four-byte character removes
        // all four bytes, and min keeps the unsigned count from wrapping below zero.
        units -= std::min(units, taken);
        end = start;
    }
    return utf8.substr(0, end);
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size test must come first, or the start position would wrap and compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
        // tolower is undefined for negative values, which bytes above 0x7f can be as plain char.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace RecordingName
