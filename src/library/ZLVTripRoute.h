#pragma once

#include "ZLVRoutePoint.h"
#include "ZLVTrip.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class ZLVBlackBoxData;

// A trip's route from the GPS fixes of its recordings (the front recording of each moment, the
// rear one when a moment has no front recording).
class ZLVTripRoute {
public:
    // One point per telemetry record whose fix has a position: the last fix the record gave
    // (a record holds the sentences of one moment). A record's time in the recording is its share
    // of the length; without a length, one record a second, as the camera writes them.
    static std::vector<ZLVRoutePoint> pointsOfRecording(const ZLVBlackBoxData& data, std::optional<double> lengthSeconds,
                                                        std::size_t moment);
    // The whole trip in time order. The camera records an event while the drive's recording goes
    // on, so recordings overlap: a point is taken only when it is later than every point before
    // it, and the stretch two recordings share is driven once. A recording without telemetry
    // adds nothing. `eachRead`, when given, sees every moment's telemetry as it is read (empty
    // when it could not be read), so a caller needing more of it opens each file only once.
    using RecordingRead = std::function<void(std::size_t moment, const ZLVBlackBoxData& data)>;
    static std::vector<ZLVRoutePoint> routeOf(const ZLVTrip& trip, const RecordingRead& eachRead = {});
    // Metres driven along the route, from point to point.
    static double lengthMetres(const std::vector<ZLVRoutePoint>& route);
    static double distanceMetres(const ZLVTrip& trip) { return lengthMetres(routeOf(trip)); }
    // The point of `moment` nearest in time to `seconds`; nothing when the moment has no point.
    static std::optional<std::size_t> pointNear(const std::vector<ZLVRoutePoint>& route, std::size_t moment,
                                                double seconds);
    static std::vector<ZLVGeoPosition> positionsOf(const std::vector<ZLVRoutePoint>& route);
};
