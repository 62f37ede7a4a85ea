/*
 * Runs `zelvo config`: picks the subcommand by name and shows, creates or edits a settings file.
 * Showing loads the record and prints the fields in the order of ZLVFileDataField::all(), with a
 * checksum verdict last. Editing tries the assignments on a scratch record, then takes the file
 * lock, loads the real record, applies them again, seals it and writes it. The steps from lock to
 * write must keep that order, or another writer's change could be lost.
 */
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

// Seals a copy and compares checksums, so the record being shown keeps the checksum it was read
// with.
bool checksumMatches(const _FILEDATA& record)
{
    _FILEDATA sealed = record;
    sealFileData(sealed);
    return sealed.checksum == record.checksum;
}

std::string jsonValue(const ZLVFileDataField& field, const _FILEDATA& record)
{
    // The role is tested before the type, so a secret text field goes out as its display value, as
    // in the plain listing, and never through text().
    if (field.role == ZLVFieldRole::Secret)
        return jsonQuoted(field.displayValue(record));
    if (field.isText())
        return jsonQuoted(field.text(record));
    if (field.count == 1)
        return std::to_string(field.number(record));
    // The first value brings the opening bracket and later ones the comma, so 3 and 5 become "[3,
    // 5]".
    std::string out;
    for (const int64_t value : field.numbers(record))
        out += (out.empty() ? "[" : ", ") + std::to_string(value);
    return out + "]";
}

void printJson(const _FILEDATA& record)
{
    std::cout << "{\n";
    // Each field can end with a comma because the checksum_ok member follows them all.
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
        return configUsageError(*error, "show");
    if (positionals.size() != 1)
        return configUsageError("show takes one FILE", "show");
    _FILEDATA record;
    if (!loadSettingRecord(positionals[0], record))
        return unreadableSettingFile(positionals[0]);
    // splitArguments lets through no option but --json, so a non-empty list means JSON, even when
    // the option is repeated.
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
        return configUsageError(*error, "default");
    if (positionals.size() != 1)
        return configUsageError("default takes one FILE", "default");
    // Taken before the write and kept in scope until the function returns, so the write happens
    // under the lock.
    const ZLVFileUpdateLock lock(positionals[0]);
    if (!lock.error().empty())
        return unwritableFile(positionals[0], lock.error());
    std::string reason;
    // A true result means failure, with the reason filled in for the message.
    if (writeDefaultSettingFile(positionals[0], &reason))
        return unwritableFile(positionals[0], reason);
    return kExitOk;
}

// Completes the "it takes" message of a refused value. A field of three numbers with limits 0 and
// 9 gives "3 comma-separated whole numbers from 0 to 9".
std::string expectedValue(const ZLVFileDataField& field)
{
    if (field.isText())
        return field.textForm ? field.textForm : "text of at most " + std::to_string(field.size()) + " bytes";
    const std::string range = std::to_string(field.minimum()) + " to " + std::to_string(field.maximum());
    if (field.count == 1)
        return "a whole number from " + range;
    return std::to_string(field.count) + " comma-separated whole numbers from " + range;
}

// Why an assignment is refused, and how: a name that is no field or no field to set is a usage
// error; a value the field cannot hold as given is input of the wrong kind.
struct Refusal {
    CliExit code;
    std::string message;
};

// Applies one NAME=VALUE to the record; the refusal, if the name or the value is refused.
std::optional<Refusal> applyAssignment(_FILEDATA& record, const std::string& assignment)
{
    // The first '=' splits the assignment, so "NAME=a=b" carries the value "a=b", and "NAME="
    // passes an empty value on to the field.
    const auto equals = assignment.find('=');
    if (equals == std::string::npos)
        return Refusal{kExitUsage, "expected NAME=VALUE, got '" + lineSafe(assignment) + "'"};
    const std::string name = assignment.substr(0, equals);
    const ZLVFileDataField* field = ZLVFileDataField::find(name);
    if (!field)
        return Refusal{kExitUsage, "unknown field '" + lineSafe(name) + "'"};
    // The role is the index into kRefusals, so that table must keep one entry per role in the
    // enum's order. A null entry lets the assignment go on. The test comes before assign, so a
    // refused field leaves the record untouched.
    if (const char* refusal = kRefusals[static_cast<std::size_t>(field->role)])
        return Refusal{kExitUsage, "field '" + name + "' " + refusal};
    const std::string value = assignment.substr(equals + 1);
    if (!field->assign(record, value))
        return Refusal{kExitInputError, "cannot store '" + lineSafe(value) + "' in '" + name + "' as given: it takes "
                                            + expectedValue(*field)};
    return std::nullopt;
}

// Stops at the first refusal, but assignments before it stay in the record. A caller that needs
// all or nothing must try them on a record it can discard.
std::optional<Refusal> applyAssignments(_FILEDATA& record, const std::vector<std::string>& assignments)
{
    for (const std::string& assignment : assignments) {
        if (auto refusal = applyAssignment(record, assignment))
            return refusal;
    }
    return std::nullopt;
}

int runSet(const CliArgs& args)
{
    std::vector<std::string> options, positionals;
    if (auto error = splitArguments(args, {}, options, positionals))
        return configUsageError(*error, "set");
    // Also guarantees that positionals[0] exists and that the list after it holds an assignment.
    if (positionals.size() < 2)
        return configUsageError("set takes FILE and at least one NAME=VALUE", "set");
    const std::string path = positionals[0];
    const std::vector<std::string> assignments(positionals.begin() + 1, positionals.end());

    // Every assignment is checked before the file is touched, so a bad one changes nothing.
    _FILEDATA scratch;
    // The defaults give the trial run a defined record without reading the file, so a bad
    // assignment is reported even when the file is missing or locked.
    fillDefaultFileData(scratch);
    if (const std::optional<Refusal> refusal = applyAssignments(scratch, assignments))
        return cliFail(refusal->code, refusal->message);

    // Read, changed and written while no other writer of the file may come between.
    const ZLVFileUpdateLock lock(path);
    if (!lock.error().empty())
        return unwritableFile(path, lock.error());
    _FILEDATA record;
    if (!loadSettingRecord(path, record))
        return unreadableSettingFile(path);
    // The result is not examined because the same list has just passed on the scratch record.
    applyAssignments(record, assignments);
    // Sealing has to follow the last assignment: the checksum must cover the new values, or
    // `config show` would report checksum_ok as false.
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

// A new subcommand needs a row here to run and one in kConfigUsages to have its own usage line;
// without the latter its errors show the general one.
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
    // Must come first, since both args.begin() + 1 and args[0] below need at least one argument.
    if (args.empty())
        return configUsageError("config needs a subcommand", "");
    const CliArgs rest(args.begin() + 1, args.end());
    for (const ConfigSubcommand& sub : kConfigSubcommands) {
        if (args[0] == sub.name)
            return sub.run(rest);
    }
    return configUsageError("unknown config subcommand '" + args[0] + "'", "");
}
