#include "ZLVPositionSlider.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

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

int ZLVPositionSlider::valueAt(const QPoint& point) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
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
