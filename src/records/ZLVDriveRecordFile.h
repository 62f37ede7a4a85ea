#pragma once

#include "ZLVDriveRecordColumn.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A record's position in decimal degrees, as the map shows it.
struct ZLVDriveRecordPosition {
    double latitude = 0.0;
    double longitude = 0.0;
};

// A drive-record file of the camera: a 12-byte header with the record count, then fixed-size
// records. The formats differ in their record layout and their columns; reading, the row count
// and the map position are shared. Reading is synchronous and touches nothing but this object,
// so a viewer may run it on a worker and hand the object over when it is done.
//
// A file is not loaded: it stays open and a record is read when a cell or the export asks for
// it, so memory does not grow with the file. Reads are positional and keep no state, so a table
// and an export may read one file object on different threads at once.
class ZLVDriveRecordFile {
public:
    // More records than a camera ever writes (its flash log numbers them in 16 bits, far below
    // this): a file that holds more is not the camera's, and is refused rather than read for
    // minutes.
    static constexpr std::uint64_t kMostRecords = 1u << 20;

    ZLVDriveRecordFile() = default;
    ZLVDriveRecordFile(const ZLVDriveRecordFile&) = delete;
    ZLVDriveRecordFile& operator=(const ZLVDriveRecordFile&) = delete;
    virtual ~ZLVDriveRecordFile();

    // The reader for a path by its extension ("drv" flash, "obd" OBD, any case); none for others.
    static std::unique_ptr<ZLVDriveRecordFile> createForPath(const std::string& path);

    // Replaces the records with those of the file, which stays open (only a regular file, opened
    // without blocking). On failure the message says why and the records read before are kept. A
    // header that announces more records than the file holds gives the whole records present;
    // a file holding more than kMostRecords is refused.
    bool readFile(const std::string& path, std::string& error);
    // The same from a stream holding byteCount bytes from its current position, copied into
    // memory (for small inputs: tests and fuzzing).
    bool readFrom(std::istream& in, std::uint64_t byteCount, std::string& error);

    // Rows of the table: the whole records read.
    std::int64_t recordCount() const { return m_recordCount; }
    // The count the last file's header announced; larger than recordCount when the file was cut short.
    std::uint32_t declaredRecordCount() const { return m_declaredRecordCount; }

    virtual int columnCount() const = 0;
    // A column's key, English title and width, for index 0 .. columnCount() - 1.
    virtual ZLVDriveRecordColumn column(int index) const = 0;
    std::vector<std::string> englishColumnTitles() const;

    // The text of a cell; "X" for a column outside the table, empty for a row outside it or
    // when the file can no longer be read.
    std::string stringForColumnIndex(int column, std::int64_t row) const;

    // The text of a cell of the record whose recordSize() bytes are given.
    virtual std::string cellText(int column, const unsigned char* record, std::int64_t row) const = 0;

    // Gives every record in row order, read in large pieces, until `visit` returns false.
    // False when `visit` stopped or the file could no longer be read (then `readError` says why).
    using RecordVisitor = std::function<bool(std::int64_t row, const unsigned char* record)>;
    bool visitRecords(const RecordVisitor& visit, std::string* readError = nullptr) const;

    // The position of a row for the map: the latitude and longitude cell texts read back as
    // numbers and converted from degrees and minutes. None for a row outside the table.
    std::optional<ZLVDriveRecordPosition> positionOfRow(std::int64_t row) const;

    // The file type the open panel allows and the name the save panel proposes.
    virtual const char* fileExtension() const = 0;
    virtual const char* proposedExportName() const = 0;

    // Every format shows the latitude and longitude in these columns.
    static constexpr int kLatitudeColumn = 5;
    static constexpr int kLongitudeColumn = 6;

    virtual std::size_t recordSize() const = 0;

private:
    class Source;
    // Reads `count` whole records from `firstRow` on into `into`; false with the reason otherwise.
    bool readRecords(std::int64_t firstRow, std::size_t count, unsigned char* into, std::string* error) const;
    bool adopt(std::shared_ptr<const Source> source, std::uint32_t declaredCount, std::uint64_t fitting,
               std::string& error);

    std::shared_ptr<const Source> m_source;
    std::int64_t m_recordCount = 0;
    std::uint32_t m_declaredRecordCount = 0;
};
