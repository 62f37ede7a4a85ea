/*
 * Turns the recordings of a moment or a trip into segments, laid end to end on one time line, and
 * cuts them to the wanted range. Both ways in share the same cut, so their range rules and
 * messages agree. A trip is first reduced to the recordings that count as continuous and do not
 * reach back into the one taken before. An empty result comes with a reason in the problem text.
 */
#include "ZLVRenderPlan.h"

#include "library/ZLVTripGrouper.h"

#include <algorithm>
#include <cmath>

namespace {

// Shorter than a frame: a recording that would give less is left out rather than shown as a flash.
constexpr double kShortestSegment = 0.01;

std::string nameOf(const ZLVMediaPtr& media)
{
    return media ? media->mediaName : std::string();
}

ZLVRenderSegment segmentOf(const ZLVTripMoment& moment)
{
    ZLVRenderSegment segment;
    segment.frontPath = moment.front ? moment.front->path : std::string();
    segment.rearPath = moment.rear ? moment.rear->path : std::string();
    segment.title = nameOf(moment.mainMedia());
    segment.clockStart = moment.start;
    // An unknown length becomes 0, which cut later reports as a length that cannot be read.
    segment.lengthSeconds = moment.length.value_or(0.0);
    segment.toSeconds = segment.lengthSeconds;
    return segment;
}

// Cuts the segments (placed one after another from 0) to the range; the problem when nothing stays.
std::vector<ZLVRenderSegment> cut(std::vector<ZLVRenderSegment> segments, const ZLVRenderPlan::Range& range,
                                  std::string& problem)
{
    const double total = ZLVRenderPlan::durationOf(segments);
    const double from = range.from.value_or(0.0);
    const double to = std::min(range.to.value_or(total), total);
    // The comparisons are negated so that NaN fails them too. An end past the total was already
    // lowered to it, so only a start at or beyond the end, or below zero, is refused here.
    if (!(from >= 0) || !(to > from) || !std::isfinite(from)) {
        problem = total > 0 ? "the range does not lie inside the recording" : "the recording's length cannot be read";
        return {};
    }
    std::vector<ZLVRenderSegment> kept;
    double offset = 0;
    for (ZLVRenderSegment& segment : segments) {
        const double length = segment.lengthSeconds;
        // The range is moved into the segment's own time. With two recordings of 60 seconds and a
        // range of 50 to 70, the first keeps 50 to 60 and the second, at offset 60, keeps 0 to 10.
        // A segment outside the range gets an end below its start and is dropped.
        segment.fromSeconds = std::max(0.0, from - offset);
        segment.toSeconds = std::min(length, to - offset);
        offset += length;
        if (segment.toSeconds - segment.fromSeconds >= kShortestSegment)
            kept.push_back(segment);
    }
    if (kept.empty())
        problem = "the range does not lie inside the recording";
    return kept;
}

} // namespace

std::vector<ZLVRenderSegment> ZLVRenderPlan::ofMoment(const ZLVTripMoment& moment, const Range& range,
                                                      std::string& problem)
{
    return cut({segmentOf(moment)}, range, problem);
}

std::vector<ZLVRenderSegment> ZLVRenderPlan::ofTrip(const ZLVTrip& trip, const Range& range, std::string& problem)
{
    std::vector<ZLVRenderSegment> segments;
    double reached = static_cast<double>(trip.start);
    for (const ZLVTripMoment& moment : trip.moments) {
        // A recording that is alone in its trip is taken whatever its kind, so a trip of one event
        // can still be rendered.
        const bool continuous = moment.kind == ZLVMedia::kDivisionAlways || trip.moments.size() == 1;
        // `reached` is the end of the last recording taken, so one that starts earlier than that
        // is skipped. Skipped recordings do not move it.
        if (!continuous || !moment.length || static_cast<double>(moment.start) < reached - kShortestSegment)
            continue;
        segments.push_back(segmentOf(moment));
        reached = moment.end();
    }
    if (segments.empty()) {
        problem = "the trip has no continuous recording";
        return {};
    }
    return cut(std::move(segments), range, problem);
}

std::optional<ZLVTrip> ZLVRenderPlan::tripAt(const std::vector<ZLVTrip>& trips, std::int64_t clockSeconds)
{
    // Both ends count as inside, so a second shared by two trips goes to the one listed first.
    for (const ZLVTrip& trip : trips) {
        if (trip.start <= clockSeconds && static_cast<double>(clockSeconds) <= trip.end)
            return trip;
    }
    return std::nullopt;
}

double ZLVRenderPlan::durationOf(const std::vector<ZLVRenderSegment>& segments)
{
    double total = 0;
    for (const ZLVRenderSegment& segment : segments)
        total += std::max(0.0, segment.toSeconds - segment.fromSeconds);
    return total;
}
