#include "RecordRange.h"

#include <algorithm>

namespace {

// The record current at `seconds`; times before the start give the first record, times past the
// end (or not a number) the edge they are nearest to.
std::size_t recordAt(double seconds, std::size_t count, double lengthSeconds)
{
    const double share = lengthSeconds > 0 ? seconds / lengthSeconds * static_cast<double>(count) : seconds;
    if (!(share > 0))
        return 0;
    return std::min(count - 1, static_cast<std::size_t>(std::min(share, static_cast<double>(count))));
}

} // namespace

RecordRange RecordRange::covering(std::size_t count, double lengthSeconds, double fromSeconds, double toSeconds)
{
    if (count == 0)
        return {};
    const std::size_t first = recordAt(std::min(fromSeconds, toSeconds), count, lengthSeconds);
    const std::size_t last = recordAt(std::max(fromSeconds, toSeconds), count, lengthSeconds);
    return {first, last + 1};
}
