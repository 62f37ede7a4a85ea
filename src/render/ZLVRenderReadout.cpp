/*
 * Reads the telemetry of each segment once, at construction, and answers what the overlays show at
 * a given time. The route points of all segments are joined into one list with a running distance
 * beside it. A lookup then combines the clock, the distance reached and the samples nearest to
 * hand in the segment's telemetry. What cannot be read is left unset, so a recording without
 * telemetry still gives a clock text and a distance.
 */
#include "ZLVRenderReadout.h"

#include "library/ZLVGeoMetres.h"
#include "library/ZLVTripGrouper.h"
#include "library/ZLVTripRoute.h"

#include <algorithm>
#include <cmath>

// Two missing readings are equal, a missing and a present one are not. Numbers are compared
// exactly, so even a change too small to alter the drawn text counts as different.
bool ZLVRenderReadout::Values::operator==(const Values& other) const
{
    const auto sameSpeed = [](const std::optional<ZLVSpeedReading>& a, const std::optional<ZLVSpeedReading>& b) {
        return a.has_value() == b.has_value() && (!a || (a->value == b->value && a->unit == b->unit));
    };
    const auto sameG = [](const std::optional<GForce>& a, const std::optional<GForce>& b) {
        return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y && a->z == b->z));
    };
    const auto samePlace = [](const std::optional<ZLVGeoPosition>& a, const std::optional<ZLVGeoPosition>& b) {
        return a.has_value() == b.has_value() && (!a || (a->latitude == b->latitude && a->longitude == b->longitude));
    };
    return clockText == other.clockText && sameSpeed(speed, other.speed) && sameG(gForce, other.gForce)
        && samePlace(position, other.position) && distanceMetres == other.distanceMetres;
}

ZLVRenderReadout::ZLVRenderReadout(const std::vector<ZLVRenderSegment>& segments) : m_segments(segments)
{
    for (std::size_t index = 0; index < segments.size(); ++index) {
        auto data = std::make_unique<ZLVBlackBoxData>();
        if (!data->ExtractStreamInformation(segments[index].mainPath().c_str()))
            data.reset();
        if (data) {
            const std::vector<ZLVRoutePoint> points
                = ZLVTripRoute::pointsOfRecording(*data, segments[index].lengthSeconds, index);
            m_points.insert(m_points.end(), points.begin(), points.end());
        }
        // A failed read stores a null pointer instead of being skipped, so that m_telemetry keeps
        // the same indexes as the segments.
        m_telemetry.push_back(std::move(data));
    }
    double driven = 0;
    for (std::size_t index = 0; index < m_points.size(); ++index) {
        // The sum runs on across recordings, so the stretch between the last point of one and the
        // first of the next is counted. m_driven[i] is the distance up to point i, and the first
        // is 0.
        if (index > 0)
            driven += ZLVGeoMetres::distance(m_points[index - 1].position, m_points[index].position);
        m_driven.push_back(driven);
        m_route.push_back(m_points[index].position);
    }
}

ZLVRenderReadout::Values ZLVRenderReadout::at(std::size_t segment, double seconds) const
{
    Values values;
    if (segment >= m_segments.size())
        return values;
    const ZLVRenderSegment& recording = m_segments[segment];
    // The clock moves in whole seconds: 12.9 seconds into a recording adds 12 to its start.
    values.clockText = ZLVTripGrouper::clockText(recording.clockStart + static_cast<std::int64_t>(std::floor(seconds)));
    // The driven distance counts the route points reached by this time.
    const auto reached = std::upper_bound(m_points.begin(), m_points.end(), std::make_pair(segment, seconds),
                                          [](const std::pair<std::size_t, double>& time, const ZLVRoutePoint& point) {
                                              return time.first < point.moment
                                                  || (time.first == point.moment && time.second < point.seconds);
                                          });
    if (reached != m_points.begin())
        values.distanceMetres = m_driven[static_cast<std::size_t>(reached - m_points.begin()) - 1];
    const ZLVBlackBoxData* data = m_telemetry[segment].get();
    // A length of zero or NaN would spoil the division below, so the values end here with just the
    // clock and the distance.
    if (!data || !(recording.lengthSeconds > 0))
        return values;
    // The cursor is asked by the share of the recording played, not by seconds: 15 seconds into 60
    // is 0.25.
    const double position = seconds / recording.lengthSeconds;
    const ZLVTelemetryCursor cursor(*data);
    values.speed = cursor.speedAt(position);
    if (const std::optional<std::size_t> sample = cursor.gsensorIndex(position)) {
        const ZLVGSensor& gSensor = data->m_GSensors()[*sample];
        values.gForce = GForce{gSensor.x(), gSensor.y(), gSensor.z()};
    }
    // The fix is looked up separately from the G-sensor sample, so either can be missing without
    // the other.
    if (const std::optional<std::size_t> fix = cursor.mapFixIndex(position))
        values.position = ZLVTelemetryCursor::signedDegrees(data->m_NMEAs()[*fix]);
    return values;
}
