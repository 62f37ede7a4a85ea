#pragma once

#include "telemetry/ZLVTelemetryCursor.h"

#include <cstddef>
#include <vector>

// Thins a route for drawing (Douglas-Peucker, distances in metres): a point is dropped when the
// line between the points kept around it passes within the tolerance of it. Ten hours of fixes
// once a second are 36,000 points; the walk keeps its pending sections in a list of its own
// rather than recursing, so no length of route can exhaust the stack.
class ZLVRouteSimplifier {
public:
    // Indexes into `route`, ascending, of the points to draw: always the first and the last, every
    // index listed in `mustKeep` (marker points; indexes outside the route are ignored), and the
    // points the tolerance needs between them. An empty route gives none.
    static std::vector<std::size_t> keptIndices(const std::vector<ZLVGeoPosition>& route, double toleranceMetres,
                                                const std::vector<std::size_t>& mustKeep = {});
    // The kept points themselves.
    static std::vector<ZLVGeoPosition> simplified(const std::vector<ZLVGeoPosition>& route, double toleranceMetres,
                                                  const std::vector<std::size_t>& mustKeep = {});
};
