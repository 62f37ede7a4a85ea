// Any bytes as a flash and as an OBD drive-record file, copied from a stream and read from an open
// file: every cell, every map position and the whole comma-separated export, which must be the
// same both ways. Run with the memory limits of scripts/fuzz.sh (-rss_limit_mb, -malloc_limit_mb):
// a reader whose memory follows the header's count rather than the bytes present fails there;
// the seed huge-count.drv announces 2^32 - 1 records, over-limit.drv one more than the most a
// camera writes.
#include "records/ZLVDriveRecordCsvExport.h"
#include "records/ZLVFlashDriveRecordFile.h"
#include "records/ZLVObdDriveRecordFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The export of the bytes read from an open file (a memory file, so nothing touches the disk);
// empty when the reader refused them.
template <class Reader>
std::string exportOfOpenFile(const std::string& bytes)
{
    const int fd = ::memfd_create("drive-records", MFD_CLOEXEC);
    if (fd < 0)
        return {};
    std::string csv;
    if (::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
        Reader file;
        std::string error;
        if (file.readFile("/proc/self/fd/" + std::to_string(fd), error))
            csv = ZLVDriveRecordCsvExport(file).text();
    }
    ::close(fd);
    return csv;
}

template <class Reader>
void exercise(const std::string& bytes)
{
    Reader file;
    std::istringstream in(bytes);
    std::string error;
    const bool readable = file.readFrom(in, bytes.size(), error);
    const std::string fromFile = exportOfOpenFile<Reader>(bytes);
    if (!readable) {
        if (!fromFile.empty())
            __builtin_trap();
        return;
    }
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
    if (lines != file.recordCount() + 1 || commas != lines * (file.columnCount() - 1) || csv != fromFile)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    exercise<ZLVFlashDriveRecordFile>(bytes);
    exercise<ZLVObdDriveRecordFile>(bytes);
    return 0;
}
