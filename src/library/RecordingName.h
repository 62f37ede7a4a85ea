#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Pieces of a recording's path, shared by the recording model, the folder walk and the
// front/rear lookup. Paths are the UTF-8 bytes the file system gives.
namespace RecordingName {

// Absolute form of a file or folder path: relative paths are taken from the working folder,
// repeated and trailing slashes and "." components are removed. ".." is kept, because
// resolving it without the file system would be wrong across symbolic links.
std::string normalisedPath(std::string_view path);

// Folder path joined with one entry name.
std::string joined(std::string_view folder, std::string_view name);

std::string_view lastComponent(std::string_view path);
// The path without its last component ("/" for a file in the root folder).
std::string_view parentPath(std::string_view path);
// The name up to its last dot, or the whole name when it has none.
std::string_view withoutExtension(std::string_view name);
// The text after the last dot of the name, empty when it has none.
std::string_view extension(std::string_view name);

// The camera's names are measured in UTF-16 units. The result holds one byte per unit of the
// name: ASCII as it is, every other unit as 0x7f, which no part of the name grammar matches.
// Lengths and positions of the grammar can then be checked on a plain string.
std::string unitView(std::string_view utf8);
// True when every byte is ASCII: such a text is its own unit view.
bool isAscii(std::string_view text);
// The name without its last `units` UTF-16 units (whole characters are removed).
std::string_view withoutLastUnits(std::string_view utf8, std::size_t units);

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix);

} // namespace RecordingName
