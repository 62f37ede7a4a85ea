/*
 * Builds the drawable trip around one recording: groups the card's recordings, picks the trip
 * containing the played path, and collects fixes, event markers and the speed unit in a single
 * pass over its recordings. drawn() then ties each marker to a route point, thins the route
 * without losing those points, and renumbers the markers to the thinned route. The result keeps
 * the trip and a time span per moment, from which fractionOf() turns a drawn point into a seek
 * position.
 */
#include "ZLVTripMapReader.h"

#include "library/ZLVEventMarkerFinder.h"
#include "library/ZLVImpactThresholds.h"
#include "library/ZLVRecordingLengthCache.h"
#include "library/ZLVRouteSimplifier.h"
#include "library/ZLVTripGrouper.h"
#include "library/ZLVTripRoute.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTelemetryCursor.h"

#include <algorithm>
#include <cmath>

namespace {

// "hh:mm:ss" of the camera's clock at `seconds` into the moment.
QString clockOf(const ZLVTripMoment& moment, double seconds)
{
    // Seconds are rounded down, so 12.9 seconds into a moment shows the 12th second; the last
    // eight characters are taken as the time of day.
    const std::string text = ZLVTripGrouper::clockText(moment.start + static_cast<int64_t>(std::floor(seconds)));
    return QString::fromStdString(text.size() >= 8 ? text.substr(text.size() - 8) : text);
}

// The route point of the marker's moment nearest to it in time; for a moment the route does not
// pass through (an event recording made while the drive's recording went on), the point of any
// moment nearest to it on the camera's clock.
std::optional<std::size_t> pointOfMarker(const ZLVTrip& trip, const std::vector<ZLVRoutePoint>& route,
                                         const ZLVEventMarker& marker)
{
    if (const std::optional<std::size_t> point = ZLVTripRoute::pointNear(route, marker.moment, marker.seconds))
        return point;
    // The clock comparison below needs the marker's moment to exist and at least one route point
    // to choose from.
    if (marker.moment >= trip.moments.size() || route.empty())
        return std::nullopt;
    const auto clockOfPoint = [&](const ZLVRoutePoint& point) {
        return static_cast<double>(trip.moments[point.moment].start) + point.seconds;
    };
    // Moments are compared on one common clock: a marker 10 s into a moment starting at 1000 wants
    // 1010, which a point 50 s into a moment starting at 960 matches exactly. Of equally near
    // points the first in route order wins.
    const double wanted = static_cast<double>(trip.moments[marker.moment].start) + marker.seconds;
    const auto nearest = std::min_element(route.begin(), route.end(), [&](const ZLVRoutePoint& a, const ZLVRoutePoint& b) {
        return std::fabs(clockOfPoint(a) - wanted) < std::fabs(clockOfPoint(b) - wanted);
    });
    return static_cast<std::size_t>(nearest - route.begin());
}

// The divisors for fractionOf(), one per moment and always above zero. Without a known length, a
// last point at 59 s gives a span of 60, so that point lies at 59/60 and not at the very end. A
// known length above zero is used as it is; a moment with neither points nor a length keeps 1.0.
std::vector<double> momentSpansOf(const ZLVTrip& trip, const std::vector<ZLVRoutePoint>& route)
{
    std::vector<double> spans(trip.moments.size(), 1.0);
    for (const ZLVRoutePoint& point : route) {
        if (point.moment < spans.size() && !trip.moments[point.moment].length)
            spans[point.moment] = std::max(spans[point.moment], point.seconds + 1.0);
    }
    for (std::size_t moment = 0; moment < spans.size(); ++moment) {
        const std::optional<double>& length = trip.moments[moment].length;
        if (length && *length > 0)
            spans[moment] = *length;
    }
    return spans;
}

} // namespace

bool ZLVTripOnMap::isRecordingOf(const ZLVTripMoment& moment, const std::string& recordingPath)
{
    // Either camera may be missing from a moment, so each pointer is tested before its path is
    // read.
    return (moment.front && moment.front->path == recordingPath) || (moment.rear && moment.rear->path == recordingPath);
}

bool ZLVTripOnMap::contains(const std::string& recordingPath) const
{
    return std::any_of(trip.moments.begin(), trip.moments.end(),
                       [&](const ZLVTripMoment& moment) { return isRecordingOf(moment, recordingPath); });
}

double ZLVTripOnMap::fractionOf(std::size_t index) const
{
    if (index >= points.size() || points[index].moment >= momentSpans.size())
        return 0.0;
    // Clamped because a fix may carry a time past the recording's length: 60.4 s in a 60 s
    // recording gives 1.0.
    return std::clamp(points[index].seconds / momentSpans[points[index].moment], 0.0, 1.0);
}

