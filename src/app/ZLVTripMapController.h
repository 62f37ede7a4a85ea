#pragma once

#include "app/ZLVTripMapReader.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZLVMapDisplay;
class ZLVMediaList;

// The main window's map shows the whole trip of the moment played: its route coloured by speed,
// start and end, and event markers. The trip is read on a worker once per trip and sent to the
// page once; the next moment of the same trip sends nothing. A newer play request, another card
// or the controller's end drops a read still under way. A click on the route plays the moment
// the clicked point lies in, at its time.
class ZLVTripMapController : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<std::optional<ZLVTripOnMap>(const std::vector<ZLVMediaPtr>& medias,
                                                             const std::string& cardFolder,
                                                             const std::string& playedPath)>;
    // Plays the list's entry `row` (an index into the media list, whatever the table shows) as a
    // double-click on its row does.
    using PlayRow = std::function<void(std::size_t row)>;
    // Seeks the moment played to a fraction of its length.
    using Seek = std::function<void(double fraction)>;

    ZLVTripMapController(const ZLVMediaList& list, PlayRow playRow, Seek seek, Reader reader = ZLVTripMapReader::read,
                         QObject* parent = nullptr);

    // The map once it exists (may be null: no map module); the trip shown so far is sent to it.
    void setMap(ZLVMapDisplay* map);
    // Another card: nothing of the last one stays, and a read under way is dropped.
    void cardOpened();
    // The telemetry of the list's entry `row` has been read for a play request.
    void momentPlayed(std::size_t row);
    // The list's entry `row` has started playing: a route click that asked for it seeks now.
    void playStarted(std::size_t row);
    // The user clicked the point `index` of the trip drawn.
    void routeClicked(int index);

    // The trip drawn last; null before the first, or when the moment played belongs to none.
    const ZLVTripOnMap* shownTrip() const { return m_shown ? &*m_shown : nullptr; }
    bool isReading() const { return m_reading; }

signals:
    // A trip (or the lack of one) has been sent to the map: `hasRoute` tells whether it has a route.
    void tripShown(bool hasRoute);

private:
    void read(const std::string& playedPath);
    void tripRead(quint64 request, std::shared_ptr<std::optional<ZLVTripOnMap>> trip);
    void show();
    std::optional<std::size_t> rowOf(const std::string& path) const;

    const ZLVMediaList& m_list;
    PlayRow m_playRow;
    Seek m_seek;
    Reader m_reader;
    ZLVMapDisplay* m_map = nullptr;
    // Number of the latest read; a read's result is shown only while it is still the latest.
    quint64 m_request = 0;
    bool m_reading = false;
    std::optional<ZLVTripOnMap> m_shown;
    std::optional<std::size_t> m_playedRow;
    // A route click into another moment: the row it plays and where to seek once it plays.
    struct PendingSeek {
        std::size_t row;
        double fraction;
    };
    std::optional<PendingSeek> m_pendingSeek;
};
