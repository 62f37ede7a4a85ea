#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliText.h"

class QCoreApplication;
struct _FILEDATA;

// The usage error of `zelvo config`: one line, the message and the usage of the subcommand (of
// `config` itself when the subcommand is empty or unknown); exit code 2.
int configUsageError(const std::string& message, const std::string& subcommand);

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
// A file that could not be written: one line naming it and the reason, exit code 1.
int unwritableFile(const std::string& path, const std::string& reason);

// An application object for the commands that talk to the system bus, which dispatches its replies
// through one; none when the process already has one.
std::unique_ptr<QCoreApplication> cliApplicationIfNone();
