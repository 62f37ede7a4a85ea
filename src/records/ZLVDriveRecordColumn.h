#pragma once

#include <cstdint>
#include <string>

// One column of a drive-record table: the string-table key of its title (none for the titles
// "X", "Y" and "Z", which are used as they stand), the English title used where no translation
// is loaded (the command-line export), and its width in points.
struct ZLVDriveRecordColumn {
    const char* titleKey;
    const char* englishTitle;
    int width;
};

// A column together with the text of its cells: row is the zero-based table row of the record.
template <class Record>
struct ZLVDriveRecordCell {
    ZLVDriveRecordColumn column;
    std::string (*text)(const Record& record, std::int64_t row);
};
