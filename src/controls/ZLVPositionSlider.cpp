#include "ZLVPositionSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTickLength = 4;
// Ticks stand this far off the groove's middle, clear of the groove itself.
constexpr int kTickGap = 3;
const QColor kTickColour(255, 170, 40);
// The marked range: a pale, slightly see-through blue that stands out on the groove's filled and
// empty parts alike, and that nobody takes for a tick.
const QColor kBandColour(200, 225, 255, 210);
// Half the band's height around the groove's middle: a little taller than the groove, and the
// ticks are drawn after it.
constexpr int kBandHalfHeight = 3;

} // namespace

ZLVPositionSlider::ZLVPositionSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    // A seek per mouse move would hold the players back for the whole drag; one seek on release.
    setTracking(false);
}

void ZLVPositionSlider::showPosition(int value)
{
    if (isSliderDown())
        return;
    const QSignalBlocker blocker(this);
    setValue(value);
}

QRect ZLVPositionSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect ZLVPositionSlider::grooveRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

int ZLVPositionSlider::valueAt(const QPoint& point) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = grooveRect();
    const int handleWidth = handleRect().width();
    // The knob's centre travels from half a knob inside the groove's left end to its right end.
    const int travel = groove.width() - handleWidth;
    const int x = point.x() - groove.x() - handleWidth / 2;
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x, std::max(travel, 0), option.upsideDown);
}

void ZLVPositionSlider::mousePressEvent(QMouseEvent* event)
{
    // The base slider pages towards a press beside the knob; here the knob comes to the press
    // first, so the press catches the knob and the user can drag on or let go there.
    if (event->button() == Qt::LeftButton && !handleRect().contains(event->position().toPoint()))
        setSliderPosition(valueAt(event->position().toPoint()));
    QSlider::mousePressEvent(event);
}

void ZLVPositionSlider::setMarkers(std::vector<double> fractions)
{
    for (double& fraction : fractions)
        fraction = std::clamp(fraction, 0.0, 1.0);
    m_markers = std::move(fractions);
    update();
}

int ZLVPositionSlider::xOfFraction(double fraction) const
{
    // The same travel as valueAt(): a tick sits where the knob's centre stands at its marker.
    const QRect groove = grooveRect();
    const int handleWidth = handleRect().width();
    const int travel = std::max(groove.width() - handleWidth, 0);
    return groove.x() + handleWidth / 2 + static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * travel));
}

void ZLVPositionSlider::setBand(std::optional<Band> band)
{
    if (band) {
        band->from = std::clamp(band->from, 0.0, 1.0);
        band->to = std::clamp(band->to, band->from, 1.0);
    }
    m_band = band;
    update();
}

void ZLVPositionSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    if (m_markers.empty() && !m_band)
        return;
    QPainter painter(this);
    // The knob stays whole: no band or tick is drawn over it.
    painter.setClipRegion(QRegion(rect()).subtracted(handleRect()));
    paintBand(painter);
    paintMarkers(painter);
}

void ZLVPositionSlider::paintBand(QPainter& painter) const
{
    if (!m_band)
        return;
    const int middle = grooveRect().center().y();
    const int left = xOfFraction(m_band->from);
    // A range of one spot still shows as a thin line.
    const int right = std::max(xOfFraction(m_band->to), left + 1);
    painter.fillRect(QRect(QPoint(left, middle - kBandHalfHeight), QPoint(right, middle + kBandHalfHeight)), kBandColour);
}

void ZLVPositionSlider::paintMarkers(QPainter& painter) const
{
    painter.setPen(QPen(kTickColour, 2));
    const QRect groove = grooveRect();
    const int grooveMiddle = groove.center().y();
    const int top = std::max(0, grooveMiddle - kTickLength - kTickGap);
    const int bottom = std::min(height() - 1, grooveMiddle + kTickLength + kTickGap);
    for (const double fraction : m_markers) {
        const int x = xOfFraction(fraction);
        painter.drawLine(x, top, x, top + kTickLength - 1);
        painter.drawLine(x, bottom - kTickLength + 1, x, bottom);
    }
}
