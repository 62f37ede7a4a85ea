#include "CliCommands.h"
#include "CliSupport.h"
#include "ConfigPagesCommand.h"

#include "settings/ZLVFileDataField.h"
#include "platform/ZLVFileUpdateLock.h"
#include "settings/ZLVSettingFile.h"

#include <iostream>
#include <optional>
#include <string>

namespace {

// Why `set` refuses a field, by role; Editable fields are never refused.
const char* const kRefusals[] = {
    nullptr,
    "is computed when the record is sealed",
    "is kept as the camera wrote it",
    "is kept as the camera wrote it",
};

bool checksumMatches(const _FILEDATA& record)
{
    _FILEDATA sealed = record;
    sealFileData(sealed);
    return sealed.checksum == record.checksum;
}

std::string jsonValue(const ZLVFileDataField& field, const _FILEDATA& record)
{
    if (field.role == ZLVFieldRole::Secret)
        return jsonQuoted(field.displayValue(record));
    if (field.isText())
        return jsonQuoted(field.text(record));
    if (field.count == 1)
        return std::to_string(field.number(record));
    std::string out;
    for (const int64_t value : field.numbers(record))
        out += (out.empty() ? "[" : ", ") + std::to_string(value);
    return out + "]";
}

void printJson(const _FILEDATA& record)
{
    std::cout << "{\n";
    for (const ZLVFileDataField& field : ZLVFileDataField::all())
        std::cout << "  " << jsonQuoted(field.name) << ": " << jsonValue(field, record) << ",\n";
    std::cout << "  \"checksum_ok\": " << (checksumMatches(record) ? "true" : "false") << "\n}\n";
}

void printPlain(const _FILEDATA& record)
{
    for (const ZLVFileDataField& field : ZLVFileDataField::all())
        std::cout << field.name << '\t' << field.displayValue(record) << '\n';
    std::cout << "checksum_ok\t" << (checksumMatches(record) ? "true" : "false") << '\n';
}

int runShow(const CliArgs& args)
{
    std::vector<std::string> options, positionals;
    if (auto error = splitArguments(args, {"--json"}, options, positionals))
        return configUsageError(*error);
    if (positionals.size() != 1)
        return configUsageError("show takes one FILE");
    _FILEDATA record;
    if (!loadSettingRecord(positionals[0], record))
        return unreadableSettingFile(positionals[0]);
    if (options.empty())
        printPlain(record);
    else
        printJson(record);
    return kExitOk;
}

int runDefault(const CliArgs& args)
{
    std::vector<std::string> options, positionals;
    if (auto error = splitArguments(args, {}, options, positionals))
        return configUsageError(*error);
    if (positionals.size() != 1)
        return configUsageError("default takes one FILE");
    const ZLVFileUpdateLock lock(positionals[0]);
    if (!lock.error().empty())
        return unwritableFile(positionals[0], lock.error());
    std::string reason;
    if (writeDefaultSettingFile(positionals[0], &reason))
        return unwritableFile(positionals[0], reason);
    return kExitOk;
}

std::string expectedValue(const ZLVFileDataField& field)
{
    if (field.isText())
        return "text";
    const std::string range = std::to_string(field.minimum()) + " to " + std::to_string(field.maximum());
    if (field.count == 1)
        return "a whole number from " + range;
    return std::to_string(field.count) + " comma-separated whole numbers from " + range;
}

// Applies one NAME=VALUE to the record; the error message, if the name or the value is refused.
std::optional<std::string> applyAssignment(_FILEDATA& record, const std::string& assignment)
{
    const auto equals = assignment.find('=');
    if (equals == std::string::npos)
        return "expected NAME=VALUE, got '" + assignment + "'";
    const std::string name = assignment.substr(0, equals);
    const ZLVFileDataField* field = ZLVFileDataField::find(name);
    if (!field)
        return "unknown field '" + name + "'";
    if (const char* refusal = kRefusals[static_cast<std::size_t>(field->role)])
        return "field '" + name + "' " + refusal;
    if (!field->assign(record, assignment.substr(equals + 1)))
        return "bad value for '" + name + "': expected " + expectedValue(*field);
    return std::nullopt;
}

std::optional<std::string> applyAssignments(_FILEDATA& record, const std::vector<std::string>& assignments)
{
    for (const std::string& assignment : assignments) {
        if (auto error = applyAssignment(record, assignment))
            return error;
    }
    return std::nullopt;
}

int runSet(const CliArgs& args)
{
    std::vector<std::string> options, positionals;
    if (auto error = splitArguments(args, {}, options, positionals))
        return configUsageError(*error);
    if (positionals.size() < 2)
        return configUsageError("set takes FILE and at least one NAME=VALUE");
    const std::string path = positionals[0];
    const std::vector<std::string> assignments(positionals.begin() + 1, positionals.end());

    // Every assignment is checked before the file is touched, so a bad one changes nothing.
    _FILEDATA scratch;
    fillDefaultFileData(scratch);
    if (auto error = applyAssignments(scratch, assignments))
        return configUsageError(*error);

    // Read, changed and written while no other writer of the file may come between.
    const ZLVFileUpdateLock lock(path);
    if (!lock.error().empty())
        return unwritableFile(path, lock.error());
    _FILEDATA record;
    if (!loadSettingRecord(path, record))
        return unreadableSettingFile(path);
    applyAssignments(record, assignments);
    sealFileData(record);
    std::string reason;
    if (writeSettingFile(record, path, &reason))
        return unwritableFile(path, reason);
    return kExitOk;
}

struct ConfigSubcommand {
    const char* name;
    int (*run)(const CliArgs&);
};

const ConfigSubcommand kConfigSubcommands[] = {
    {"show", runShow},
    {"default", runDefault},
    {"set", runSet},
    {"view", runConfigView},
    {"apply", runConfigApply},
};

} // namespace

int runConfigCommand(const CliArgs& args)
{
    if (args.empty())
        return configUsageError("config needs a subcommand");
    const CliArgs rest(args.begin() + 1, args.end());
    for (const ConfigSubcommand& sub : kConfigSubcommands) {
        if (args[0] == sub.name)
            return sub.run(rest);
    }
    return configUsageError("unknown config subcommand '" + args[0] + "'");
}
