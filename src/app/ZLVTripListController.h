#pragma once

#include "app/ZLVListTrip.h"

#include <QObject>

#include <cstddef>
#include <vector>

class QBoxLayout;
class QTableView;
class QToolButton;
class ZLVDualPlayerEngine;
class ZLVListKeys;
class ZLVMediaList;
class ZLVMediaListModel;
class ZLVTripListReader;

// The recording list's trip mode: the checkable "Trips" button beside the list's buttons (key T),
// the trips read on a worker whenever a card is listed while the mode is on, the header rows'
// disclosure (a click on the mark, Left and Right), and playing a trip as a whole: its first
// moment, then each next moment of the trip when one has played to its end, stopping at the
// trip's end.
class ZLVTripListController : public QObject {
    Q_OBJECT
public:
    ZLVTripListController(QTableView& table, ZLVMediaListModel& model, const ZLVMediaList& list,
                          ZLVDualPlayerEngine& engine, ZLVListKeys& keys, QObject* parent = nullptr);

    // Puts the button into the row of buttons at `position`.
    void addToggle(QBoxLayout& row, int position);
    QToolButton* toggle() const { return m_toggle; }
    void setTripsShown(bool shown);
    bool tripsShown() const;
    ZLVTripListReader& reader() const { return *m_reader; }

    // A row chosen to play: a trip's header plays the trip; a recording's row plays it alone.
    void playRow(int row);
    // Selects the row of the list entry (its trip's header while the trip is collapsed).
    void selectMedia(long long mediaIndex);

    // The card is about to change: the read under way is dropped.
    void cardOpened();
    // A card was listed.
    void listReloaded();

signals:
    void tripsShownChanged(bool shown);
    // The trips of the current list are in the list.
    void tripsListed();

private:
    void startReadIfNeeded();
    void spanHeaders();
    void showTrips(const std::vector<ZLVListTrip>& trips);
    void setExpanded(int row, bool expanded);
    void playTrip(std::size_t trip);
    long long nextIndexAfter(long long mediaIndex);
    void reselectPlayed();

    QTableView& m_table;
    ZLVMediaListModel& m_model;
    const ZLVMediaList& m_list;
    ZLVDualPlayerEngine& m_engine;
    ZLVTripListReader* m_reader;
    QToolButton* m_toggle;
    bool m_readStarted = false;
    // The list indexes of the trip played as a whole, in play order; empty when none is.
    std::vector<std::size_t> m_followed;
};
