#pragma once

#include "library/ZLVTrip.h"
#include "render/ZLVRenderSegment.h"

#include <optional>
#include <string>
#include <vector>

// What a render covers: the recordings of a moment or of a trip, cut to a range. A trip's
// recordings are the drive's continuous ones (the always kind), each following the one before
// without a gap; the parking and event recordings that fall inside them show the same road again
// and are left out, so that no stretch is shown twice.
class ZLVRenderPlan {
public:
    // The range in seconds from the start of the moment or trip; nothing means its start or end.
    struct Range {
        std::optional<double> from;
        std::optional<double> to;
    };

    // Empty, with the reason in `problem`, when nothing of the range can be rendered.
    static std::vector<ZLVRenderSegment> ofMoment(const ZLVTripMoment& moment, const Range& range, std::string& problem);
    static std::vector<ZLVRenderSegment> ofTrip(const ZLVTrip& trip, const Range& range, std::string& problem);

    // The trip among `trips` that is on the road at `clockSeconds` (its start to its end).
    static std::optional<ZLVTrip> tripAt(const std::vector<ZLVTrip>& trips, std::int64_t clockSeconds);
    // Seconds of video the segments give.
    static double durationOf(const std::vector<ZLVRenderSegment>& segments);
};
