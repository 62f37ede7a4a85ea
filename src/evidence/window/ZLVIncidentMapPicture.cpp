#include "ZLVIncidentMapPicture.h"

#include "controls/ZLVStrings.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Web Mercator's sphere, so projected units are metres at the equator.
constexpr double kEarthRadiusMetres = 6378137.0;
// Mercator runs to infinity at the poles; the usual web maps stop here.
constexpr double kMaxLatitude = 85.05112878;
constexpr int kMargin = 48;
const QColor kBackground(246, 244, 238);
const QColor kRouteColour(150, 150, 150);
const QColor kRangeColour(220, 60, 40);
const QColor kStartColour(40, 150, 70);
const QColor kEndColour(30, 30, 30);
const QColor kPeakColour(255, 170, 40);

struct Projected {
    double x = 0;
    double y = 0; // growing northwards
};

Projected project(const ZLVGeoPosition& position)
{
    const double latitude = std::clamp(position.latitude, -kMaxLatitude, kMaxLatitude) * kPi / 180.0;
    return {kEarthRadiusMetres * position.longitude * kPi / 180.0,
            kEarthRadiusMetres * std::log(std::tan(kPi / 4.0 + latitude / 2.0))};
}

// Projected coordinates onto the picture: the route's bounds fitted into the area within the
// margin, the same scale both ways, centred.
class Viewport {
public:
    Viewport(const std::vector<Projected>& points, QSize size)
    {
        double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
        double minY = minX, maxY = maxX;
        for (const Projected& point : points) {
            minX = std::min(minX, point.x);
            maxX = std::max(maxX, point.x);
            minY = std::min(minY, point.y);
            maxY = std::max(maxY, point.y);
        }
        // A car standing still has a route of one spot: show some 200 m around it.
        const double spanX = std::max(maxX - minX, 200.0);
        const double spanY = std::max(maxY - minY, 200.0);
        const double width = size.width() - 2.0 * kMargin;
        const double height = size.height() - 2.0 * kMargin;
        m_pixelsPerUnit = std::min(width / spanX, height / spanY);
        m_centreX = (minX + maxX) / 2.0;
        m_centreY = (minY + maxY) / 2.0;
        m_size = size;
    }

    QPointF map(const Projected& point) const
    {
        return {m_size.width() / 2.0 + (point.x - m_centreX) * m_pixelsPerUnit,
                m_size.height() / 2.0 - (point.y - m_centreY) * m_pixelsPerUnit};
    }
    // Real metres per pixel at a latitude: Mercator stretches by 1 / cos(latitude).
    double metresPerPixelAt(double latitudeDegrees) const
    {
        return std::cos(latitudeDegrees * kPi / 180.0) / m_pixelsPerUnit;
    }

private:
    double m_pixelsPerUnit = 1;
    double m_centreX = 0;
    double m_centreY = 0;
    QSize m_size;
};

QPainterPath pathOf(const std::vector<QPointF>& points)
{
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}

void drawDot(QPainter& painter, QPointF centre, const QColor& colour, double radius)
{
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

void drawCaption(QPainter& painter, QPointF at, const QString& text)
{
    painter.setPen(Qt::black);
    painter.drawText(at + QPointF(12, -10), text);
}

void drawScaleBar(QPainter& painter, const Viewport& viewport, double latitude, QSize size)
{
    const double metresPerPixel = viewport.metresPerPixelAt(latitude);
    const double metres = ZLVIncidentMapPicture::roundScaleMetres(metresPerPixel * size.width() / 4.0);
    const double pixels = metres / metresPerPixel;
    const QPointF left(kMargin, size.height() - kMargin / 2.0);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(left, left + QPointF(pixels, 0));
    for (const double x : {0.0, pixels})
        painter.drawLine(left + QPointF(x, -8), left + QPointF(x, 0));
    painter.drawText(left + QPointF(pixels + 10, 0), ZLVIncidentMapPicture::scaleText(metres));
}

void drawNoPosition(QPainter& painter, QSize size)
{
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter | Qt::TextWordWrap,
                     ZLVStrings::text("incident.map_no_gps"));
}

// The fix nearest to a place in the moment.
const ZLVIncidentMapPicture::Fix& nearestFix(const std::vector<ZLVIncidentMapPicture::Fix>& route, double fraction)
{
    return *std::min_element(route.begin(), route.end(), [fraction](const auto& a, const auto& b) {
        return std::abs(a.fraction - fraction) < std::abs(b.fraction - fraction);
    });
}

} // namespace

double ZLVIncidentMapPicture::roundScaleMetres(double maximumMetres)
{
    if (!(maximumMetres >= 1.0))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(maximumMetres)));
    for (const double step : {5.0, 2.0, 1.0}) {
        if (step * power <= maximumMetres)
            return step * power;
    }
    return power;
}

QString ZLVIncidentMapPicture::scaleText(double metres)
{
    return metres >= 1000.0 ? ZLVStrings::format("incident.scale_km_fmt", metres / 1000.0)
                            : ZLVStrings::format("incident.scale_m_fmt", static_cast<long long>(std::lround(metres)));
}

QImage ZLVIncidentMapPicture::draw(const Input& input, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    if (input.route.empty()) {
        drawNoPosition(painter, size);
        return image;
    }

    std::vector<Projected> projected;
    projected.reserve(input.route.size());
    for (const Fix& fix : input.route)
        projected.push_back(project(fix.position));
    const Viewport viewport(projected, size);

    std::vector<QPointF> whole, range;
    for (std::size_t i = 0; i < projected.size(); ++i) {
        const QPointF point = viewport.map(projected[i]);
        whole.push_back(point);
        if (input.route[i].fraction >= input.fromFraction && input.route[i].fraction <= input.toFraction)
            range.push_back(point);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kRouteColour, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(pathOf(whole));
    painter.setPen(QPen(kRangeColour, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(pathOf(range));

    const QPointF start = viewport.map(project(nearestFix(input.route, input.fromFraction).position));
    const QPointF end = viewport.map(project(nearestFix(input.route, input.toFraction).position));
    drawDot(painter, start, kStartColour, 11);
    drawDot(painter, end, kEndColour, 11);
    drawCaption(painter, start, ZLVStrings::text("incident.map_start"));
    drawCaption(painter, end, ZLVStrings::text("incident.map_end"));
    if (input.peakFraction) {
        const QPointF peak = viewport.map(project(nearestFix(input.route, *input.peakFraction).position));
        drawDot(painter, peak, kPeakColour, 14);
        drawCaption(painter, peak, ZLVStrings::text("incident.map_peak"));
    }
    double latitudeSum = 0;
    for (const Fix& fix : input.route)
        latitudeSum += fix.position.latitude;
    drawScaleBar(painter, viewport, latitudeSum / static_cast<double>(input.route.size()), size);
    return image;
}
