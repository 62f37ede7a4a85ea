#include "CliCommands.h"
#include "CliSupport.h"

#include "records/ZLVDriveRecordCsvExport.h"
#include "records/ZLVDriveRecordFile.h"

#include <iostream>
#include <optional>
#include <sys/stat.h>

namespace {

// The output name that means standard output.
const char kStandardOutput[] = "-";

struct RecordsArguments {
    std::string input;
    std::optional<std::string> output; // none: standard output
};

// FILE [-o OUT]; false on anything else. An empty OUT is a mistake, not standard output.
bool parseArguments(const CliArgs& args, RecordsArguments& parsed)
{
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        if (arg == "-o" && index + 1 < args.size() && !parsed.output && !args[index + 1].empty())
            parsed.output = args[++index];
        else if (!arg.empty() && arg[0] != '-' && parsed.input.empty())
            parsed.input = arg;
        else
            return false;
    }
    if (parsed.output == kStandardOutput)
        parsed.output.reset();
    return !parsed.input.empty();
}

// Whether both names lead to one file, through links or as hard links of each other.
bool isSameFile(const std::string& first, const std::string& second)
{
    struct stat a {}, b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino;
}

} // namespace

// The comma-separated export of a flash (.drv) or OBD (.obd) drive-record file, as the viewer's
// export writes it, with the English column titles.
int runRecordsCommand(const CliArgs& args)
{
    RecordsArguments parsed;
    if (!parseArguments(args, parsed))
        return cliFail(kExitUsage, "usage: zelvo records FILE.drv|FILE.obd [-o OUT.csv|-]");
    if (parsed.output && isSameFile(parsed.input, *parsed.output))
        return unwritableFile(*parsed.output, "it is the input file " + parsed.input);

    const auto records = ZLVDriveRecordFile::createForPath(parsed.input);
    if (!records)
        return cliFail(kExitInputError, parsed.input + ": not a drive-record file (.drv or .obd)");
    std::string error;
    if (!records->readFile(parsed.input, error))
        return cliFail(kExitInputError, error);
    if (records->declaredRecordCount() > records->recordCount()) {
        std::cerr << "zelvo: " << parsed.input << ": the header announces " << records->declaredRecordCount()
                  << " records, the file holds " << records->recordCount() << '\n';
    }

    const ZLVDriveRecordCsvExport csv(*records);
    if (!parsed.output) {
        std::string readError;
        if (!csv.writeTo(std::cout, &readError) || !std::cout.flush()) {
            return cliFail(kExitInputError, readError.empty() ? std::string("cannot write to standard output")
                                                              : parsed.input + ": cannot read: " + readError);
        }
    } else if (!csv.writeCSVFile(*parsed.output, error)) {
        return cliFail(kExitInputError, error);
    }
    return kExitOk;
}
