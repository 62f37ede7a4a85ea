#pragma once

#include <QTime>
#include <QWidget>

#include <optional>

// A clock face that shows a time of day and lets the user pick one. The dial draws the hour,
// minute and second hands; the half of the day (the locale's AM or PM text) is written in a strip
// under the dial, because twelve hours of dial cannot tell the two halves apart.
//
// Mouse: a press on the dial takes the hand whose tip is nearest and points it at the press;
// dragging turns it. The minute hand carries the hour past twelve and the hour hand carries the
// half of the day past twelve, as when turning a watch's crown. A click on the AM/PM strip
// switches the half of the day.
// Keyboard: Left/Right one minute back/forward, Down/Up one hour, PageDown/PageUp twelve hours.
// Every change wraps around midnight and keeps the seconds.
class ZLVClockFaceView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QTime time READ time WRITE setTime USER true)
public:
    enum class Hand { Hour, Minute };

    explicit ZLVClockFaceView(QWidget* parent = nullptr);

    QTime time() const { return m_time; }
    // Shows the time without emitting timeChanged; an invalid time is ignored.
    void setTime(const QTime& time);

    // Where the face draws, in the widget's coordinates: the point at a minute mark (0 at twelve
    // o'clock, 15 at three) at a fraction of the dial's radius, the tip of a hand, and the AM/PM strip.
    QPointF facePoint(double minuteMark, double radiusFraction) const;
    QPointF handTip(Hand hand) const;
    QRectF meridiemRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user changed the time with the mouse or the keyboard (never emitted by setTime).
    void timeChanged(const QTime& time);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF dialRect() const;
    QPointF dialCentre() const;
    double dialRadius() const;
    // The minute mark (0 to 60) the point lies at, seen from the centre; none at the very centre.
    std::optional<double> minuteMarkAt(const QPointF& point) const;
    double handMark(Hand hand) const;
    Hand nearestHand(const QPointF& point) const;
    void pointHandAt(Hand hand, const QPointF& point);
    void changeByUser(int seconds);
    void showTime(const QTime& time);
    void paintDial(QPainter& painter) const;
    void paintHands(QPainter& painter) const;
    void paintMeridiem(QPainter& painter) const;

    QTime m_time{0, 0};
    std::optional<Hand> m_draggedHand;
};
