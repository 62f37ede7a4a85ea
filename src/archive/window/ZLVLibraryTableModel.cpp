/*
 * Presents search results as rows of text for a table view. setResults() swaps in a whole new
 * list, and data() then answers from it, with textOf() choosing the wording for each column. Rows
 * keep the order of the results given, so a row number is also the index into m_results.
 */
#include "ZLVLibraryTableModel.h"

#include "archive/LibraryClock.h"
#include "controls/ZLVStrings.h"

#include <QDateTime>

#include <cmath>

namespace {

// Indexed by the Column enum, so both must keep the same order: Start is 0 and Distance is 8.
constexpr const char* kHeaderKeys[] = {
    "library.column_start",    "library.column_kind", "library.column_camera",
    "library.column_length",   "library.column_source", "library.column_imported",
    "library.column_kept",     "library.column_at",   "library.column_distance",
};
constexpr const char* kKindKeys[] = {"library.kind_always", "library.kind_parking", "library.kind_event"};
constexpr const char* kCameraKeys[] = {"library.camera_front", "library.camera_rear", "library.camera_unknown"};

} // namespace

void ZLVLibraryTableModel::setResults(std::vector<LibrarySearchResult> results)
{
    // The swap sits between the two reset calls so that views drop their old indexes and selection
    // with the old rows.
    beginResetModel();
    m_results = std::move(results);
    endResetModel();
}

int ZLVLibraryTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root, an invalid index, has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_results.size());
}

int ZLVLibraryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ZLVLibraryTableModel::textOf(const LibrarySearchResult& result, int column) const
{
    const LibraryRecording& recording = result.recording;
    switch (column) {
    case Start:
        return recording.start ? QString::fromStdString(LibraryClock::textOf(*recording.start)) : QString();
    case Kind:
        // The remainder keeps larger values inside the three keys: 4 reads as 1.
        return ZLVStrings::text(kKindKeys[recording.kind % 3]);
    case Camera:
        return ZLVStrings::text(kCameraKeys[recording.camera % 3]);
    case Length:
        // An unknown length stays blank; a known one is rounded, so 59.6 shows as "60 s".
        return recording.seconds ? QString::number(*recording.seconds, 'f', 0) + QStringLiteral(" s") : QString();
    case Source:
        return recording.sourceSerial.empty()
            ? QString::fromStdString(recording.sourceLabel)
            : QStringLiteral("%1 (%2)").arg(QString::fromStdString(recording.sourceLabel),
                                            QString::fromStdString(recording.sourceSerial));
    case Imported:
        return QDateTime::fromSecsSinceEpoch(recording.importedAt).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    case Kept:
        return recording.kept ? QStringLiteral("✓") : QString();
    // The time means something only after a place search, and only for a recording with a known
    // start.
    case NearestAt:
        return result.distanceMetres && recording.start
            ? QString::fromStdString(LibraryClock::textOf(static_cast<std::int64_t>(std::llround(result.at))))
            : QString();
    case Distance:
        return result.distanceMetres ? QString::number(*result.distanceMetres, 'f', 0) + QStringLiteral(" m") : QString();
    }
    return {};
}

QVariant ZLVLibraryTableModel::data(const QModelIndex& index, int role) const
{
    // resultAt() does not check its row, so the check has to come first.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LibrarySearchResult& result = resultAt(index.row());
    if (role == Qt::DisplayRole)
        return textOf(result, index.column());
    if (role == Qt::ToolTipRole)
        return QString::fromStdString(result.recording.path);
    return {};
}

QVariant ZLVLibraryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return ZLVStrings::text(kHeaderKeys[section]);
}
