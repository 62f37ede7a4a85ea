/*
 * Maps geographic positions onto a flat picture in two steps. project turns degrees into projected
 * metres; the constructor takes the bounds of such points and settles one scale and centre.
 * toPicture applies these to a projected point, and metresPerPixelAt turns the scale into real
 * ground distance.
 */
#include "ZLVWebMercator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Web Mercator's sphere, so projected units are metres at the equator.
constexpr double kEarthRadiusMetres = 6378137.0;
// Mercator runs to infinity at the poles; the usual web maps stop here.
constexpr double kMaxLatitude = 85.05112878;

} // namespace

ZLVWebMercator::Point ZLVWebMercator::project(const ZLVGeoPosition& position)
{
    const double latitude = std::clamp(position.latitude, -kMaxLatitude, kMaxLatitude) * kPi / 180.0;
    return {kEarthRadiusMetres * position.longitude * kPi / 180.0,
            kEarthRadiusMetres * std::log(std::tan(kPi / 4.0 + latitude / 2.0))};
}

ZLVWebMercator::ZLVWebMercator(const std::vector<Point>& projected, double width, double height, double margin,
                               double shortestSpan)
    : m_width(width), m_height(height)
{
    // lowest(), not min(), which for a double is the smallest positive number: western and
    // southern coordinates are negative.
    double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
    double minY = minX, maxY = maxX;
    for (const Point& point : projected) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    if (projected.empty())
        minX = maxX = minY = maxY = 0;
    const double spanX = std::max(maxX - minX, shortestSpan);
    const double spanY = std::max(maxY - minY, shortestSpan);
    // The smaller scale lets both spans fit: 1000 x 500 units in 400 x 300 pixels with margin 20
    // gives min(0.36, 0.52) = 0.36.
    m_pixelsPerUnit = std::min((width - 2.0 * margin) / spanX, (height - 2.0 * margin) / spanY);
    m_centreX = (minX + maxX) / 2.0;
    m_centreY = (minY + maxY) / 2.0;
}

ZLVWebMercator::Point ZLVWebMercator::toPicture(const Point& projected) const
{
    return {m_width / 2.0 + (projected.x - m_centreX) * m_pixelsPerUnit,
            m_height / 2.0 - (projected.y - m_centreY) * m_pixelsPerUnit};
}

double ZLVWebMercator::metresPerPixelAt(double latitudeDegrees) const
{
    return std::cos(latitudeDegrees * kPi / 180.0) / m_pixelsPerUnit;
}
