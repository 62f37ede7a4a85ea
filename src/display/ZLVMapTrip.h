#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// A whole trip as the map draws it: the route coloured by speed, its start and end, the places
// worth jumping to, and the speed unit of the legend. A route click names an index into `points`.
struct ZLVMapTrip {
    struct Point {
        double longitude = 0;
        double latitude = 0;
        double speedKnots = 0;
    };
    enum class MarkerKind { EventRecording, ImpactPeak };
    struct Marker {
        std::size_t point = 0; // index into `points`
        MarkerKind kind = MarkerKind::ImpactPeak;
        double magnitude = 0;  // g, 0 when unknown
        QString clock;         // "hh:mm:ss" of the camera's clock, for the tooltip
    };
    enum class SpeedUnit { KilometresPerHour, MilesPerHour };

    std::vector<Point> points;
    std::vector<Marker> markers;
    SpeedUnit unit = SpeedUnit::KilometresPerHour;
};
