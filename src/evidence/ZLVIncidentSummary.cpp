/*
 * Condenses the telemetry of a marked range into the figures of a summary: the strongest shock and
 * its time, the first and last position, the speeds and the clock time of the start. The seconds
 * are mapped once to a range of records, which the shock and the route then both use. The route
 * step may set a start time in UTC; it is replaced afterwards when the recording's own start is
 * known, so that order matters.
 */
#include "ZLVIncidentSummary.h"

#include "evidence/RecordRange.h"
#include "library/ZLVEventMarkerFinder.h"
#include "library/ZLVTripGrouper.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTrackPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The fields are padded with zeros to a fixed width, as in "2026-03-09 07:05:02".
std::string clockText(const _SYSTEMTIME& time)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute, time.wSecond);
    return text;
}

void addPeak(ZLVIncidentSummary& summary, const ZLVBlackBoxData& data, double lengthSeconds, RecordRange range)
{
    // Computed over the whole recording and not just the range, so that an index here is also the
    // sample's place in the recording, from which its time is worked out.
    const std::vector<double> magnitudes = ZLVEventMarkerFinder::magnitudesFromRest(data.m_GSensors());
    const std::optional<double> length = lengthSeconds > 0 ? std::optional<double>(lengthSeconds) : std::nullopt;
    // The end is capped to the samples there are, and an empty range leaves the peak unset.
    for (std::size_t index = range.first; index < std::min(range.end, magnitudes.size()); ++index) {
        // The first sample is taken whatever its value, so a range without a shock still has a
        // peak time. Of equal peaks the earliest stays: with 0.2, 0.9 and 0.9 the second sample is
        // kept.
        if (!summary.peakSeconds || magnitudes[index] > summary.peakG) {
            summary.peakG = magnitudes[index];
            summary.peakSeconds = ZLVEventMarkerFinder::secondsOfSample(index, magnitudes.size(), length);
        }
    }
}

// Speed in the recording's unit, as the readout shows it.
double speedIn(ZLVSpeedUnit unit, double knots)
{
    ZLVGpsData fix;
    fix.setSpeedOverGround(knots);
    return ZLVTelemetryCursor::speed(fix, unit).value;
}

void addRoute(ZLVIncidentSummary& summary, const ZLVBlackBoxData& data, RecordRange range)
{
    // Set before the early return and before the speeds are converted, which depend on it. The
    // first record of the range decides for all of them.
    if (range.first < data.m_vGpsData().size())
        summary.unit = ZLVTelemetryCursor::speedUnitFor(data.m_vGpsData()[range.first].data().unit);
    const std::vector<ZLVTrackPoint> points = ZLVTrackPoints::pointsOfRecords(data, range.first, range.end);
    if (points.empty())
        return;
    summary.firstPosition = points.front().position;
    summary.lastPosition = points.back().position;
    if (points.front().time)
        summary.startClock = clockText(*points.front().time) + " UTC";
    double total = 0;
    std::size_t counted = 0;
    for (const ZLVTrackPoint& point : points) {
        // Points without a usable speed are left out of the count as well as the sum: 40, 50, none
        // and 60 give a mean of 150 / 3 = 50, not 37.5.
        if (!std::isfinite(point.speedKnots))
            continue;
        const double speed = speedIn(summary.unit, point.speedKnots);
        summary.maxSpeed = std::max(summary.maxSpeed, speed);
        total += speed;
        ++counted;
    }
    summary.meanSpeed = counted ? total / static_cast<double>(counted) : 0;
}

} // namespace

ZLVIncidentSummary ZLVIncidentSummary::of(const ZLVBlackBoxData& data, double lengthSeconds, double fromSeconds,
                                          double toSeconds, std::optional<int64_t> recordingStart)
{
    ZLVIncidentSummary summary;
    // Counted in shock sensor samples; the same indices are then used for the GPS records, so both
    // are read as running in step.
    const RecordRange range = RecordRange::covering(data.m_GSensors().size(), lengthSeconds, fromSeconds, toSeconds);
    addPeak(summary, data, lengthSeconds, range);
    addRoute(summary, data, range);
    // The driver and the picture go by the camera's clock, which the GPS receiver's UTC differs
    // from by the time zone. The second is the one the range's start falls in as the report
    // writes it, to a tenth: a start of 11.97 s reads "12.0 s" and 10:00:12, not 10:00:11.
    if (recordingStart) {
        // The smaller end is the start even if the two come in reverse. A start of 11.94 s is
        // shown as 11.9 and floors to second 11.
        const double shownStart = std::round(std::min(fromSeconds, toSeconds) * 10.0) / 10.0;
        summary.startClock = ZLVTripGrouper::clockText(*recordingStart + static_cast<int64_t>(std::floor(shownStart)));
    }
    return summary;
}
