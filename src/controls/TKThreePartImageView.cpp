/*
 * Draws a horizontal bar from a left cap, a stretchable middle and a right cap. paintEvent()
 * passes the stored pixmaps to the static drawThreePartImage(), which takes its geometry from
 * partRects(), so both can also be used without a widget.
 */
#include "TKThreePartImageView.h"

#include <QPainter>

#include <algorithm>

TKThreePartImageView::TKThreePartImageView(QWidget* parent)
    : QWidget(parent)
{
}

void TKThreePartImageView::setImagesLeft(const QPixmap& left, const QPixmap& middle, const QPixmap& right)
{
    m_leftImage = left;
    m_middleImage = middle;
    m_rightImage = right;
}

std::array<QRectF, 3> TKThreePartImageView::partRects(const QRectF& bounds, qreal leftWidth, qreal rightWidth)
{
    // A bar narrower than its caps shows each cap's share of it rather than overlapping caps.
    const qreal capsWidth = leftWidth + rightWidth;
    // With bounds 30 wide and caps of 20 and 40, shrink is 0.5: the caps become 10 and 20 and the
    // middle gets 0. The second test keeps the division from ever seeing a zero.
    if (capsWidth > bounds.width() && capsWidth > 0) {
        const qreal shrink = bounds.width() / capsWidth;
        leftWidth *= shrink;
        rightWidth *= shrink;
    }
    const qreal middleWidth = std::max<qreal>(0, bounds.width() - leftWidth - rightWidth);
    return {QRectF(bounds.left(), bounds.top(), leftWidth, bounds.height()),
            QRectF(bounds.left() + leftWidth, bounds.top(), middleWidth, bounds.height()),
            QRectF(bounds.right() - rightWidth, bounds.top(), rightWidth, bounds.height())};
}

void TKThreePartImageView::drawThreePartImage(QPainter& painter, const QRectF& bounds, const QPixmap& left,
                                              const QPixmap& middle, const QPixmap& right)
{
    // Pixmap widths are in device pixels, the bounds in logical ones: a 20-pixel cap at ratio 2
    // takes 10. The left image's ratio serves for both caps.
    const qreal ratio = left.isNull() ? 1.0 : left.devicePixelRatio();
    const auto parts = partRects(bounds, left.width() / ratio, right.width() / ratio);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    const QPixmap* images[] = {&left, &middle, &right};
    for (std::size_t part = 0; part < parts.size(); ++part)
        if (!images[part]->isNull() && !parts[part].isEmpty())
            painter.drawPixmap(parts[part], *images[part], images[part]->rect());
}

void TKThreePartImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawThreePartImage(painter, rect(), m_leftImage, m_middleImage, m_rightImage);
}
