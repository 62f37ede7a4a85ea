#pragma once

#include "ZLVDriveRecordFile.h"

#include <cstring>

// The part of a drive-record format that follows from its record type and its column table:
// decoding a row into a plain record and the text of each cell.
template <class Record>
class ZLVDriveRecordFileOf : public ZLVDriveRecordFile {
public:
    using Cell = ZLVDriveRecordCell<Record>;

    // The record of a row; row must be inside the table.
    Record record(std::int64_t row) const
    {
        Record value;
        std::memcpy(&value, recordBytes(row), sizeof value);
        return value;
    }

    int columnCount() const override { return m_cellCount; }

    // A column outside the table is titled "X", as its cells read.
    ZLVDriveRecordColumn column(int index) const override
    {
        return index >= 0 && index < m_cellCount ? m_cells[index].column : ZLVDriveRecordColumn{nullptr, "X", 0};
    }

    std::string stringForColumnIndex(int column, std::int64_t row) const override
    {
        if (column < 0 || column >= m_cellCount)
            return "X";
        if (row < 0 || row >= recordCount())
            return std::string();
        return m_cells[column].text(record(row), row);
    }

protected:
    template <std::size_t Count>
    explicit ZLVDriveRecordFileOf(const Cell (&cells)[Count])
        : m_cells(cells), m_cellCount(static_cast<int>(Count))
    {
    }

    std::size_t recordSize() const override { return sizeof(Record); }

private:
    const Cell* m_cells;
    int m_cellCount;
};
