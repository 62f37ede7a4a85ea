#pragma once

#include "telemetry/ZLVTelemetryCursor.h"

#include <cstddef>

// One point of a trip's route: where the car was, in which moment of the trip and how many
// seconds into its recording.
struct ZLVRoutePoint {
    ZLVGeoPosition position;
    std::size_t moment = 0; // index into the trip's moments
    double seconds = 0;
    double speedKnots = 0;
};
