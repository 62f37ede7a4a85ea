#pragma once

#include "ZLVDriveRecordFile.h"

#include <cstring>

// The part of a drive-record format that follows from its record type and its column table:
// decoding a row into a plain record and the text of each cell.
template <class Record>
class ZLVDriveRecordFileOf : public ZLVDriveRecordFile {
public:
    using Cell = ZLVDriveRecordCell<Record>;

    int columnCount() const override { return m_cellCount; }
    std::size_t recordSize() const override { return sizeof(Record); }

    // A column outside the table is titled "X", as its cells read.
    ZLVDriveRecordColumn column(int index) const override
    {
        return index >= 0 && index < m_cellCount ? m_cells[index].column : ZLVDriveRecordColumn{nullptr, "X", 0};
    }

    std::string cellText(int column, const unsigned char* bytes, std::int64_t row) const override
    {
        if (column < 0 || column >= m_cellCount)
            return "X";
        Record record;
        std::memcpy(&record, bytes, sizeof record);
        return m_cells[column].text(record, row);
    }

protected:
    template <std::size_t Count>
    explicit ZLVDriveRecordFileOf(const Cell (&cells)[Count])
        : m_cells(cells), m_cellCount(static_cast<int>(Count))
    {
    }

private:
    const Cell* m_cells;
    int m_cellCount;
};
