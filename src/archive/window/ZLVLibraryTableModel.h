#pragma once

#include "archive/LibraryRecording.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

// The library window's table: one row per recording found, with the card it came from and when
// it was imported; a place search adds when the route came nearest and how near.
class ZLVLibraryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Start, Kind, Camera, Length, Source, Imported, Kept, NearestAt, Distance, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setResults(std::vector<LibrarySearchResult> results);
    const LibrarySearchResult& resultAt(int row) const { return m_results[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString textOf(const LibrarySearchResult& result, int column) const;

    std::vector<LibrarySearchResult> m_results;
};
