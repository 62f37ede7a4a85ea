/*
 * Gives the commands their shared argument sorting, settings-file reading and failure messages. A
 * command first passes its arguments through splitArguments, then loads its record with
 * loadSettingRecord. The three failure helpers print through cliFail and hand back its exit code,
 * so a command can return their result directly.
 */
#include "CliSupport.h"

#include "settings/ZLVSettingFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

struct ConfigUsage {
    const char* subcommand;
    const char* usage;
};

const ConfigUsage kConfigUsages[] = {
    {"show", "zelvo config show FILE [--json]"},
    {"default", "zelvo config default FILE"},
    {"set", "zelvo config set FILE NAME=VALUE..."},
    {"view", "zelvo config view FILE [--json]"},
    {"apply", "zelvo config apply FILE PAGE CONTROL=VALUE..."},
};

const char kConfigUsage[] = "zelvo config show|default|set|view|apply FILE ...";

const char* usageOf(const std::string& subcommand)
{
    for (const ConfigUsage& entry : kConfigUsages) {
        if (subcommand == entry.subcommand)
            return entry.usage;
    }
    return kConfigUsage;
}

bool isOption(const std::string& argument)
{
    // A lone "-" and an empty argument count as positionals, while "-5" or "-x=1" counts as an
    // option.
    return argument.size() > 1 && argument[0] == '-';
}

} // namespace

std::unique_ptr<QCoreApplication> cliApplicationIfNone()
{
    // QCoreApplication keeps a reference to argc and the argv pointer for its whole life, so these
    // must outlive this call.
    static int argc = 1;
    static char name[] = "zelvo";
    static char* argv[] = {name, nullptr};
    return QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
}

int configUsageError(const std::string& message, const std::string& subcommand)
{
    return cliFail(kExitUsage, message + " (usage: " + usageOf(subcommand) + ")");
}

std::optional<std::string> splitArguments(const std::vector<std::string>& args,
                                          const std::vector<std::string>& allowedOptions,
                                          std::vector<std::string>& options,
                                          std::vector<std::string>& positionals)
{
    // Options and positionals found before an unknown option stay in the output vectors, so
    // callers should drop both on error.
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
    // The error_code overloads turn a missing or unreachable path into false instead of an
    // exception, and the size is asked only of a regular file.
    const bool exactSize = std::filesystem::is_regular_file(path, error)
        && std::filesystem::file_size(path, error) == kFileDataSize;
    return exactSize && readSettingFile(path, record);
}

int unreadableSettingFile(const std::string& path)
{
    return cliFail(kExitInputError, path + ": not a readable settings file of exactly 500 bytes");
}

int unwritableFile(const std::string& path, const std::string& reason)
{
    return cliFail(kExitInputError, path + ": cannot write: " + reason);
}

