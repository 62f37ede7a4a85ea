#include "PMDockProgressPainter.h"

#include <QPainter>

#include <cmath>

namespace {

// How far the barber pole moves per second, and the period of its stripes.
constexpr double kBarberSpeed = 48.0;
constexpr double kBarberPeriod = 32.0;
double s_barberOffset = 32.0;

constexpr double kRectangleOpacity = 0.78;

// The plain bar, layer by layer from its bottom edge: a light body, a darker band through the
// middle and a shaded top line, in done and rest colours.
struct BarLayer {
    int bottom;
    int height;
    QRgb done;
    QRgb rest;
};

constexpr BarLayer kBarLayers[] = {
    {0, 11, qRgb(129, 204, 255), qRgb(241, 241, 241)},
    {3, 6, qRgb(105, 183, 255), qRgb(228, 228, 228)},
    {4, 4, qRgb(94, 171, 254), qRgb(210, 210, 210)},
    {5, 2, qRgb(76, 148, 229), qRgb(200, 200, 200)},
    {11, 1, qRgb(94, 147, 213), qRgb(200, 210, 210)},
    {12, 1, qRgb(59, 120, 185), qRgb(160, 160, 160)},
};

// The canvas counts rows from its bottom edge; the painter from its top.
QRectF fromBottom(qreal x, qreal bottom, qreal width, qreal height)
{
    return {x, PMDockProgressPainter::kCanvasSize - bottom - height, width, height};
}

QPointF imageOriginFromBottom(qreal x, qreal bottom, const QPixmap& image)
{
    return fromBottom(x, bottom, image.width(), image.height()).topLeft();
}

// A pole of slanted stripes one period wider than the canvas, so that it can slide by up to a
// period and still cover the row; stands in when the application has no barber image.
QPixmap plainBarberPole()
{
    constexpr int kStripe = static_cast<int>(kBarberPeriod / 2);
    constexpr int kHeight = 11;
    QPixmap pole(PMDockProgressPainter::kCanvasSize + static_cast<int>(kBarberPeriod), kHeight);
    pole.fill(QColor(kBarLayers[0].rest));
    QPainter painter(&pole);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kBarLayers[0].done));
    for (int x = -kHeight; x < pole.width(); x += static_cast<int>(kBarberPeriod)) {
        const QPointF stripe[] = {{x + 0.0, kHeight + 0.0}, {x + kStripe + 0.0, kHeight + 0.0},
                                  {x + kStripe + kHeight + 0.0, 0.0}, {x + kHeight + 0.0, 0.0}};
        painter.drawPolygon(stripe, 4);
    }
    return pole;
}

} // namespace

PMDockProgressPainter::PMDockProgressPainter(Images images)
    : m_images(std::move(images))
{
    if (m_images.barber.isNull())
        m_images.barber = plainBarberPole();
}

double PMDockProgressPainter::barberOffset()
{
    return s_barberOffset;
}

void PMDockProgressPainter::setBarberOffset(double offset)
{
    s_barberOffset = offset;
}

float PMDockProgressPainter::doneWidth(const Bar& bar)
{
    return static_cast<float>(bar.value) * kCanvasSize / static_cast<float>(bar.maxValue - bar.minValue);
}

bool PMDockProgressPainter::paint(QImage& icon, const std::vector<Bar>& bars, double secondsSinceLastSpin) const
{
    QPainter painter(&icon);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const qreal scale = static_cast<qreal>(icon.width()) / kCanvasSize;
    painter.scale(scale, static_cast<qreal>(icon.height()) / kCanvasSize);
    bool spinning = false;
    int rowBottom = 0;
    for (const Bar& bar : bars) {
        if (bar.indeterminate) {
            paintBarber(painter, rowBottom, secondsSinceLastSpin);
            spinning = true;
        } else {
            paintDeterminate(painter, bar, rowBottom);
        }
        rowBottom += kRowHeight;
    }
    return spinning;
}

void PMDockProgressPainter::paintDeterminate(QPainter& painter, const Bar& bar, int rowBottom) const
{
    // A value outside the range still draws inside the row.
    const qreal done = qBound<qreal>(0.0, doneWidth(bar), kCanvasSize);
    if (!m_images.blue.isNull() && !m_images.grey.isNull()) {
        painter.drawPixmap(imageOriginFromBottom(done - kCanvasSize, rowBottom, m_images.blue), m_images.blue);
        painter.drawPixmap(imageOriginFromBottom(done, rowBottom, m_images.grey), m_images.grey);
        return;
    }
    painter.save();
    painter.setOpacity(kRectangleOpacity);
    for (const BarLayer& layer : kBarLayers) {
        painter.fillRect(fromBottom(0, rowBottom + layer.bottom, done, layer.height), QColor(layer.done));
        painter.fillRect(fromBottom(done, rowBottom + layer.bottom, kCanvasSize - done, layer.height), QColor(layer.rest));
    }
    painter.restore();
}

void PMDockProgressPainter::paintBarber(QPainter& painter, int rowBottom, double secondsSinceLastSpin) const
{
    double wholeSeconds = 0.0;
    const double fraction = std::modf(secondsSinceLastSpin, &wholeSeconds);
    double offset = s_barberOffset - kBarberSpeed * fraction;
    if (offset < 0.0)
        offset += kBarberPeriod;
    s_barberOffset = offset;
    if (!m_images.barber.isNull())
        painter.drawPixmap(imageOriginFromBottom(-offset, rowBottom, m_images.barber), m_images.barber);
}
