#pragma once

#include <string>
#include <string_view>

// The plain-text side of the `zelvo` tool, without Qt: what `scan` needs, so that it starts
// without loading Qt (see FrontMain.cpp).

// Exit codes of the `zelvo` tool.
enum CliExit : int {
    kExitOk = 0,
    kExitInputError = 1, // input file or folder unreadable or not of the expected kind
    kExitUsage = 2,      // unknown subcommand, option or field
};

// One-line message on stderr, then the exit code to return.
int cliFail(CliExit code, const std::string& message);

// JSON string literal (with quotes) of UTF-8 text; control characters and invalid bytes are
// escaped so the output is always valid JSON. A byte that is not part of valid UTF-8 (card text
// is not trusted) stands as the character of its Latin-1 code point (0xFF as \u00ff).
std::string jsonQuoted(const std::string& text);
// JSON string literal of a file path, which names the very file: valid UTF-8 passes through, and
// each byte that is not part of valid UTF-8 is written as \udc80 to \udcff (0x80 to 0xFF), the
// lossless escape of file names that Python's os.fsencode and os.fsdecode undo and redo.
std::string jsonQuotedPath(const std::string& path);
// Text read from a card as valid UTF-8 (for CSV): valid UTF-8 as it stands, every other byte as
// the character of its Latin-1 code point, as jsonQuoted writes it.
std::string utf8Text(const std::string& text);
// Shortest text of a float or double that reads back to the same value.
std::string jsonNumber(float value);
std::string jsonNumber(double value);

// Text for one field of a tab-separated output line: control characters (tab, line breaks, NUL,
// escape sequences) and the backslash are written as C escapes, so no name read from a card or
// a volume can split a line or forge another one.
std::string lineSafe(const std::string& text);
// The same, appended to `out` (for output built in one buffer).
void appendLineSafe(std::string& out, std::string_view text);
