#pragma once

#include "app/ZLVListTrip.h"

#include <QAbstractTableModel>

#include <vector>

class ZLVMediaList;

// The recording table's rows: one per entry of the recording list, in list order, with the kind
// (text and camera picture), date, time and file name. It reads the list every time it is asked,
// so a reload after each scan is all it needs.
//
// In trip mode, once the trips are known, each trip gets a header row (a disclosure mark, its
// date, start to end, duration and distance) with its recordings' rows below while it is
// expanded; recordings of no trip (no date in the name) come first, without a header. A row is
// then no longer an index into the list: mediaIndexOfRow() and rowOfMediaIndex() translate.
class ZLVMediaListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SaveMode = 0, Date, Time, File, ColumnCount };
    // A trip header row answers whether it is expanded; a recording's row gives nothing.
    static constexpr int TripExpandedRole = Qt::UserRole + 1;

    explicit ZLVMediaListModel(const ZLVMediaList* list, QObject* parent = nullptr);

    // Column identifiers and title keys, in column order.
    static const char* columnIdentifier(int column);
    static const char* columnTitleKey(int column);
    static Qt::Alignment columnAlignment(int column);
    // "car_<camera>_<kind>" or empty when the camera or the kind has no word.
    static QString cameraPictureName(int mediaDirection, int mediaDivision);
    static const char* kindTextKey(int mediaDivision);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The list changed: the trips known so far belong to the list before.
    void reload();

    void setTripMode(bool on);
    bool tripMode() const { return m_tripMode; }
    void setTrips(std::vector<ZLVListTrip> trips);
    bool hasTrips() const { return !m_trips.empty(); }
    const std::vector<ZLVListTrip>& trips() const { return m_trips; }
    void setTripDistance(std::size_t trip, std::optional<double> metres, ZLVListTrip::Unit unit);
    void setTripExpanded(std::size_t trip, bool expanded);

    // -1 for a trip's header row (or no row).
    int mediaIndexOfRow(int row) const;
    // The trip whose header is the row; -1 for a recording's row.
    int tripOfRow(int row) const;
    // The recording's row; its trip's header while the trip is collapsed; -1 when not listed.
    int rowOfMediaIndex(qint64 mediaIndex) const;

private:
    struct Row {
        int trip;          // the header of this trip, or -1
        std::size_t media; // the list index, for a recording's row
    };
    bool showsTrips() const { return m_tripMode && !m_trips.empty(); }
    void rebuildRows();
    int rowOfTrip(std::size_t trip) const;
    QVariant tripData(const ZLVListTrip& trip, std::size_t tripIndex, int column, int role) const;

    const ZLVMediaList* m_list;
    bool m_tripMode = false;
    std::vector<ZLVListTrip> m_trips;
    std::vector<bool> m_expanded;
    std::vector<Row> m_rows; // in trip mode with trips only
    std::vector<int> m_tripRows;
    std::vector<int> m_rowOfMedia;
};
