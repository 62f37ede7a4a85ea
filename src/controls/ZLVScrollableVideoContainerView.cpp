/*
 * Keeps a rectangle in the widget's own coordinates, larger than its bounds, in step with its
 * size.
 */
#include "ZLVScrollableVideoContainerView.h"

ZLVScrollableVideoContainerView::ZLVScrollableVideoContainerView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    updateTrackingAreas();
}

void ZLVScrollableVideoContainerView::updateTrackingAreas()
{
    // A 640 by 360 widget gives 648 by 368 from (-4, -4).
    m_mouseTrackingArea = rect().adjusted(-kTrackingMargin, -kTrackingMargin, kTrackingMargin, kTrackingMargin);
}

void ZLVScrollableVideoContainerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateTrackingAreas();
}
