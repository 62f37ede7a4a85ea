#pragma once

#include <QSlider>

#include <optional>
#include <vector>

class QPainter;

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

    // A part of the length marked for export, as fractions (from below to), drawn as a band along
    // the groove under the knob and the ticks; nothing takes the band away.
    struct Band {
        double from = 0;
        double to = 1;
        bool operator==(const Band& other) const { return from == other.from && to == other.to; }
    };
    void setBand(std::optional<Band> band);
    const std::optional<Band>& band() const { return m_band; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect handleRect() const;
    int valueAt(const QPoint& point) const;
    QRect grooveRect() const;
    void paintBand(QPainter& painter) const;
    void paintMarkers(QPainter& painter) const;

    std::vector<double> m_markers;
    std::optional<Band> m_band;
};
