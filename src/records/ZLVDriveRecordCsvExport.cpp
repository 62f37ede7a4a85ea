/*
 * All ways of exporting run through writeLines, which sends the title line, then lets visitRecords
 * of the record file fetch the rows and joins their cell texts. The callers differ in the sink
 * they pass: one writes to a stream, one appends to a string, one gathers pieces for an atomic
 * file replacement. A false from the sink travels back through visitRecords and ends the reading.
 */
#include "ZLVDriveRecordCsvExport.h"

#include "platform/AtomicFileWrite.h"

#include "ZLVDriveRecordFile.h"

#include <QString>

#include <ostream>

namespace {

// Lines are gathered into pieces of about this size before they are written.
constexpr std::size_t kWritePieceBytes = 64 * 1024;

std::string joinedLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index > 0)
            line += ',';
        line += fields[index];
    }
    line += '\n';
    return line;
}

} // namespace

// Only a reference to the file object is kept, so that object must outlive the export.
ZLVDriveRecordCsvExport::ZLVDriveRecordCsvExport(const ZLVDriveRecordFile& file, std::vector<std::string> titles)
    : m_file(file), m_titles(titles.empty() ? file.englishColumnTitles() : std::move(titles))
{
}

bool ZLVDriveRecordCsvExport::writeLines(const LineSink& sink, std::string* readError) const
{
    if (!sink(joinedLine(m_titles)))
        return false;
    // One set of cells serves all rows; each row overwrites every cell before they are joined.
    std::vector<std::string> cells(static_cast<std::size_t>(m_file.columnCount()));
    return m_file.visitRecords(
        [&](std::int64_t row, const unsigned char* record) {
            for (int column = 0; column < m_file.columnCount(); ++column)
                cells[static_cast<std::size_t>(column)] = m_file.cellText(column, record, row);
            return sink(joinedLine(cells));
        },
        readError);
}

bool ZLVDriveRecordCsvExport::writeTo(std::ostream& out, std::string* readError) const
{
    return writeLines(
        [&out](const std::string& line) {
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            // A failed stream turns this false, so no further records are read.
            return static_cast<bool>(out);
        },
        readError);
}

std::string ZLVDriveRecordCsvExport::text() const
{
    std::string all;
    writeLines([&all](const std::string& line) {
        all += line;
        return true;
    });
    return all;
}

bool ZLVDriveRecordCsvExport::writeCSVFile(const std::string& path, std::string& error) const
{
    // The old file is replaced only by a complete, flushed new one.
    const std::string failure = writeFileAtomically(path, [this](const AtomicWriteSink& write) {
        std::string piece;
        std::string readError;
        const bool complete = writeLines(
            [&](const std::string& line) {
                piece += line;
                if (piece.size() < kWritePieceBytes)
                    return true;
                const bool written = write(piece);
                piece.clear();
                return written;
            },
            &readError);
        // The rest, below 64 KB, is written only after a full pass; a stopped export adds nothing
        // more.
        if (complete)
            write(piece);
        // A sink that stopped leaves readError empty, which tells it from a failed read.
        return readError.empty() ? std::string() : "cannot read the drive records: " + readError;
    });
    if (failure.empty())
        return true;
    error = path + ": cannot write: " + failure;
    return false;
}
