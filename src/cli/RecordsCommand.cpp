#include "CliCommands.h"
#include "CliSupport.h"

#include "records/ZLVDriveRecordCsvExport.h"
#include "records/ZLVDriveRecordFile.h"

#include <iostream>

namespace {

struct RecordsArguments {
    std::string input;
    std::string output; // empty: standard output
};

// FILE [-o OUT]; false on anything else.
bool parseArguments(const CliArgs& args, RecordsArguments& parsed)
{
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        if (arg == "-o" && index + 1 < args.size() && parsed.output.empty())
            parsed.output = args[++index];
        else if (!arg.empty() && arg[0] != '-' && parsed.input.empty())
            parsed.input = arg;
        else
            return false;
    }
    return !parsed.input.empty();
}

} // namespace

// The comma-separated export of a flash (.drv) or OBD (.obd) drive-record file, as the viewer's
// export writes it, with the English column titles.
int runRecordsCommand(const CliArgs& args)
{
    RecordsArguments parsed;
    if (!parseArguments(args, parsed))
        return cliFail(kExitUsage, "usage: zelvo records FILE.drv|FILE.obd [-o OUT.csv]");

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
    if (parsed.output.empty()) {
        if (!csv.writeTo(std::cout) || !std::cout.flush())
            return cliFail(kExitInputError, "cannot write to standard output");
    } else if (!csv.writeCSVFile(parsed.output, error)) {
        return cliFail(kExitInputError, error);
    }
    return kExitOk;
}
