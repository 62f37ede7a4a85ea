#include "RouteGeometry.h"

#include "library/ZLVGeoMetres.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRadiansPerDegree = M_PI / 180.0;
constexpr double kDegreesPerRadian = 180.0 / M_PI;

struct Vector3 {
    double x, y, z;
};

Vector3 unitVectorOf(const ZLVGeoPosition& position)
{
    const double latitude = position.latitude * kRadiansPerDegree;
    const double longitude = position.longitude * kRadiansPerDegree;
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
}

double dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(const Vector3& v)
{
    return std::sqrt(dot(v, v));
}

// The angle between two unit vectors, accurate for small and large angles alike.
double angleBetween(const Vector3& a, const Vector3& b)
{
    return std::atan2(length(cross(a, b)), dot(a, b));
}

// Half the width in degrees of longitude of a cap of `radians` around a point at `latitude`
// degrees; nothing (every longitude) when the cap holds a pole.
bool capHalfWidth(double latitude, double radians, double& halfWidth)
{
    const double latitudeRadians = std::abs(latitude) * kRadiansPerDegree;
    if (latitudeRadians + radians >= M_PI / 2 || radians >= M_PI / 2)
        return false;
    halfWidth = std::asin(std::min(1.0, std::sin(radians) / std::cos(latitudeRadians))) * kDegreesPerRadian;
    return true;
}

// A little more than the distance, so that rounding in the boxes never loses a point at the edge.
double paddedRadians(double metres)
{
    return (metres * 1.001 + 1.0) / ZLVGeoMetres::kEarthRadius;
}

} // namespace

double RouteGeometry::wrappedLongitude(double longitude)
{
    const double wrapped = std::fmod(longitude + 180.0, 360.0);
    return (wrapped < 0 ? wrapped + 360.0 : wrapped) - 180.0;
}

double RouteGeometry::distance(const ZLVGeoPosition& a, const ZLVGeoPosition& b)
{
    return angleBetween(unitVectorOf(a), unitVectorOf(b)) * ZLVGeoMetres::kEarthRadius;
}

RouteGeometry::Nearest RouteGeometry::nearestOnSegment(const ZLVGeoPosition& point, const ZLVGeoPosition& a,
                                                       const ZLVGeoPosition& b)
{
    const Vector3 p = unitVectorOf(point);
    const Vector3 start = unitVectorOf(a);
    const Vector3 end = unitVectorOf(b);
    const double toStart = angleBetween(p, start);
    const double toEnd = angleBetween(p, end);
    Nearest nearest = toEnd < toStart ? Nearest{toEnd, 1.0} : Nearest{toStart, 0.0};
    const Vector3 normal = cross(start, end);
    const double normalLength = length(normal);
    const double segmentAngle = angleBetween(start, end);
    if (normalLength > 1e-15 && segmentAngle > 0) {
        const Vector3 n{normal.x / normalLength, normal.y / normalLength, normal.z / normalLength};
        const double offPlane = dot(p, n);
        // The point's foot on the arc's great circle, and whether it lies between the ends.
        const Vector3 foot{p.x - offPlane * n.x, p.y - offPlane * n.y, p.z - offPlane * n.z};
        if (length(foot) > 1e-15 && dot(cross(start, foot), n) >= 0 && dot(cross(foot, end), n) >= 0) {
            const double toArc = std::atan2(std::abs(offPlane), length(foot));
            if (toArc < nearest.metres)
                nearest = {toArc, std::clamp(angleBetween(start, foot) / segmentAngle, 0.0, 1.0)};
        }
    }
    nearest.metres *= ZLVGeoMetres::kEarthRadius;
    return nearest;
}

RouteGeometry::Box RouteGeometry::boxOfPiece(const std::vector<ZLVGeoPosition>& points, double margin)
{
    // Every point of an arc lies within half the arc's length of one of its ends: the box of the
    // caps of that radius around the points holds the whole route.
    double longestArc = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        longestArc = std::max(longestArc, distance(points[i - 1], points[i]));
    const double radians = paddedRadians(longestArc / 2 + margin);
    Box box{90, -90, 0, 0};
    bool everyLongitude = false;
    double previous = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Each longitude is taken within half a turn of the one before it.
        const double longitude = i == 0 ? wrappedLongitude(points[0].longitude)
                                        : previous + wrappedLongitude(points[i].longitude - previous);
        previous = longitude;
        const double latitudePad = radians * kDegreesPerRadian;
        box.minLatitude = std::min(box.minLatitude, points[i].latitude - latitudePad);
        box.maxLatitude = std::max(box.maxLatitude, points[i].latitude + latitudePad);
        double halfWidth = 0;
        if (!capHalfWidth(points[i].latitude, radians, halfWidth)) {
            everyLongitude = true;
            continue;
        }
        box.minLongitude = i == 0 ? longitude - halfWidth : std::min(box.minLongitude, longitude - halfWidth);
        box.maxLongitude = i == 0 ? longitude + halfWidth : std::max(box.maxLongitude, longitude + halfWidth);
    }
    box.minLatitude = std::max(box.minLatitude, -90.0);
    box.maxLatitude = std::min(box.maxLatitude, 90.0);
    if (everyLongitude || box.maxLongitude - box.minLongitude >= 360.0) {
        box.minLongitude = -180.0;
        box.maxLongitude = 180.0;
    }
    return box;
}

std::vector<RouteGeometry::Box> RouteGeometry::queryWindows(const ZLVGeoPosition& centre, double metres)
{
    const double radians = paddedRadians(metres);
    const double latitudePad = radians * kDegreesPerRadian;
    const double minLatitude = std::max(-90.0, centre.latitude - latitudePad);
    const double maxLatitude = std::min(90.0, centre.latitude + latitudePad);
    double halfWidth = 0;
    if (!capHalfWidth(centre.latitude, radians, halfWidth) || halfWidth >= 180.0)
        return {{minLatitude, maxLatitude, -540.0, 540.0}};
    const double longitude = wrappedLongitude(centre.longitude);
    std::vector<Box> windows;
    for (const double turn : {-360.0, 0.0, 360.0})
        windows.push_back({minLatitude, maxLatitude, longitude - halfWidth + turn, longitude + halfWidth + turn});
    return windows;
}
