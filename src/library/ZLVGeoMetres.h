#pragma once

#include "telemetry/ZLVTelemetryCursor.h"

// Distances on the ground between positions in signed decimal degrees.
class ZLVGeoMetres {
public:
    // Mean radius of the earth.
    static constexpr double kEarthRadius = 6371008.8;

    // Great-circle distance in metres (haversine).
    static double distance(const ZLVGeoPosition& a, const ZLVGeoPosition& b);

    // A flat map around `origin`, in metres east and north of it. Over the few kilometres between
    // two points a route keeps, its error is far below a GPS fix's own.
    struct PlanePoint {
        double east = 0;
        double north = 0;
    };
    static PlanePoint onPlane(const ZLVGeoPosition& position, const ZLVGeoPosition& origin);

    // Distance in metres of `point` from the segment from `a` to `b` (from `a` when they coincide).
    static double distanceFromSegment(const ZLVGeoPosition& point, const ZLVGeoPosition& a, const ZLVGeoPosition& b);
};
