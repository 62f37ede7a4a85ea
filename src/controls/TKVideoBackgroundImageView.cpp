/*
 * Paints a nine-part frame that grows with the widget and a logo centred over it.
 * setBackgroundNineImageName() fills m_parts, and paintEvent() derives the whole layout from the
 * sizes of two opposite corners, then draws the logo last so that it lies on top.
 */
#include "TKVideoBackgroundImageView.h"

#include "controls/ZLVStrings.h"

#include <QPainter>

namespace {

// Indexed by the Part enum of the class, so both lists must keep the same order.
constexpr const char* kPartSuffixes[] = {
    "_top_left_corner", "_top_right_corner", "_bottom_left_corner", "_bottom_right_corner",
    "_left_edge_fill", "_right_edge_fill", "_top_edge_fill", "_bottom_edge_fill", "_center_fill",
};

} // namespace

TKVideoBackgroundImageView::TKVideoBackgroundImageView(QWidget* parent)
    : QWidget(parent)
{
}

void TKVideoBackgroundImageView::setBackgroundNineImageName(const QString& name)
{
    for (int part = 0; part < PartCount; ++part)
        m_parts[part] = ZLVStrings::pixmap(name + QLatin1String(kPartSuffixes[part]));
    update();
}

void TKVideoBackgroundImageView::setLogoImage(const QPixmap& logo)
{
    m_centerLogoImage = logo;
    update();
}

// A logo larger than the view gets a negative origin and is cropped evenly: 140 wide in a view of
// 100 starts at -20.
QRect TKVideoBackgroundImageView::logoRect(QSize viewSize, QSize logoSize)
{
    return QRect((viewSize.width() - logoSize.width()) / 2, (viewSize.height() - logoSize.height()) / 2,
                 logoSize.width(), logoSize.height());
}

void TKVideoBackgroundImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    // These two corners set the frame's thickness on all four sides; the top-right and bottom-left
    // images do not affect the layout.
    const QSize tl = m_parts[TopLeft].size();
    const QSize br = m_parts[BottomRight].size();
    const int left = tl.width();
    const int top = tl.height();
    const int right = br.width();
    const int bottom = br.height();
    const QRect inner = all.adjusted(left, top, -right, -bottom);

    // Corners at their own size, edges and centre stretched over what remains.
    painter.drawPixmap(inner, m_parts[Center]);
    painter.drawPixmap(QRect(0, top, left, inner.height()), m_parts[LeftEdge]);
    // QRect::right() is the last column inside, hence the + 1. In a width of 200 with left 10 and
    // right 20, inner covers 10 to 179 and this edge starts at 180.
    painter.drawPixmap(QRect(inner.right() + 1, top, right, inner.height()), m_parts[RightEdge]);
    painter.drawPixmap(QRect(left, 0, inner.width(), top), m_parts[TopEdge]);
    painter.drawPixmap(QRect(left, inner.bottom() + 1, inner.width(), bottom), m_parts[BottomEdge]);
    painter.drawPixmap(QPoint(0, 0), m_parts[TopLeft]);
    painter.drawPixmap(QPoint(inner.right() + 1, 0), m_parts[TopRight]);
    painter.drawPixmap(QPoint(0, inner.bottom() + 1), m_parts[BottomLeft]);
    painter.drawPixmap(QPoint(inner.right() + 1, inner.bottom() + 1), m_parts[BottomRight]);

    if (!m_centerLogoImage.isNull())
        painter.drawPixmap(logoRect(size(), m_centerLogoImage.size()), m_centerLogoImage);
}
