/*
 * Draws each overlay into a small transparent image and turns it into a patch with a position in
 * the frame. Sizes are given for a frame 1080 high and scaled by one unit, so the overlays take
 * the same share of other heights. The bottom overlays are placed from the lower edge upwards,
 * each moving the limit for the next. The last values and their patches are kept under a lock, and
 * a new drawing is made only when the values differ.
 */
#include "ZLVRenderOverlay.h"

#include "library/ZLVWebMercator.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kPlate(0, 0, 0, 150);
const QColor kText(255, 255, 255);
const QColor kRoute(255, 255, 255, 200);
const QColor kCar(230, 50, 40);
constexpr double kMetresPerMile = 1609.344;
// A G-force meter's circle reaches this many g.
constexpr double kMeterRange = 1.0;

// Small frames would scale the text away, so 8 pixels is the least size; Qt also needs a pixel
// size above zero.
QFont fontOf(double pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(8, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// Sides are rounded down to even numbers, at least 2. The fill is needed because a new QImage
// holds undefined pixels.
QImage blank(int width, int height)
{
    QImage image(std::max(2, width / 2 * 2), std::max(2, height / 2 * 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void plate(QPainter& painter, const QRectF& area, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPlate);
    painter.drawRoundedRect(area, radius, radius);
}

} // namespace

// The settings and geometry are copied, but the readout is held by reference and must outlive this
// object. A canvas 720 high gives a unit of about 0.67.
ZLVRenderOverlay::ZLVRenderOverlay(const ZLVRenderSettings& settings, const ZLVRenderGeometry& geometry,
                                   const ZLVRenderReadout& readout)
    : m_settings(settings), m_geometry(geometry), m_readout(readout), m_unit(geometry.canvas.height / 1080.0)
{
}

QString ZLVRenderOverlay::speedText(const ZLVRenderReadout::Values& values)
{
    return values.speed ? QString::fromStdString(values.speed->text()) : QStringLiteral("- Km/h");
}

QString ZLVRenderOverlay::distanceText(const ZLVRenderReadout::Values& values)
{
    // The distance follows the unit of the speed reading; without a reading it is given in
    // kilometres. So 1609.344 metres read as "1.00 mi" beside a speed in miles and as "1.61 km"
    // otherwise.
    const bool miles = values.speed && values.speed->unit == ZLVSpeedUnit::MilesPerHour;
    const double amount = values.distanceMetres / (miles ? kMetresPerMile : 1000.0);
    return QString::number(amount, 'f', 2) + (miles ? QStringLiteral(" mi") : QStringLiteral(" km"));
}

ZLVOverlayPatches ZLVRenderOverlay::patchesFor(const ZLVRenderReadout::Values& values)
{
    // Held through the drawing as well, so that threads sharing this object cannot mix one call's
    // values with another's patches.
    const std::lock_guard<std::mutex> hold(m_lock);
    if (m_lastValues && *m_lastValues == values)
        return m_lastPatches;
    auto patches = std::make_shared<std::vector<ZLVOverlayPatch>>();
    const int margin = static_cast<int>(std::lround(40 * m_unit));
    const int width = m_geometry.canvas.width;
    const int height = m_geometry.canvas.height;
    // Needs the finished image, since on the right the left edge depends on the image's width.
    const auto placeX = [&](const QImage& image) {
        return m_geometry.overlaysOnRight ? width - margin - image.width() : margin;
    };
    if (m_settings.shows(ZLVOverlay::Time)) {
        const QImage clock = clockPicture(values);
        patches->push_back(patchOf(clock, placeX(clock), margin));
    }
    // The lowest free line. With just the meter and the map on a 1080 frame it starts at 1040, the
    // panel's top is 858, and after a gap of 20 the map ends at 838 and starts at 538. Without a
    // panel the map moves down to the margin.
    int bottom = height - margin;
    const QImage panel = panelPicture(values);
    if (!panel.isNull()) {
        bottom -= panel.height();
        patches->push_back(patchOf(panel, placeX(panel), bottom));
        bottom -= margin / 2;
    }
    if (m_settings.shows(ZLVOverlay::Map) && !m_readout.route().empty()) {
        const QImage map = mapPicture(values);
        // On a low frame the panel may leave less room than the map needs; its top then stops at
        // the frame's edge and the two can overlap.
        patches->push_back(patchOf(map, placeX(map), std::max(0, bottom - map.height())));
    }
    m_lastValues = values;
    // Callers share the vector through the pointer. A later change of values makes a new vector,
    // so patches already handed out stay as they were.
    m_lastPatches = std::move(patches);
    return m_lastPatches;
}

// Rounds the position down to even numbers, matching the even sides that blank gives. The pixels
// are packed row after row without gaps, still premultiplied, so pixel (column, row) is at row *
// width + column.
ZLVOverlayPatch ZLVRenderOverlay::patchOf(const QImage& image, int x, int y) const
{
    ZLVOverlayPatch patch{x / 2 * 2, y / 2 * 2, image.width(), image.height(), {}};
    patch.argb.resize(std::size_t(image.width()) * image.height());
    for (int row = 0; row < image.height(); ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
        std::copy(line, line + image.width(), patch.argb.begin() + std::ptrdiff_t(row) * image.width());
    }
    return patch;
}

// The reverse of patchOf for the pixels; the patch's position in the frame is not kept. The format
// must be the one blank uses, or the colours would be read wrongly.
QImage ZLVRenderOverlay::imageOf(const ZLVOverlayPatch& patch)
{
    QImage image(patch.width, patch.height, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < patch.height; ++row)
        std::copy_n(patch.argb.begin() + std::ptrdiff_t(row) * patch.width, patch.width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(row)));
    return image;
}

QImage ZLVRenderOverlay::clockPicture(const ZLVRenderReadout::Values& values) const
{
    const QFont font = fontOf(36 * m_unit, true);
    const QString text = QString::fromStdString(values.clockText);
    const QFontMetrics metrics(font);
    const int padding = static_cast<int>(std::lround(12 * m_unit));
    // The plate follows the text's measured width, with the padding on both sides, but only half
    // of it above and half below.
    QImage image = blank(metrics.horizontalAdvance(text) + 2 * padding, metrics.height() + padding);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    plate(painter, image.rect(), 8 * m_unit);
    painter.setFont(font);
    painter.setPen(kText);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

QImage ZLVRenderOverlay::panelPicture(const ZLVRenderReadout::Values& values) const
{
    const bool speed = m_settings.shows(ZLVOverlay::Speed);
    const bool distance = m_settings.shows(ZLVOverlay::Distance);
    const bool meter = m_settings.shows(ZLVOverlay::GForce);
    if (!speed && !distance && !meter)
        return {};
    const QFont large = fontOf(64 * m_unit, true);
    const QFont small = fontOf(30 * m_unit, false);
    const int padding = static_cast<int>(std::lround(16 * m_unit));
    const int meterSize = meter ? static_cast<int>(std::lround(150 * m_unit)) : 0;
    // Measured from a fixed sample text, so the panel keeps its width while the speed's digits
    // change. The distance line shares that width even when the speed is not shown.
    const int textWidth = (speed || distance) ? QFontMetrics(large).horizontalAdvance(QStringLiteral("888 Km/h")) : 0;
    const int textHeight = (speed ? QFontMetrics(large).height() : 0) + (distance ? QFontMetrics(small).height() : 0);
    // Text and meter together need a third padding between them. The meter alone at 1080 gives 150
    // + 2 * 16 = 182 pixels each way.
    QImage image = blank(textWidth + meterSize + padding * (textWidth && meterSize ? 3 : 2),
                         std::max(textHeight, meterSize) + 2 * padding);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    plate(painter, image.rect(), 12 * m_unit);
    painter.setPen(kText);
    int y = padding;
    if (speed) {
        painter.setFont(large);
        const int lineHeight = QFontMetrics(large).height();
        painter.drawText(QRect(padding, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, speedText(values));
        y += lineHeight;
    }
    if (distance) {
        painter.setFont(small);
        painter.drawText(QRect(padding, y, textWidth, QFontMetrics(small).height()), Qt::AlignLeft | Qt::AlignVCenter,
                         distanceText(values));
    }
    if (meter) {
        // Sideways (x) to the right, along the car (y) upwards; a dot where the force points.
        const QRectF circle(image.width() - padding - meterSize, (image.height() - meterSize) / 2.0, meterSize, meterSize);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kText, std::max(1.0, 2 * m_unit)));
        painter.drawEllipse(circle);
        // The inner ring has half the outer radius, so it marks half of kMeterRange.
        painter.drawEllipse(circle.center(), meterSize / 4.0, meterSize / 4.0);
        painter.drawLine(QPointF(circle.left(), circle.center().y()), QPointF(circle.right(), circle.center().y()));
        painter.drawLine(QPointF(circle.center().x(), circle.top()), QPointF(circle.center().x(), circle.bottom()));
        // Without a reading the empty dial is still drawn, which keeps the panel's size the same
        // from frame to frame.
        if (values.gForce) {
            const double radius = meterSize / 2.0;
            // Forces beyond the range stay at its limit instead of leaving the dial. At 1080 the
            // radius is 75, so 0.5 g moves the dot 37.5 pixels and 1.4 g moves it 75. Each axis is
            // limited by itself.
            const double dx = std::clamp(values.gForce->x / kMeterRange, -1.0, 1.0) * radius;
            const double dy = std::clamp(values.gForce->y / kMeterRange, -1.0, 1.0) * radius;
            painter.setPen(Qt::NoPen);
            painter.setBrush(kCar);
            // Picture y grows downwards, so dy is negated to make a positive force point up.
            painter.drawEllipse(circle.center() + QPointF(dx, -dy), 9 * m_unit, 9 * m_unit);
        }
    }
    return image;
}

QImage ZLVRenderOverlay::mapPicture(const ZLVRenderReadout::Values& values) const
{
    const int side = static_cast<int>(std::lround(300 * m_unit));
    QImage image = blank(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    plate(painter, image.rect(), 12 * m_unit);
    // The whole route is projected, not just the part driven so far, so the map's scale and
    // position stay the same throughout the render.
    std::vector<ZLVWebMercator::Point> projected;
    for (const ZLVGeoPosition& position : m_readout.route())
        projected.push_back(ZLVWebMercator::project(position));
    // The fit is worked out from all projected points, so it has to follow the loop; the last
    // argument keeps the line off the plate's edge.
    const ZLVWebMercator fit(projected, side, side, 24 * m_unit);
    QPainterPath path;
    for (std::size_t index = 0; index < projected.size(); ++index) {
        const ZLVWebMercator::Point point = fit.toPicture(projected[index]);
        if (index == 0)
            path.moveTo(point.x, point.y);
        else
            path.lineTo(point.x, point.y);
    }
    painter.setPen(QPen(kRoute, std::max(1.0, 4 * m_unit), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // Drawn after the route so that the dot lies on top of it. A moment without a position still
    // shows the route.
    if (values.position) {
        const ZLVWebMercator::Point car = fit.toPicture(ZLVWebMercator::project(*values.position));
        painter.setPen(QPen(Qt::white, std::max(1.0, 3 * m_unit)));
        painter.setBrush(kCar);
        painter.drawEllipse(QPointF(car.x, car.y), 11 * m_unit, 11 * m_unit);
    }
    return image;
}
