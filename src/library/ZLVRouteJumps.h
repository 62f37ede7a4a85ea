#pragma once

#include "telemetry/ZLVTelemetryCursor.h"

#include <cstddef>
#include <vector>

// Fixes no car can have given: a damaged sentence (a flipped digit, a wrong hemisphere) puts a
// fix hundreds or thousands of kilometres from the fixes around it, and a route drawn or measured
// through it crosses the globe and back. A fix is kept when the car could have driven to it from
// the fix kept before it, at no more than the fastest speed below, give or take the fixes' own
// error.
class ZLVRouteJumps {
public:
    // 100 m/s, 360 km/h: faster than any car the camera rides in.
    static constexpr double kFastestMetresPerSecond = 100.0;
    // Two honest fixes may each be off by tens of metres (after a tunnel, between tall houses):
    // a jump this short is never taken for an impossible one, however little time it took.
    static constexpr double kFixErrorMetres = 100.0;

    struct Fix {
        ZLVGeoPosition position;
        double seconds = 0; // from any origin, the same for all fixes; ascending along the route
    };

    // Whether the car could have gone from one fix to the other in the time between them.
    static bool reachable(const Fix& from, const Fix& to);

    // Indexes of the fixes to keep, ascending. The longest run of fixes each reachable from the
    // one before stands for where the car was; from its ends the route goes on both ways through
    // every fix reachable from the last one kept. One bad fix, or a few, cannot move the route:
    // they are left out, and the fixes after them are kept again once the car could have got
    // there. A route of one fix keeps it.
    static std::vector<std::size_t> keptIndices(const std::vector<Fix>& fixes);
};
