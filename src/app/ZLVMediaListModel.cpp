/*
 * Serves the recording list to a table view, either one row per list entry or, in trip mode with
 * trips set, from a row table that mixes trip headers and recordings. setTrips() and
 * setTripExpanded() call rebuildRows(), which derives m_rows and both reverse lookups from
 * m_trips, m_expanded and the list's count. data() first asks tripOfRow() whether a row is a
 * header, and otherwise reaches the entry through mediaIndexOfRow(). The list is only pointed to,
 * so it must outlive the model, and reload() must follow a change of the list before the new trips
 * are set.
 */
#include "ZLVMediaListModel.h"

#include "controls/ZLVStrings.h"
#include "library/ZLVMedia.h"
#include "library/ZLVMediaList.h"
#include "library/ZLVTripGrouper.h"

#include <QFont>
#include <QSize>

#include <algorithm>

namespace {

struct ColumnInfo {
    const char* identifier;
    const char* titleKey;
    Qt::Alignment alignment;
};

// In the order of the Column enum: the static column functions index this table directly, without
// a range check.
constexpr ColumnInfo kColumns[] = {
    {"saveMode", "filelist.mode", Qt::AlignCenter},
    {"date", "filelist.date", Qt::AlignCenter},
    {"time", "filelist.time", Qt::AlignCenter},
    {"file", "filelist.file", Qt::AlignLeft | Qt::AlignVCenter},
};

struct KindInfo {
    const char* textKey;
    const char* pictureWord;
};

// Indexed by mediaDivision, so the order of the entries carries meaning.
constexpr KindInfo kKinds[] = {
    {"media.always", "alwa"},
    {"media.parking", "motion"},
    {"media.event", "event"},
};
// Without a picture word cameraPictureName() returns an empty name, and the cell shows text alone.
constexpr KindInfo kUnknownKind{"media.unknown", nullptr};

const KindInfo& kindInfo(int mediaDivision)
{
    // Division 1 gives the parking entry; -1 or 3 lies outside the table and gives kUnknownKind.
    return mediaDivision >= 0 && mediaDivision < 3 ? kKinds[mediaDivision] : kUnknownKind;
}

const char* cameraWord(int mediaDirection)
{
    switch (mediaDirection) {
    case 0: return "front";
    case 1: return "rear";
    default: return nullptr;
    }
}

// The cells use the 11-unit system font of the camera's own tools; one unit is one logical pixel.
constexpr int kCellPixelSize = 11;

QString cellText(const ZLVMedia& media, int column)
{
    switch (column) {
    case ZLVMediaListModel::SaveMode:
        return ZLVStrings::text(ZLVMediaListModel::kindTextKey(media.mediaDivision));
    case ZLVMediaListModel::Date:
        return QString::fromStdString(media.dateText());
    case ZLVMediaListModel::Time:
        return QString::fromStdString(media.timeText());
    case ZLVMediaListModel::File:
        return QString::fromStdString(media.fileName());
    default:
        return {};
    }
}

QFont cellFont(bool bold)
{
    QFont font;
    font.setPixelSize(kCellPixelSize);
    font.setBold(bold);
    return font;
}

// "YYYY-MM-DD hh:mm:ss" of the camera's clock.
QString clockText(double seconds)
{
    return QString::fromStdString(ZLVTripGrouper::clockText(static_cast<int64_t>(seconds)));
}

// "m:ss", or "h:mm:ss" from an hour on.
QString durationText(double seconds)
{
    // The fraction is dropped and a negative length counts as zero: 59.9 gives "0:59", and 3725
    // gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, "1:02:05".
    const auto whole = static_cast<long long>(seconds < 0 ? 0 : seconds);
    const auto twoDigits = [](long long value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (whole < 3600)
        return QStringLiteral("%1:%2").arg(whole / 60).arg(twoDigits(whole % 60));
    return QStringLiteral("%1:%2:%3").arg(whole / 3600).arg(twoDigits(whole / 60 % 60), twoDigits(whole % 60));
}

constexpr double kMetresPerMile = 1609.344;

QString distanceText(const ZLVListTrip& trip)
{
    // Asked before the distance: a trip without fixes has no distance either, and would otherwise
    // read as still pending.
    if (!trip.hasRoute)
        return ZLVStrings::text("triplist.no_route");
    if (!trip.distanceMetres)
        return ZLVStrings::text("triplist.distance_pending");
    const bool miles = trip.unit == ZLVListTrip::Unit::Miles;
    // 12345 metres become 12.3 kilometres or 7.7 miles.
    const double amount = *trip.distanceMetres / (miles ? kMetresPerMile : 1000.0);
    return ZLVStrings::format(miles ? "triplist.miles_fmt" : "triplist.km_fmt", QString::number(amount, 'f', 1));
}

// The disclosure mark: pointing down while the trip's recordings show, right while they do not.
QString markText(bool expanded)
{
    return expanded ? QStringLiteral("\u25BE") : QStringLiteral("\u25B8");
}

} // namespace

ZLVMediaListModel::ZLVMediaListModel(const ZLVMediaList* list, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
{
}

const char* ZLVMediaListModel::columnIdentifier(int column) { return kColumns[column].identifier; }
const char* ZLVMediaListModel::columnTitleKey(int column) { return kColumns[column].titleKey; }
Qt::Alignment ZLVMediaListModel::columnAlignment(int column) { return kColumns[column].alignment; }
const char* ZLVMediaListModel::kindTextKey(int mediaDivision) { return kindInfo(mediaDivision).textKey; }

QString ZLVMediaListModel::cameraPictureName(int mediaDirection, int mediaDivision)
{
    // Direction 0 with division 1 gives "car_front_motion"; a null word on either side gives the
    // empty name.
    const char* camera = cameraWord(mediaDirection);
    const char* kind = kindInfo(mediaDivision).pictureWord;
    if (!camera || !kind)
        return {};
    return QStringLiteral("car_%1_%2").arg(QLatin1String(camera), QLatin1String(kind));
}

int ZLVMediaListModel::rowCount(const QModelIndex& parent) const
{
    // A table's rows have no children, so a valid parent has to answer zero.
    if (parent.isValid())
        return 0;
    return static_cast<int>(showsTrips() ? m_rows.size() : m_list->count());
}

int ZLVMediaListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ZLVMediaListModel::data(const QModelIndex& index, int role) const
{
    // Headers go first, because mediaIndexOfRow() answers -1 for them and they would come out
    // empty below.
    if (const int trip = tripOfRow(index.row()); trip >= 0)
        return tripData(m_trips[static_cast<std::size_t>(trip)], static_cast<std::size_t>(trip), index.column(), role);
    const int mediaIndex = mediaIndexOfRow(index.row());
    const auto media = mediaIndex < 0 ? nullptr : m_list->mediaAtIndex(static_cast<size_t>(mediaIndex));
    if (!media)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cellText(*media, index.column());
    case Qt::DecorationRole:
        if (index.column() == SaveMode) {
            const QString picture = cameraPictureName(media->mediaDirection, media->mediaDivision);
            if (!picture.isEmpty())
                return ZLVStrings::image(picture);
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnAlignment(index.column()));
    case Qt::FontRole:
        return cellFont(false);
    default:
        return {};
    }
}

QVariant ZLVMediaListModel::tripData(const ZLVListTrip& trip, std::size_t tripIndex, int column, int role) const
{
    const bool expanded = m_expanded[tripIndex];
    // Clock texts are cut by position from here on: the first ten characters are the date, and the
    // five from position 11 are hours and minutes.
    const QString start = clockText(static_cast<double>(trip.start));
    // To the minute: the header's line has the room of a narrow column (the tip gives seconds).
    const QString span = ZLVStrings::format("triplist.span_fmt", start.mid(11, 5), clockText(trip.end).mid(11, 5));
    const QString summary
        = ZLVStrings::format("triplist.summary_fmt", durationText(trip.end - static_cast<double>(trip.start)), distanceText(trip));
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case SaveMode:
            return QStringLiteral("%1 %2").arg(markText(expanded), ZLVStrings::text("triplist.trip"));
        case Date:
            // The table shows this cell across the date, time and file columns (the file column
            // alone is too narrow for anything but a part of a name).
            return ZLVStrings::format("triplist.header_fmt", start.left(10), span, summary);
        case Time:
            return span;
        case File:
            return summary;
        default:
            return {};
        }
    case Qt::ToolTipRole:
        return ZLVStrings::format("triplist.tooltip_fmt", trip.playOrder.size(), start, clockText(trip.end), summary);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column == Date ? Qt::AlignLeft | Qt::AlignVCenter : columnAlignment(column));
    case Qt::SizeHintRole:
        // The header's text spans columns: it must not widen the date column to its own width.
        return column == Date ? QVariant(QSize(0, 0)) : QVariant();
    case Qt::FontRole:
        return cellFont(true);
    case TripExpandedRole:
        return expanded;
    default:
        return {};
    }
}

