/*
 * Paints one slider knob from a named image, or as a rounded button shape when there is none.
 * setImageName() keeps only the name and the pixmap's size; that size decides both sizeHint() and
 * which way paintEvent() draws. The pixmap itself is looked up again at each paint, for the pixel
 * ratio of the moment.
 */
#include "TKRangeSliderKnob.h"

#include "controls/ZLVStrings.h"

#include <QPainter>

namespace {

constexpr QSize kShapeSize(14, 20);
constexpr qreal kDisabledOpacity = 0.45;

} // namespace

TKRangeSliderKnob::TKRangeSliderKnob(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TKRangeSliderKnob::setImageName(const QString& name)
{
    m_imageName = name;
    m_imageSize = ZLVStrings::pixmap(name).size();
    updateGeometry();
    update();
}

QSize TKRangeSliderKnob::sizeHint() const
{
    return hasImage() ? m_imageSize : kShapeSize;
}

void TKRangeSliderKnob::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    const QPixmap image = hasImage() ? ZLVStrings::pixmap(m_imageName, devicePixelRatioF()) : QPixmap();
    if (image.isNull())
        paintShape(painter);
    else
        painter.drawPixmap(rect(), image);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void TKRangeSliderKnob::paintShape(QPainter& painter) const
{
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(palette().color(QPalette::Button));
    // The half-pixel inset centres the one-pixel outline on whole pixels, so no side is cut off at
    // the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}
