#pragma once

#include <string>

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
