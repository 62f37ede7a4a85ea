#pragma once

#include "display/ZLVMapTrip.h"
#include "library/ZLVEventMarker.h"
#include "library/ZLVRoutePoint.h"
#include "library/ZLVTrip.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class ZLVBlackBoxData;

// A trip ready for the map: what the page draws, and for each drawn point where it lies in the
// trip's recordings, so that a click on the route can play the right recording at the right time.
struct ZLVTripOnMap {
    ZLVTrip trip;
    std::vector<ZLVRoutePoint> points; // the drawn points, in route order
    // Per moment of the trip: the seconds a route point's time is a share of (the moment's
    // length, else the time of its last point plus one record).
    std::vector<double> momentSpans;
    ZLVMapTrip map;                    // map.points[i] is points[i]

    // Whether the recording is the front or the rear one of a moment (of this trip).
    static bool isRecordingOf(const ZLVTripMoment& moment, const std::string& recordingPath);
    bool contains(const std::string& recordingPath) const;
    // Where point `index` lies as a fraction of its recording's length.
    double fractionOf(std::size_t index) const;
};

// Reads the trip a recording belongs to from the card's recordings: groups them into trips,
// reads every recording's fixes and acceleration of that trip, and thins the route for drawing
// while keeping its start, its end and every marker's point. Slow (it opens each recording of
// the trip): run it off the main thread.
class ZLVTripMapReader {
public:
    // Points closer than this to the line drawn without them are dropped: within a fix's own
    // error, a few pixels at street zoom; a curvy 10-hour drive keeps about one point in eight.
    static constexpr double kToleranceMetres = 5.0;

    // The trip of the recording at `playedPath`; nothing when that recording belongs to none
    // (its name carries no date, or it is not among `medias`).
    static std::optional<ZLVTripOnMap> read(const std::vector<ZLVMediaPtr>& medias, const std::string& cardFolder,
                                            const std::string& playedPath);

    // The drawing of a trip whose route and markers are known. Each marker stands at the route
    // point nearest to it in time (of its own moment when the route passes through it), and that
    // point is kept through the thinning; without any route point, no marker is drawn.
    static ZLVTripOnMap drawn(const ZLVTrip& trip, const std::vector<ZLVRoutePoint>& route,
                              const std::vector<ZLVEventMarker>& markers, ZLVMapTrip::SpeedUnit unit);

    // The unit the camera wrote into a recording's first telemetry record; nothing without one.
    // A trip's unit is its first recording's that has one, else km/h.
    static std::optional<ZLVMapTrip::SpeedUnit> unitOf(const ZLVBlackBoxData& data);
};
