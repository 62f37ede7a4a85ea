#pragma once

#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <array>

class QPainter;

// A bar stretched from three images across its width: the left and right caps at their own width,
// the middle stretched over the rest, each over the full height. It can hold child controls.
class TKThreePartImageView : public QWidget {
    Q_OBJECT
public:
    explicit TKThreePartImageView(QWidget* parent = nullptr);

    // The images are set before the bar is first drawn: changing them later does not redraw it.
    void setImagesLeft(const QPixmap& left, const QPixmap& middle, const QPixmap& right);
    const QPixmap& leftImage() const { return m_leftImage; }
    const QPixmap& middleImage() const { return m_middleImage; }
    const QPixmap& rightImage() const { return m_rightImage; }

    // Left cap, middle and right cap across `bounds`; caps wider than half the bounds share them.
    static std::array<QRectF, 3> partRects(const QRectF& bounds, qreal leftWidth, qreal rightWidth);
    // Draws the three images across `bounds` over what is already there.
    static void drawThreePartImage(QPainter& painter, const QRectF& bounds, const QPixmap& left,
                                   const QPixmap& middle, const QPixmap& right);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_leftImage;
    QPixmap m_middleImage;
    QPixmap m_rightImage;
};
