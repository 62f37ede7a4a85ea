#pragma once

#include "ZLVMedia.h"

#include <cstdint>
#include <optional>
#include <string>

// One moment of a trip: the front and the rear recording that the camera started in the same
// second, of the same kind (they share a group name). Either side may be missing.
struct ZLVTripMoment {
    std::string groupName;
    ZLVMediaPtr front;
    ZLVMediaPtr rear;
    int kind = ZLVMedia::kDivisionAlways;
    // Seconds since 1970-01-01 00:00:00 of the camera's clock, taken from the file name.
    int64_t start = 0;
    // How long the moment plays, in seconds: the front recording's length, else the rear's;
    // nothing when neither could be read.
    std::optional<double> length;

    // The recording that is played first and whose telemetry is read: the front one when there is one.
    const ZLVMediaPtr& mainMedia() const { return front ? front : rear; }
    // The start when the length is unknown: such a moment is taken to end where it begins.
    double end() const { return static_cast<double>(start) + length.value_or(0.0); }
};
