/*
 * Draws a row of tick marks whose positions follow from the widget's width alone. Painting asks
 * tickRect for each mark, while the colour setters store a value and schedule a repaint, so the
 * two colours are the only state kept here.
 */
#include "EcoSliderAxisView.h"

#include <QPainter>

#include <algorithm>
#include <iterator>

namespace {

constexpr qreal kFirstTickX = 8;
constexpr qreal kSpreadBeyondWidth = 32;
constexpr int kLongTicks[] = {0, 10, EcoSliderAxisView::kTickCount - 1};
constexpr QRectF kLongTick(0, 3, 1, 8);
constexpr QRectF kShortTick(0, 5, 1, 5);
constexpr int kPreferredWidth = 200;

bool isLongTick(int index)
{
    return std::find(std::begin(kLongTicks), std::end(kLongTicks), index) != std::end(kLongTicks);
}

} // namespace

EcoSliderAxisView::EcoSliderAxisView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EcoSliderAxisView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void EcoSliderAxisView::setTickColor(const QColor& color)
{
    m_tickColor = color;
    update();
}

QRectF EcoSliderAxisView::tickRect(int index, int viewWidth)
{
    // The qreal spread keeps this division fractional: at width 200 the step is 232 / 22, about
    // 10.5, so tick 18 starts near 197.8 and tick 19 already lies past the edge.
    const qreal step = (viewWidth + kSpreadBeyondWidth) / kTickCount;
    return (isLongTick(index) ? kLongTick : kShortTick).translated(kFirstTickX + index * step, 0);
}

QSize EcoSliderAxisView::sizeHint() const
{
    // The long tick ends at 3 + 8 = 11, which makes the hint 12 high.
    return QSize(kPreferredWidth, int(kLongTick.bottom()) + 1);
}

void EcoSliderAxisView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_backgroundColor.isValid())
        painter.fillRect(rect(), m_backgroundColor);
    const QColor ticks = m_tickColor.isValid() ? m_tickColor : palette().color(QPalette::WindowText);
    for (int index = 0; index < kTickCount; ++index)
        painter.fillRect(tickRect(index, width()), ticks);
}
