/*
 * Paints a recorded route on a plain canvas and returns it as an image. draw() projects the fixes,
 * fits them into the picture with Viewport, then paints from the bottom up: the whole route, the
 * exported range over it, the dots, the scale bar and finally the captions. The captions come last
 * because placeCaptions() must know the dots and the area that the scale bar takes. A route
 * without fixes ends early with a text instead.
 */
#include "ZLVIncidentMapPicture.h"

#include "controls/ZLVFonts.h"
#include "controls/ZLVStrings.h"
#include "library/ZLVWebMercator.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Pixels kept free around the route: the default 1200 x 760 picture leaves 1104 x 664 for it. The
// scale bar sits in the lower strip.
constexpr int kMargin = 48;
const QColor kBackground(246, 244, 238);
const QColor kRouteColour(150, 150, 150);
const QColor kRangeColour(220, 60, 40);
const QColor kStartColour(40, 150, 70);
const QColor kEndColour(30, 30, 30);
const QColor kPeakColour(255, 170, 40);

using Projected = ZLVWebMercator::Point;

Projected project(const ZLVGeoPosition& position)
{
    return ZLVWebMercator::project(position);
}

// Projected coordinates onto the picture: the route's bounds fitted into the area within the
// margin.
class Viewport {
public:
    Viewport(const std::vector<Projected>& points, QSize size)
        : m_fit(points, size.width(), size.height(), kMargin)
    {
    }

    QPointF map(const Projected& point) const
    {
        const Projected placed = m_fit.toPicture(point);
        return {placed.x, placed.y};
    }
    double metresPerPixelAt(double latitudeDegrees) const { return m_fit.metresPerPixelAt(latitudeDegrees); }

private:
    ZLVWebMercator m_fit;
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

// A caption on a pale plate, so that it reads over the route.
void drawCaption(QPainter& painter, const QRectF& box, const QString& text)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}

// The scale bar at the bottom left; returns the area it takes, which captions keep clear of.
QRectF drawScaleBar(QPainter& painter, const Viewport& viewport, double latitude, QSize size)
{
    // Mercator's scale changes with latitude, so the bar holds for the latitude given. It aims at
    // up to a quarter of the picture's width: at 2 m per pixel, 300 pixels are 600 m, rounded to
    // 500 m, which draws 250 pixels.
    const double metresPerPixel = viewport.metresPerPixelAt(latitude);
    const double metres = ZLVIncidentMapPicture::roundScaleMetres(metresPerPixel * size.width() / 4.0);
    const double pixels = metres / metresPerPixel;
    const QPointF left(kMargin, size.height() - kMargin / 2.0);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(left, left + QPointF(pixels, 0));
    for (const double x : {0.0, pixels})
        painter.drawLine(left + QPointF(x, -8), left + QPointF(x, 0));
    const QString text = ZLVIncidentMapPicture::scaleText(metres);
    painter.drawText(left + QPointF(pixels + 10, 0), text);
    const QFontMetricsF metrics(painter.font());
    return QRectF(left.x() - 2, left.y() - metrics.ascent() - 2, pixels + 14 + metrics.horizontalAdvance(text),
                  metrics.ascent() + metrics.descent() + 4);
}

// The space a caption's plate takes around its text.
constexpr double kCaptionPadding = 4;
// Between a mark's edge and its caption.
constexpr double kCaptionGap = 6;

QRectF markBounds(const ZLVIncidentMapPicture::Mark& mark)
{
    // The dot's white ring adds half its 3 px pen.
    const double r = mark.radius + 2;
    return {mark.centre.x() - r, mark.centre.y() - r, 2 * r, 2 * r};
}

double overlapArea(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

// Places around a mark, nearest first: right, left, above, below and the four corners, then the
// same rings farther out.
std::vector<QRectF> candidatePlaces(const ZLVIncidentMapPicture::Mark& mark)
{
    std::vector<QRectF> places;
    const double w = mark.caption.width(), h = mark.caption.height();
    const QPointF c = mark.centre;
    for (int ring = 1; ring <= 4; ++ring) {
        // Each ring lies one caption height and one gap beyond the one before. With a radius of 11
        // and a caption 30 high, the distances are 17, 53, 89 and 125 pixels. A rectangle starts
        // at its top left, so places left of or above the mark also subtract the caption's width
        // or height.
        const double d = mark.radius + kCaptionGap + (ring - 1) * (h + kCaptionGap);
        const QPointF topLefts[] = {
            {c.x() + d, c.y() - h / 2},     {c.x() - d - w, c.y() - h / 2}, {c.x() - w / 2, c.y() - d - h},
            {c.x() - w / 2, c.y() + d},     {c.x() + d, c.y() - d - h},     {c.x() + d, c.y() + d},
            {c.x() - d - w, c.y() - d - h}, {c.x() - d - w, c.y() + d},
        };
        for (const QPointF& topLeft : topLefts)
            places.emplace_back(topLeft, mark.caption);
    }
    return places;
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
    // The route must not be empty, since the result of min_element is dereferenced; draw() has
    // already returned for an empty one. Of two equally near fixes the earlier in the list wins.
    // The reference points into `route`.
    return *std::min_element(route.begin(), route.end(), [fraction](const auto& a, const auto& b) {
        return std::abs(a.fraction - fraction) < std::abs(b.fraction - fraction);
    });
}

} // namespace

