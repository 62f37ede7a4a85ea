#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class TKRangeSliderKnob;

// A horizontal slider with two knobs that choose a range of integers, low <= high.
//
// The low knob stands left of its value's point on the track and the high knob right of its own,
// so the two never hide each other, not even at equal values. The track between them is filled.
// A knob follows the mouse while dragged; a click on the track moves the nearer knob there. The
// knobs are the slider's two tab stops (Tab and Shift+Tab go from one to the other); on a focused
// knob Left and Right move it by one, PageDown and PageUp by ten, Home and End as far as it can go.
// A knob never passes the other. Only such moves of the user reach valuesChanged().
class TKRangeSlider : public QWidget {
    Q_OBJECT
public:
    enum Knob { LowKnob, HighKnob };
    Q_ENUM(Knob)

    explicit TKRangeSlider(QWidget* parent = nullptr);

    // A maximum below the minimum becomes the minimum; the values are clamped into the new range.
    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // Clamped into the range, the smaller one taken as low. Never emits valuesChanged.
    void setValues(int low, int high);
    int low() const { return m_values[LowKnob]; }
    int high() const { return m_values[HighKnob]; }

    // The images by name: the knobs at their own size, the fill stretched between the knobs.
    // A missing image is painted as a plain shape instead.
    void setImageNames(const QString& lowKnob, const QString& highKnob, const QString& barFill);

    // The knobs' tool tips and accessible names; both say which limit the knob sets by default.
    void setKnobToolTip(Knob knob, const QString& text);
    void setKnobAccessibleName(Knob knob, const QString& text);

    // The x of a value's point on the track, and where a knob stands now.
    int positionForValue(int value) const;
    QRect knobRect(Knob knob) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user moved a knob; low() and high() already hold the new values.
    void valuesChanged(int low, int high);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int trackLeft() const;
    int trackWidth() const;
    int barHeight() const;
    int valueAt(int x) const;
    Knob knobToMoveTo(int value) const;
    Knob focusedKnob() const;
    // Moves a knob for the user, as far as the range and the other knob allow.
    void moveKnob(Knob knob, qint64 value);
    void placeKnobs();

    TKRangeSliderKnob* m_knobs[2];
    QString m_barFillName;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_values[2] = {0, 100};
    std::optional<Knob> m_dragged;
    int m_dragOffset = 0;
};
