#pragma once

#include <QSlider>

#include <vector>

// The play position slider, as desktop players have it: a press on the track takes the knob
// straight to the press and holds it there, and the value changes only when the user lets go
// (or sets it with the keyboard). While the user holds the knob, the position the player reports
// does not move it: showPosition() is left alone until the knob is released.
class ZLVPositionSlider : public QSlider {
    Q_OBJECT
public:
    explicit ZLVPositionSlider(QWidget* parent = nullptr);

    // Shows a position the player reports; never emits valueChanged, and does nothing while the
    // user holds the knob.
    void showPosition(int value);

    // Places worth jumping to, as fractions of the length (0 to 1), drawn as small ticks above
    // and below the groove; an empty list takes them away.
    void setMarkers(std::vector<double> fractions);
    const std::vector<double>& markers() const { return m_markers; }
    // The x coordinate of the knob's centre at that fraction: where its tick is drawn.
    int xOfFraction(double fraction) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect handleRect() const;
    int valueAt(const QPoint& point) const;
    QRect grooveRect() const;

    std::vector<double> m_markers;
};
