#pragma once

#include "ZLVTripMoment.h"

#include <vector>

// Moments that follow on one another without a pause: one drive, with the parking and event
// recordings that fall in it.
struct ZLVTrip {
    std::vector<ZLVTripMoment> moments; // in time order, never empty
    // Seconds since 1970 of the camera's clock: the first moment's start, and the latest end of
    // any of its moments (an event recording can end before the recording it falls in).
    int64_t start = 0;
    double end = 0;
    // True when the trip ends because its last moment's length could not be read: where the
    // car went on from there is not known.
    bool endsAtUnknownLength = false;

    double duration() const { return end - static_cast<double>(start); }
};
