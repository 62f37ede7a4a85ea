// Any bytes as a flash and as an OBD drive-record file: every cell, every map position and the
// whole comma-separated export, in memory.
#include "records/ZLVDriveRecordCsvExport.h"
#include "records/ZLVFlashDriveRecordFile.h"
#include "records/ZLVObdDriveRecordFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

void exercise(ZLVDriveRecordFile& file, const std::string& bytes)
{
    std::istringstream in(bytes);
    std::string error;
    if (!file.readFrom(in, bytes.size(), error))
        return;
    for (std::int64_t row = -1; row <= file.recordCount(); ++row) {
        for (int column = -1; column <= file.columnCount(); ++column)
            file.stringForColumnIndex(column, row);
        file.positionOfRow(row);
    }
    // Fields are not quoted, so no cell may carry a comma or a line break: every line of the
    // export has exactly one field per column, and there is one line per record after the titles.
    const std::string csv = ZLVDriveRecordCsvExport(file).text();
    const auto lines = std::count(csv.begin(), csv.end(), '\n');
    const auto commas = std::count(csv.begin(), csv.end(), ',');
    if (lines != file.recordCount() + 1 || commas != lines * (file.columnCount() - 1))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ZLVFlashDriveRecordFile flash;
    exercise(flash, bytes);
    ZLVObdDriveRecordFile obd;
    exercise(obd, bytes);
    return 0;
}
