#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

// The scale under the eco-drive range slider: 22 tick marks spread over the slider's width plus
// 32, starting 8 from the left; the first, the eleventh and the last are long. Ticks past the right
// edge are cut off. Paint only.
class EcoSliderAxisView : public QWidget {
    Q_OBJECT
    // Filled behind the ticks; none while invalid or transparent (the default).
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    // The ticks' colour; the palette's window text while invalid (the default).
    Q_PROPERTY(QColor tickColor READ tickColor WRITE setTickColor)
public:
    static constexpr int kTickCount = 22;

    explicit EcoSliderAxisView(QWidget* parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor tickColor() const { return m_tickColor; }
    void setTickColor(const QColor& color);

    // Tick index (0 to kTickCount - 1) in a view of the given width.
    static QRectF tickRect(int index, int viewWidth);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor;
    QColor m_tickColor;
};
