/*
 * Picks out the fixes of a route that can be joined without an impossible speed. keptIndices()
 * anchors on the longest unbroken run, then extends it backwards and forwards, testing each
 * further fix against the nearest one kept. The indices come back in ascending order.
 */
#include "ZLVRouteJumps.h"

#include "ZLVGeoMetres.h"

#include <algorithm>
#include <cmath>

namespace {

struct Run {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t size() const { return end - begin; }
};

// The longest run of fixes each reachable from the one before (the earliest of equal ones).
Run longestRun(const std::vector<ZLVRouteJumps::Fix>& fixes)
{
    Run longest{0, std::min<std::size_t>(fixes.size(), 1)};
    Run current = longest;
    for (std::size_t i = 1; i < fixes.size(); ++i) {
        if (ZLVRouteJumps::reachable(fixes[i - 1], fixes[i]))
            current.end = i + 1;
        else
            current = Run{i, i + 1};
        if (current.size() > longest.size())
            longest = current;
    }
    return longest;
}

} // namespace

bool ZLVRouteJumps::reachable(const Fix& from, const Fix& to)
{
    const double metres = ZLVGeoMetres::distance(from.position, to.position);
    // With equal times only kFixErrorMetres remains as the allowed distance.
    const double seconds = std::fabs(to.seconds - from.seconds);
    // A NaN distance or time fails the comparison: such a fix is no place either.
    return metres <= kFastestMetresPerSecond * seconds + kFixErrorMetres;
}

std::vector<std::size_t> ZLVRouteJumps::keptIndices(const std::vector<Fix>& fixes)
{
    const Run anchor = longestRun(fixes);
    std::vector<std::size_t> before;
    std::size_t first = anchor.begin;
    // Tested against the nearest kept fix, not the neighbour, so a stray does not cut off those
    // beyond it: with the run starting at 3 and 2 refused, 1 is held against 3.
    for (std::size_t i = anchor.begin; i-- > 0;) {
        if (reachable(fixes[i], fixes[first])) {
            before.push_back(i);
            first = i;
        }
    }
    std::vector<std::size_t> kept(before.rbegin(), before.rend());
    for (std::size_t i = anchor.begin; i < anchor.end; ++i)
        kept.push_back(i);
    // Without fixes the 0 is never used as an index, since the loop below does not run.
    std::size_t last = anchor.end == 0 ? 0 : anchor.end - 1;
    for (std::size_t i = anchor.end; i < fixes.size(); ++i) {
        if (reachable(fixes[last], fixes[i])) {
            kept.push_back(i);
            last = i;
        }
    }
    return kept;
}
