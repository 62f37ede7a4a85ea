/*
 * Fills just the rectangle being repainted, after the base frame has painted, so the opaque colour
 * ends on top.
 */
#include "CustomBackgroundBox.h"

#include <QPaintEvent>
#include <QPainter>

CustomBackgroundBox::CustomBackgroundBox(QWidget* parent)
    : QFrame(parent)
{
}

void CustomBackgroundBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(event->rect(), fillColor());
}
