/*
 * Turns a button state into three image names and has TKThreePartImageView draw their pixmaps
 * across the frame. The bezel and the highlight share the same naming and drawing helpers and
 * differ only in the look they ask for.
 */
#include "TKImageButtonCell.h"

#include "controls/TKThreePartImageView.h"
#include "controls/ZLVStrings.h"

#include <QPainter>

namespace {

QStringList bezelNames(const QString& look)
{
    QStringList names;
    // The order matters, as drawParts() takes the parts by index. The look "_pressed" gives
    // "bg_bt_info_left_pressed.png" first.
    for (const char* part : {"left", "center", "right"})
        names << QStringLiteral("bg_bt_info_%1%2.png").arg(QLatin1String(part), look);
    return names;
}

} // namespace

QStringList TKImageButtonCell::bezelImageNames() const
{
    return bezelNames(m_on ? QString() : QStringLiteral("_pressed"));
}

QStringList TKImageButtonCell::highlightImageNames()
{
    return bezelNames(QStringLiteral("_pressed"));
}

void TKImageButtonCell::drawBezelWithFrame(QPainter& painter, const QRectF& frame) const
{
    drawParts(painter, frame, bezelImageNames());
}

void TKImageButtonCell::highlight(bool highlighted, QPainter& painter, const QRectF& frame)
{
    if (highlighted)
        drawParts(painter, frame, highlightImageNames());
}

void TKImageButtonCell::drawParts(QPainter& painter, const QRectF& frame, const QStringList& names)
{
    // Pixmaps are requested for the target's pixel ratio; a painter that is not active has no
    // device, and 1.0 is used.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    TKThreePartImageView::drawThreePartImage(painter, frame, ZLVStrings::pixmap(names.at(0), ratio),
                                             ZLVStrings::pixmap(names.at(1), ratio),
                                             ZLVStrings::pixmap(names.at(2), ratio));
}
