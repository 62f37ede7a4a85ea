/*
 * Presents a drive-record file to a table view, turning each cell into text only when asked for
 * it. The titles are fixed at construction, while setFile can swap the file beneath them, so a new
 * file must have the same columns.
 */
#include "ZLVDriveRecordTableModel.h"

#include "records/ZLVDriveRecordFile.h"

#include <algorithm>
#include <limits>

ZLVDriveRecordTableModel::ZLVDriveRecordTableModel(std::shared_ptr<const ZLVDriveRecordFile> file,
                                                   QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), m_file(std::move(file)), m_titles(std::move(titles))
{
}

void ZLVDriveRecordTableModel::setFile(std::shared_ptr<const ZLVDriveRecordFile> file)
{
    // The swap sits inside the reset so that views discard their old indexes and row count along
    // with the old file.
    beginResetModel();
    m_file = std::move(file);
    endResetModel();
}

int ZLVDriveRecordTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    if (parent.isValid())
        return 0;
    // A view counts rows in int; a header can announce up to 2^32 records, but a file of that
    // many would not fit in memory anyway.
    return static_cast<int>(std::min<std::int64_t>(m_file->recordCount(), std::numeric_limits<int>::max()));
}

int ZLVDriveRecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_file->columnCount();
}

QVariant ZLVDriveRecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(m_file->stringForColumnIndex(index.column(), index.row()));
    case Qt::TextAlignmentRole:
        // Stored as Qt::Alignment, the type the cell delegate asks for.
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

QVariant ZLVDriveRecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers fall to the base class, which numbers from one: section 0 reads 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_titles.at(section);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return QVariant();
    }
}

Qt::ItemFlags ZLVDriveRecordTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
