/*
 * Measures ground distance along a sphere between two positions, and on a flat map from a point to
 * a segment. The flat map takes the segment's start as its origin, so its error grows with the
 * distance from there. Both wrap longitudes across the 180 degree line.
 */
#include "ZLVGeoMetres.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRadiansPerDegree = M_PI / 180.0;

// Longitudes that differ by more than half a turn are nearer the other way round.
double longitudeDifference(double from, double to)
{
    // From 179.5 to -179.5 the plain difference is -359, which becomes 1. One correction is enough
    // for longitudes within -180 to 180.
    double difference = to - from;
    if (difference > 180.0)
        difference -= 360.0;
    else if (difference < -180.0)
        difference += 360.0;
    return difference;
}

} // namespace

double ZLVGeoMetres::distance(const ZLVGeoPosition& a, const ZLVGeoPosition& b)
{
    const double latitudeA = a.latitude * kRadiansPerDegree;
    const double latitudeB = b.latitude * kRadiansPerDegree;
    const double halfLatitude = (latitudeB - latitudeA) / 2;
    const double halfLongitude = longitudeDifference(a.longitude, b.longitude) * kRadiansPerDegree / 2;
    const double h = std::sin(halfLatitude) * std::sin(halfLatitude)
        + std::cos(latitudeA) * std::cos(latitudeB) * std::sin(halfLongitude) * std::sin(halfLongitude);
    // Rounding can lift h just above 1 for nearly opposite points, and asin would then return NaN.
    return 2 * kEarthRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

ZLVGeoMetres::PlanePoint ZLVGeoMetres::onPlane(const ZLVGeoPosition& position, const ZLVGeoPosition& origin)
{
    const double metresPerDegree = kEarthRadius * kRadiansPerDegree;
    return {longitudeDifference(origin.longitude, position.longitude) * metresPerDegree
                * std::cos(origin.latitude * kRadiansPerDegree),
            (position.latitude - origin.latitude) * metresPerDegree};
}

double ZLVGeoMetres::distanceFromSegment(const ZLVGeoPosition& point, const ZLVGeoPosition& a, const ZLVGeoPosition& b)
{
    const PlanePoint p = onPlane(point, a);
    const PlanePoint end = onPlane(b, a);
    const double lengthSquared = end.east * end.east + end.north * end.north;
    // The projection's share of the segment, held to its ends: with end (100, 0) and p (130, 40),
    // 1.3 becomes 1 and the distance is 50.
    const double along = lengthSquared > 0
        ? std::clamp((p.east * end.east + p.north * end.north) / lengthSquared, 0.0, 1.0)
        : 0.0;
    return std::hypot(p.east - along * end.east, p.north - along * end.north);
}
