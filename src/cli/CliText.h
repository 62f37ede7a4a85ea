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

// JSON string literal (with quotes) of UTF-8 text; control characters and
// invalid bytes are escaped so the output is always valid JSON.
std::string jsonQuoted(const std::string& text);
// Shortest text of a float or double that reads back to the same value.
std::string jsonNumber(float value);
std::string jsonNumber(double value);

// Text for one field of a tab-separated output line: control characters (tab, line breaks, NUL,
// escape sequences) and the backslash are written as C escapes, so no name read from a card or
// a volume can split a line or forge another one.
std::string lineSafe(const std::string& text);
// The same, appended to `out` (for output built in one buffer).
void appendLineSafe(std::string& out, std::string_view text);