// Greedy: the marks are served in order and an earlier caption is never moved for a later one.
// Each candidate is charged the area it shares with the reserved boxes, all dots and the captions
// already placed.
std::vector<QRectF> ZLVIncidentMapPicture::placeCaptions(const std::vector<Mark>& marks, const QRectF& area,
                                                         const std::vector<QRectF>& reserved)
{
    std::vector<QRectF> obstacles = reserved;
    for (const Mark& mark : marks)
        obstacles.push_back(markBounds(mark));
    std::vector<QRectF> placed;
    for (const Mark& mark : marks) {
        QRectF best;
        double bestCover = std::numeric_limits<double>::max();
        for (const QRectF& place : candidatePlaces(mark)) {
            double cover = 0;
            for (const QRectF& obstacle : obstacles)
                cover += overlapArea(place, obstacle);
            // Outside the picture counts as covering: a cut caption cannot be read.
            cover += place.width() * place.height() - overlapArea(place, area);
            // A strict comparison keeps the earlier candidate on a tie, so their order is the
            // order of preference. A 100 x 30 caption with 20 pixels past the edge costs 600, so
            // any clear place beats it, and a cost of 0 ends the search.
            if (cover < bestCover) {
                best = place;
                bestCover = cover;
                if (cover == 0)
                    break;
            }
        }
        placed.push_back(best);
        obstacles.push_back(best);
    }
    return placed;
}

double ZLVIncidentMapPicture::roundScaleMetres(double maximumMetres)
{
    // Written as a negation so that NaN is caught too; log10 below never sees zero or a negative
    // value.
    if (!(maximumMetres >= 1.0))
        return 1.0;
    // The power of ten at or below the maximum: 600 gives 100, and of 500, 200 and 100 the first
    // that fits is 500. For 450 it is 200.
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
    QFont font = ZLVFonts::documentFont(12);
    // A size in pixels replaces the one in points, so text keeps its proportion to the picture
    // whatever resolution the device has.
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
        // Both ends count, so a fix right at the start or end of the range belongs to it. Without
        // a fix inside, the range's path stays empty.
        if (input.route[i].fraction >= input.fromFraction && input.route[i].fraction <= input.toFraction)
            range.push_back(point);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kRouteColour, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(pathOf(whole));
    painter.setPen(QPen(kRangeColour, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(pathOf(range));

    struct Dot {
        double fraction;
        QColor colour;
        double radius;
        const char* caption;
    };
    std::vector<Dot> dots = {{input.fromFraction, kStartColour, 11, "incident.map_start"},
                             {input.toFraction, kEndColour, 11, "incident.map_end"}};
    if (input.peakFraction)
        dots.push_back({*input.peakFraction, kPeakColour, 14, "incident.map_peak"});
    const QFontMetricsF metrics(painter.font());
    std::vector<Mark> marks;
    for (const Dot& dot : dots) {
        // Dots sit on recorded fixes, not between them: with fixes at 0.2, 0.5 and 0.9, a fraction
        // of 0.6 is shown at 0.5.
        const QPointF centre = viewport.map(project(nearestFix(input.route, dot.fraction).position));
        drawDot(painter, centre, dot.colour, dot.radius);
        const QString text = ZLVStrings::text(dot.caption);
        marks.push_back({centre, dot.radius,
                         QSizeF(metrics.horizontalAdvance(text), metrics.height()) + QSizeF(2, 2) * kCaptionPadding});
    }

    // The mean latitude stands for the whole picture, since one bar can show one scale.
    double latitudeSum = 0;
    for (const Fix& fix : input.route)
        latitudeSum += fix.position.latitude;
    const QRectF scaleBar = drawScaleBar(painter, viewport, latitudeSum / static_cast<double>(input.route.size()), size);
    const std::vector<QRectF> captions = placeCaptions(marks, QRectF(QPointF(0, 0), QSizeF(size)), {scaleBar});
    // `marks` was filled from `dots` one for one, and placeCaptions() keeps that order, so an
    // index fits both.
    for (std::size_t i = 0; i < dots.size(); ++i)
        drawCaption(painter, captions[i], ZLVStrings::text(dots[i].caption));
    return image;
}
