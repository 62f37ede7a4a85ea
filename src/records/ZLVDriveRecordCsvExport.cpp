#include "ZLVDriveRecordCsvExport.h"

#include "platform/AtomicFileWrite.h"

#include "ZLVDriveRecordFile.h"

#include <QString>

#include <ostream>

namespace {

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

ZLVDriveRecordCsvExport::ZLVDriveRecordCsvExport(const ZLVDriveRecordFile& file, std::vector<std::string> titles)
    : m_file(file), m_titles(titles.empty() ? file.englishColumnTitles() : std::move(titles))
{
}

bool ZLVDriveRecordCsvExport::writeLines(const LineSink& sink) const
{
    if (!sink(joinedLine(m_titles)))
        return false;
    std::vector<std::string> cells(static_cast<std::size_t>(m_file.columnCount()));
    for (std::int64_t row = 0; row < m_file.recordCount(); ++row) {
        for (int column = 0; column < m_file.columnCount(); ++column)
            cells[static_cast<std::size_t>(column)] = m_file.stringForColumnIndex(column, row);
        if (!sink(joinedLine(cells)))
            return false;
    }
    return true;
}

bool ZLVDriveRecordCsvExport::writeTo(std::ostream& out) const
{
    return writeLines([&out](const std::string& line) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        return static_cast<bool>(out);
    });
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
    // The whole text first: the old file is replaced only by a complete, flushed new one.
    const std::string failure = writeFileAtomically(path, text());
    if (failure.empty())
        return true;
    error = path + ": cannot write: " + failure;
    return false;
}
