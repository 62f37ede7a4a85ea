#pragma once

#include "telemetry/ZLVTelemetryCursor.h"

#include <vector>

// The geometry behind the library's search by place, on a sphere so that it holds everywhere:
// across the antimeridian, where longitudes jump from 180 to -180, and near the poles, where a
// degree of longitude shrinks to nothing and a short drive can span every longitude.
//
// The spatial index holds boxes in degrees. A box's longitudes are "unwrapped": they may run a
// little past 180 or -180 (a piece of route across the antimeridian keeps one box from 179.9 to
// 180.1), and a box that reaches a pole spans every longitude. A query asks for its own window
// and the same window shifted by a full turn either way, so every box that can hold a point
// within the distance is among the candidates; the exact distance decides.
class RouteGeometry {
public:
    struct Box {
        double minLatitude = 0;
        double maxLatitude = 0;
        double minLongitude = 0;
        double maxLongitude = 0;
    };

    struct Nearest {
        double metres = 0;
        // Where along the segment the nearest point lies, 0 at its start and 1 at its end.
        double along = 0;
    };

    // Great-circle distance in metres.
    static double distance(const ZLVGeoPosition& a, const ZLVGeoPosition& b);
    // The nearest point of the great-circle arc from `a` to `b` (the shorter one) to `point`.
    static Nearest nearestOnSegment(const ZLVGeoPosition& point, const ZLVGeoPosition& a, const ZLVGeoPosition& b);

    // A box that holds every point of the route through `points` in order (their arcs included),
    // grown by `margin` metres.
    static Box boxOfPiece(const std::vector<ZLVGeoPosition>& points, double margin = 0);
    // The windows to look up for every point within `metres` of `centre` (one to three, in the
    // unwrapped longitudes of the boxes).
    static std::vector<Box> queryWindows(const ZLVGeoPosition& centre, double metres);

    // Longitude taken into [-180, 180).
    static double wrappedLongitude(double longitude);
};
