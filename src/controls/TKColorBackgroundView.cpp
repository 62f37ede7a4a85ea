/*
 * Paints an optional colour behind a widget's contents.
 */
#include "TKColorBackgroundView.h"

#include <QPaintEvent>
#include <QPainter>

TKColorBackgroundView::TKColorBackgroundView(QWidget* parent)
    : QWidget(parent)
{
}

void TKColorBackgroundView::setBackgroundColor(std::optional<QColor> color)
{
    m_backgroundColor = color;
    update();
}

void TKColorBackgroundView::paintEvent(QPaintEvent* event)
{
    if (m_backgroundColor) {
        QPainter painter(this);
        // Filling the exposed part is enough, as the rest keeps its earlier paint.
        painter.fillRect(event->rect(), *m_backgroundColor);
    }
    QWidget::paintEvent(event);
}