QVariant ZLVMediaListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The section check also protects the column table, which is indexed without one.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return ZLVStrings::text(columnTitleKey(section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columnAlignment(section));
    return {};
}

Qt::ItemFlags ZLVMediaListModel::flags(const QModelIndex& index) const
{
    // A trip's header is no file to drag anywhere.
    if (tripOfRow(index.row()) >= 0)
        return QAbstractTableModel::flags(index);
    return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
}

void ZLVMediaListModel::reload()
{
    // With m_trips empty showsTrips() is false, so even in trip mode a row is a plain list index
    // until setTrips() is called. The lookups m_tripRows and m_rowOfMedia are not consulted until
    // then, and rebuildRows() refills them.
    beginResetModel();
    m_trips.clear();
    m_expanded.clear();
    m_rows.clear();
    endResetModel();
}

void ZLVMediaListModel::setTripMode(bool on)
{
    // A reset costs the view its selection, so setting the same mode again does nothing.
    if (on == m_tripMode)
        return;
    // No rebuild is needed here: setTrips() and setTripExpanded() keep m_rows up to date while the
    // mode is off too.
    beginResetModel();
    m_tripMode = on;
    endResetModel();
}

void ZLVMediaListModel::setTrips(std::vector<ZLVListTrip> trips)
{
    // The order matters: rebuildRows() reads one m_expanded flag per trip, so the flags must have
    // the new size before it runs.
    beginResetModel();
    m_trips = std::move(trips);
    // Expanded at first: the recordings' rows stay where they were, the headers fill in between.
    m_expanded.assign(m_trips.size(), true);
    rebuildRows();
    endResetModel();
}

