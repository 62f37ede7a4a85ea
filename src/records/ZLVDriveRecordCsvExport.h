#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class ZLVDriveRecordFile;

// The comma-separated export of a drive-record table: a header line of the column titles, then
// one line per record with the text of every cell, each line ended by "\n". Fields are neither
// quoted nor escaped, as the camera's tools expect. Lines are made and written one after another,
// so memory stays the same whatever the file's length. Synchronous; a viewer runs it on a worker.
class ZLVDriveRecordCsvExport {
public:
    // Receives each line as soon as it is complete; returns false to stop the export.
    using LineSink = std::function<bool(const std::string& line)>;

    // titles: one per column, as the table shows them (the English titles when none are given).
    explicit ZLVDriveRecordCsvExport(const ZLVDriveRecordFile& file, std::vector<std::string> titles = {});

    // False when the sink stopped the export or the records could no longer be read (then
    // `readError` says why).
    bool writeLines(const LineSink& sink, std::string* readError = nullptr) const;
    bool writeTo(std::ostream& out, std::string* readError = nullptr) const;
    std::string text() const;

    // Replaces the file at path in one step: the text goes, piece by piece, to a temporary file in
    // the same folder, which is flushed to disk and renamed over the old file. On failure the old
    // file is untouched and the message says why.
    bool writeCSVFile(const std::string& path, std::string& error) const;

private:
    const ZLVDriveRecordFile& m_file;
    std::vector<std::string> m_titles;
};