std::optional<ZLVTripOnMap> ZLVTripMapReader::read(const std::vector<ZLVMediaPtr>& medias,
                                                   const std::string& cardFolder, const std::string& playedPath)
{
    // Grouping needs every recording's length: the lengths learnt before are kept in the cache.
    ZLVRecordingLengthCache lengths(ZLVRecordingLengthCache::defaultPath());
    const std::vector<ZLVTrip> trips = ZLVTripGrouper::tripsOf(medias, lengths.reader());
    // Saved before the search, so the lengths learnt are kept even when the played recording
    // belongs to no trip.
    lengths.save();
    for (const ZLVTrip& trip : trips) {
        if (!std::any_of(trip.moments.begin(), trip.moments.end(),
                         [&](const ZLVTripMoment& moment) { return ZLVTripOnMap::isRecordingOf(moment, playedPath); }))
            continue;
        // Read only once the trip is found, so a recording without a trip costs no further reading
        // here.
        const ZLVImpactThresholds thresholds = ZLVImpactThresholds::ofCard(cardFolder);
        std::vector<ZLVEventMarker> markers;
        std::optional<ZLVMapTrip::SpeedUnit> unit;
        // One read of each recording gives its fixes, its markers and the unit.
        const std::vector<ZLVRoutePoint> route
            = ZLVTripRoute::routeOf(trip, [&](std::size_t index, const ZLVBlackBoxData& data) {
                  // The index passed in is the moment's place in the trip; the markers carry it
                  // on, and drawn() uses it to find their moment again.
                  const std::vector<ZLVEventMarker> found
                      = ZLVEventMarkerFinder::markersOfMoment(trip.moments[index], index, data.m_GSensors(), thresholds);
                  markers.insert(markers.end(), found.begin(), found.end());
                  if (!unit)
                      unit = unitOf(data);
              });
        // The markers and the unit are filled in while routeOf() runs, so this call has to come
        // after it.
        return drawn(trip, route, markers, unit.value_or(ZLVMapTrip::SpeedUnit::KilometresPerHour));
    }
    return std::nullopt;
}

ZLVTripOnMap ZLVTripMapReader::drawn(const ZLVTrip& trip, const std::vector<ZLVRoutePoint>& route,
                                     const std::vector<ZLVEventMarker>& markers, ZLVMapTrip::SpeedUnit unit)
{
    // These two lists run in parallel: placedMarkers[i] stands at route index markerPoints[i]. A
    // marker that finds no point enters neither. The pointers refer to the caller's vector, which
    // must stay unchanged until the end.
    std::vector<std::size_t> markerPoints;
    std::vector<const ZLVEventMarker*> placedMarkers;
    for (const ZLVEventMarker& marker : markers) {
        if (const std::optional<std::size_t> point = pointOfMarker(trip, route, marker)) {
            markerPoints.push_back(*point);
            placedMarkers.push_back(&marker);
        }
    }
    const std::vector<std::size_t> kept
        = ZLVRouteSimplifier::keptIndices(ZLVTripRoute::positionsOf(route), kToleranceMetres, markerPoints);

    ZLVTripOnMap result;
    result.trip = trip;
    result.momentSpans = momentSpansOf(trip, route);
    result.map.unit = unit;
    for (const std::size_t index : kept) {
        const ZLVRoutePoint& point = route[index];
        result.points.push_back(point);
        // Added in step with result.points, because a click reports an index into the map's points
        // that is then looked up there. Longitude comes first.
        result.map.points.push_back({point.position.longitude, point.position.latitude, point.speedKnots});
    }
    for (std::size_t i = 0; i < placedMarkers.size(); ++i) {
        // Every marker's point was kept: it is found among the kept indexes.
        const auto drawnPoint = std::lower_bound(kept.begin(), kept.end(), markerPoints[i]);
        // The marker needs its place in the thinned route, not in the full one: with kept indexes
        // 0, 7, 12 and 30, a marker at route point 12 becomes drawn point 2. The binary search
        // relies on the kept indexes being in ascending order.
        if (drawnPoint == kept.end() || *drawnPoint != markerPoints[i])
            continue;
        const ZLVEventMarker& marker = *placedMarkers[i];
        const bool event = marker.kind == ZLVEventMarkerKind::EventRecording;
        // The label is the marker's own time, which can differ from that of the point it stands
        // at.
        result.map.markers.push_back({static_cast<std::size_t>(drawnPoint - kept.begin()),
                                      event ? ZLVMapTrip::MarkerKind::EventRecording : ZLVMapTrip::MarkerKind::ImpactPeak,
                                      marker.magnitude, clockOf(trip.moments[marker.moment], marker.seconds)});
    }
    return result;
}

std::optional<ZLVMapTrip::SpeedUnit> ZLVTripMapReader::unitOf(const ZLVBlackBoxData& data)
{
    // No unit is different from km/h here: it lets the caller go on to the next recording, and
    // only when none has one does km/h apply.
    if (data.m_vGpsData().empty())
        return std::nullopt;
    return ZLVTelemetryCursor::speedUnitFor(data.m_vGpsData().front().data().unit) == ZLVSpeedUnit::MilesPerHour
               ? ZLVMapTrip::SpeedUnit::MilesPerHour
               : ZLVMapTrip::SpeedUnit::KilometresPerHour;
}
