#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCoreApplication;
struct _FILEDATA;

// Exit codes of the `zelvo` tool.
enum CliExit : int {
    kExitOk = 0,
    kExitInputError = 1, // input file or folder unreadable or not of the expected kind
    kExitUsage = 2,      // unknown subcommand, option or field
};

// One-line message on stderr, then the exit code to return.
int cliFail(CliExit code, const std::string& message);

// The usage error of `zelvo config`: the message, then the config usage text; exit code 2.
int configUsageError(const std::string& message);

// Separates a subcommand's arguments into options and positionals, in order; the error when an
// argument looks like an option that is not allowed.
std::optional<std::string> splitArguments(const std::vector<std::string>& args,
                                          const std::vector<std::string>& allowedOptions,
                                          std::vector<std::string>& options,
                                          std::vector<std::string>& positionals);

// Reads a settings file. Only a regular file of exactly one record is one; anything else is
// refused (false) rather than read in part.
bool loadSettingRecord(const std::string& path, _FILEDATA& record);
// The failure of a path that loadSettingRecord refused: a message and exit code 1.
int unreadableSettingFile(const std::string& path);

// JSON string literal (with quotes) of UTF-8 text; control characters and
// invalid bytes are escaped so the output is always valid JSON.
std::string jsonQuoted(const std::string& text);

// An application object for the commands that talk to the system bus, which dispatches its replies
// through one; none when the process already has one.
std::unique_ptr<QCoreApplication> cliApplicationIfNone();

// Shortest text of a float or double that reads back to the same value.
std::string jsonNumber(float value);
std::string jsonNumber(double value);