void ZLVMediaListModel::setTripDistance(std::size_t trip, std::optional<double> metres, ZLVListTrip::Unit unit)
{
    if (trip >= m_trips.size())
        return;
    m_trips[trip].distanceMetres = metres;
    // Calling this ends the pending state: no value now means that the trip has no route, not that
    // it is still being read.
    m_trips[trip].hasRoute = metres.has_value();
    m_trips[trip].unit = unit;
    // While the headers are not on show the values are only stored; data() reads them once they
    // appear.
    if (!showsTrips())
        return;
    const int row = rowOfTrip(trip);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void ZLVMediaListModel::setTripExpanded(std::size_t trip, bool expanded)
{
    if (trip >= m_trips.size() || m_expanded[trip] == expanded)
        return;
    // Without visible headers there are no rows to announce, and a trip without entries would give
    // a range whose last row lies before its first. Only the flag and the row tables change then.
    if (!showsTrips() || m_trips[trip].entries.empty()) {
        m_expanded[trip] = expanded;
        rebuildRows();
        return;
    }
    // A trip's recordings stand directly below its header: a header in row 5 with three entries
    // covers rows 6 to 8. The range counts every entry, so it agrees with rebuildRows() only while
    // all entries lie within the list's count.
    const int header = rowOfTrip(trip);
    const int first = header + 1;
    const int last = header + static_cast<int>(m_trips[trip].entries.size());
    if (expanded)
        beginInsertRows({}, first, last);
    else
        beginRemoveRows({}, first, last);
    // Flag and rows change between the begin and end calls, as Qt requires: the view must see the
    // old row count before and the new one after.
    m_expanded[trip] = expanded;
    rebuildRows();
    if (expanded)
        endInsertRows();
    else
        endRemoveRows();
    // The header lies outside the announced range, yet its disclosure mark has changed, so it
    // needs its own signal.
    emit dataChanged(index(header, 0), index(header, ColumnCount - 1));
}

// Also notes each trip's header row and each recording's row (its trip's header while the trip
// is collapsed, which stands for it).
void ZLVMediaListModel::rebuildRows()
{
    m_rows.clear();
    m_tripRows.assign(m_trips.size(), -1);
    m_rowOfMedia.assign(m_list->count(), -1);
    // Marks the entries that belong to a trip, so that the others can be placed first.
    std::vector<bool> inTrip(m_list->count(), false);
    for (const ZLVListTrip& trip : m_trips) {
        for (const std::size_t entry : trip.entries) {
            if (entry < inTrip.size())
                inTrip[entry] = true;
        }
    }
    // Appends a row and returns its number; a header passes 0 as media, which mediaIndexOfRow()
    // does not read for headers.
    const auto addRow = [this](int trip, std::size_t media) {
        m_rows.push_back({trip, media});
        return static_cast<int>(m_rows.size()) - 1;
    };
    for (std::size_t entry = 0; entry < inTrip.size(); ++entry) {
        if (!inTrip[entry])
            m_rowOfMedia[entry] = addRow(-1, entry);
    }
    // With four entries and one trip of entries 1 and 2, entries 0 and 3 take rows 0 and 1, the
    // header row 2, and entries 1 and 2 rows 3 and 4. Collapsed, the trip adds only its header,
    // and both entries point to row 2.
    for (std::size_t trip = 0; trip < m_trips.size(); ++trip) {
        m_tripRows[trip] = addRow(static_cast<int>(trip), 0);
        for (const std::size_t entry : m_trips[trip].entries) {
            if (entry < m_rowOfMedia.size())
                m_rowOfMedia[entry] = m_expanded[trip] ? addRow(-1, entry) : m_tripRows[trip];
        }
    }
}

int ZLVMediaListModel::rowOfTrip(std::size_t trip) const
{
    return trip < m_tripRows.size() ? m_tripRows[trip] : -1;
}

int ZLVMediaListModel::mediaIndexOfRow(int row) const
{
    // rowCount() follows the mode, so this one check covers both the list and m_rows.
    if (row < 0 || row >= rowCount())
        return -1;
    if (!showsTrips())
        return row;
    const Row& shown = m_rows[static_cast<std::size_t>(row)];
    return shown.trip >= 0 ? -1 : static_cast<int>(shown.media);
}

int ZLVMediaListModel::tripOfRow(int row) const
{
    // Outside trip mode no row is a header, so callers can ask for a row in either mode.
    if (!showsTrips() || row < 0 || row >= rowCount())
        return -1;
    return m_rows[static_cast<std::size_t>(row)].trip;
}

int ZLVMediaListModel::rowOfMediaIndex(qint64 mediaIndex) const
{
    // Checked in 64 bits before the index is narrowed to int or turned unsigned.
    if (mediaIndex < 0 || mediaIndex >= static_cast<qint64>(m_list->count()))
        return -1;
    if (!showsTrips())
        return static_cast<int>(mediaIndex);
    // The lookup has the list's length at the last rebuild, so an entry added since then gives -1.
    return static_cast<std::size_t>(mediaIndex) < m_rowOfMedia.size() ? m_rowOfMedia[static_cast<std::size_t>(mediaIndex)]
                                                                       : -1;
}
