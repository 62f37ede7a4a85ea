/*
 * Builds the line a trip drove and answers questions about it. routeOf reads the recordings one
 * after another, has pointsOfRecording turn each one's telemetry into timed positions, merges them
 * on one clock that starts with the trip, and drops impossible fixes at the end. A point keeps its
 * moment and its time within that recording, which is what pointNear searches by; lengthMetres and
 * positionsOf work on the finished list.
 */
#include "ZLVTripRoute.h"

#include "ZLVGeoMetres.h"
#include "ZLVRouteJumps.h"

#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTrackPoints.h"

#include <cmath>
#include <limits>

namespace {

// count is above zero here, as the call sits in the loop over the records. With 90 records in 180
// seconds, record 45 lies at 90 and the last one, 89, at 178.
double secondsOfRecord(std::size_t index, std::size_t count, std::optional<double> lengthSeconds)
{
    return lengthSeconds ? *lengthSeconds * static_cast<double>(index) / static_cast<double>(count)
                         : static_cast<double>(index);
}

} // namespace

std::vector<ZLVRoutePoint> ZLVTripRoute::pointsOfRecording(const ZLVBlackBoxData& data,
                                                           std::optional<double> lengthSeconds, std::size_t moment)
{
    std::vector<ZLVRoutePoint> points;
    const std::vector<std::size_t>& ends = data.m_NMEAEnds();
    std::size_t previousEnd = 0;
    for (std::size_t record = 0; record < ends.size(); ++record) {
        const std::size_t end = ends[record];
        // An entry of `ends` is one past its record's last sentence. With ends 2, 2, 5 the records
        // yield fix 1, nothing and fix 4; the empty one still counts in `record`, so the third
        // keeps its time.
        if (end > previousEnd && end <= data.m_NMEAs().size()) {
            const ZLVGpsData& fix = data.m_NMEAs()[end - 1];
            if (const std::optional<ZLVGeoPosition> position = ZLVTelemetryCursor::signedDegrees(fix))
                points.push_back({*position, moment, secondsOfRecord(record, ends.size(), lengthSeconds),
                                  fix.SpeedOverGround()});
        }
        previousEnd = end;
    }
    return points;
}

std::vector<ZLVRoutePoint> ZLVTripRoute::routeOf(const ZLVTrip& trip, const RecordingRead& eachRead)
{
    std::vector<ZLVRoutePoint> route;
    std::vector<ZLVRouteJumps::Fix> fixes;
    ZLVBlackBoxData data;
    double lastTime = -std::numeric_limits<double>::infinity();
    for (std::size_t moment = 0; moment < trip.moments.size(); ++moment) {
        const ZLVTripMoment& each = trip.moments[moment];
        // `data` is reused from moment to moment; clearing it after a failed read keeps earlier
        // fixes from being counted for this one.
        if (!data.ExtractStreamInformation(each.mainMedia()->path.c_str()))
            data.clear();
        if (eachRead)
            eachRead(moment, data);
        for (const ZLVRoutePoint& point : pointsOfRecording(data, each.length, moment)) {
            const double time = static_cast<double>(each.start - trip.start) + point.seconds;
            // Strictly later, so the times ascend as ZLVRouteJumps expects. route and fixes grow
            // together, which lets the kept indexes of one pick from the other.
            if (time > lastTime) {
                route.push_back(point);
                fixes.push_back({point.position, time});
                lastTime = time;
            }
        }
    }
    // A fix the car cannot have given would carry the route, its length and its map far away.
    std::vector<ZLVRoutePoint> possible;
    for (const std::size_t index : ZLVRouteJumps::keptIndices(fixes))
        possible.push_back(route[index]);
    return possible;
}

double ZLVTripRoute::lengthMetres(const std::vector<ZLVRoutePoint>& route)
{
    double metres = 0;
    for (std::size_t i = 1; i < route.size(); ++i)
        metres += ZLVGeoMetres::distance(route[i - 1].position, route[i].position);
    return metres;
}

std::optional<std::size_t> ZLVTripRoute::pointNear(const std::vector<ZLVRoutePoint>& route, std::size_t moment,
                                                   double seconds)
{
    std::optional<std::size_t> nearest;
    for (std::size_t i = 0; i < route.size(); ++i) {
        if (route[i].moment != moment)
            continue;
        // On a tie the earlier point stands.
        if (!nearest || std::fabs(route[i].seconds - seconds) < std::fabs(route[*nearest].seconds - seconds))
            nearest = i;
    }
    return nearest;
}

std::vector<ZLVGeoPosition> ZLVTripRoute::positionsOf(const std::vector<ZLVRoutePoint>& route)
{
    std::vector<ZLVGeoPosition> positions;
    positions.reserve(route.size());
    for (const ZLVRoutePoint& point : route)
        positions.push_back(point.position);
    return positions;
}
