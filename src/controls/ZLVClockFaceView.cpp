/*
 * Draws an analogue clock and turns mouse and key input into changes of m_time, the one state that
 * the hands, the strip and the accessible description are drawn from. Input is first reduced to a
 * signed number of seconds, which changeByUser() applies and announces; setTime() goes straight to
 * showTime() and stays silent. Painting and hit testing share the same geometry functions, so a
 * press is judged against the hands as drawn. Positions on the dial are expressed in minute marks,
 * 60 to a turn, for both hands.
 */
#include "ZLVClockFaceView.h"

#include <QKeyEvent>
#include <QLineF>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerHalfDay = 12 * kSecondsPerHour;
constexpr double kMarksPerTurn = 60.0;
constexpr double kMarksPerHour = 5.0;

// Lengths as fractions of the dial's radius.
constexpr double kHourHandLength = 0.5;
constexpr double kMinuteHandLength = 0.78;
constexpr double kSecondHandLength = 0.86;
constexpr double kNumeralRadius = 0.68;
constexpr double kHourTickStart = 0.84;
constexpr double kMinuteTickStart = 0.91;
constexpr double kTickEnd = 0.97;

constexpr double kMargin = 3.0;        // room for the focus ring
constexpr double kCentreDeadZone = 2.0; // a press this near the centre points nowhere
constexpr int kPreferredDial = 160;
constexpr int kSmallestDial = 100;

// The keys that turn the hands, and by how much.
struct KeyStep {
    int key;
    int seconds;
};
const KeyStep kKeySteps[] = {
    {Qt::Key_Left, -kSecondsPerMinute}, {Qt::Key_Right, kSecondsPerMinute},
    {Qt::Key_Down, -kSecondsPerHour},   {Qt::Key_Up, kSecondsPerHour},
    {Qt::Key_PageDown, -kSecondsPerHalfDay}, {Qt::Key_PageUp, kSecondsPerHalfDay},
};

// The shortest way round from `from` to `to` on a dial of `count` positions, in (-count/2, count/2].
int shortestTurn(int from, int to, int count)
{
    // In C++ the remainder takes the sign of the dividend, so count is added to make it
    // non-negative. From 55 to 5 of 60, -50 becomes 10, a turn of 10 forward; from 5 to 55 the 50
    // exceeds 30 and becomes -10. Exactly half a turn goes forward.
    int turn = ((to - from) % count + count) % count;
    if (turn > count / 2)
        turn -= count;
    return turn;
}

// The dial's area ends where this strip begins, so the size hints, dialRect() and meridiemRect()
// must all use the same height.
int stripHeight(const QFontMetrics& metrics)
{
    return metrics.height() + 6;
}

} // namespace

ZLVClockFaceView::ZLVClockFaceView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    showTime(m_time);
}

void ZLVClockFaceView::setTime(const QTime& time)
{
    if (time.isValid())
        showTime(time);
}

void ZLVClockFaceView::showTime(const QTime& time)
{
    m_time = time;
    // A screen reader reads the time the hands show.
    setAccessibleDescription(m_time.toString(QStringLiteral("HH:mm:ss")));
    update();
}

void ZLVClockFaceView::changeByUser(int seconds)
{
    // QTime::addSecs() wraps at midnight: 23:30 plus 3600 seconds is 00:30. A step of 0, common
    // while a drag stays on one mark, ends at the test below without a signal.
    const QTime changed = m_time.addSecs(seconds);
    if (changed == m_time)
        return;
    showTime(changed);
    emit timeChanged(m_time);
}

QSize ZLVClockFaceView::sizeHint() const
{
    return QSize(kPreferredDial, kPreferredDial + stripHeight(fontMetrics()));
}

QSize ZLVClockFaceView::minimumSizeHint() const
{
    return QSize(kSmallestDial, kSmallestDial + stripHeight(fontMetrics()));
}

QRectF ZLVClockFaceView::meridiemRect() const
{
    const QFontMetrics metrics = fontMetrics();
    const QLocale locale = this->locale();
    // Measuring both texts keeps the strip's width the same when the half of the day changes.
    const int textWidth = std::max(metrics.horizontalAdvance(locale.amText()), metrics.horizontalAdvance(locale.pmText()));
    const double width = std::min<double>(textWidth + 16, this->width());
    const double height = stripHeight(metrics);
    return QRectF((this->width() - width) / 2.0, this->height() - height, width, height);
}

QRectF ZLVClockFaceView::dialRect() const
{
    const QRectF area(0, 0, width(), height() - stripHeight(fontMetrics()));
    // At the preferred size the area is 160 by 160 and the side 154. The lower bound of 0 keeps a
    // very small widget from getting a dial of negative size.
    const double side = std::max(0.0, std::min(area.width(), area.height()) - 2 * kMargin);
    return QRectF(area.center().x() - side / 2.0, area.center().y() - side / 2.0, side, side);
}

QPointF ZLVClockFaceView::dialCentre() const
{
    return dialRect().center();
}

double ZLVClockFaceView::dialRadius() const
{
    return dialRect().width() / 2.0;
}

QPointF ZLVClockFaceView::facePoint(double minuteMark, double radiusFraction) const
{
    // Sine for x and minus cosine for y put mark 0 straight up and run clockwise: mark 15 gives a
    // quarter turn, which is the full length to the right and none down.
    const double angle = minuteMark / kMarksPerTurn * 2.0 * kPi;
    const double length = dialRadius() * radiusFraction;
    return dialCentre() + QPointF(std::sin(angle) * length, -std::cos(angle) * length);
}

std::optional<double> ZLVClockFaceView::minuteMarkAt(const QPointF& point) const
{
    const QPointF offset = point - dialCentre();
    if (std::hypot(offset.x(), offset.y()) < kCentreDeadZone)
        return std::nullopt;
    // Clockwise from twelve o'clock; the widget's y axis points down.
    const double mark = std::atan2(offset.x(), -offset.y()) / (2.0 * kPi) * kMarksPerTurn;
    // atan2 gives -pi to pi, so the left half of the dial comes out negative: nine o'clock yields
    // -15 and is returned as 45.
    return mark < 0 ? mark + kMarksPerTurn : mark;
}

// At 15:30 the hour hand stands at (3 + 0.5) * 5 = 17.5 and the minute hand at 30.
double ZLVClockFaceView::handMark(Hand hand) const
{
    // The hour hand creeps on with the minutes; the minute hand stands on its minute, so that
    // pointing at a mark picks that very minute.
    if (hand == Hand::Hour)
        return (m_time.hour() % 12 + m_time.minute() / 60.0) * kMarksPerHour;
    return m_time.minute();
}

QPointF ZLVClockFaceView::handTip(Hand hand) const
{
    return facePoint(handMark(hand), hand == Hand::Hour ? kHourHandLength : kMinuteHandLength);
}

ZLVClockFaceView::Hand ZLVClockFaceView::nearestHand(const QPointF& point) const
{
    // Distances go to the tips, so the hands can be told apart even when they overlap: at 12:00 a
    // press at 0.6 of the radius towards twelve is 0.1 from the hour tip and 0.18 from the minute
    // tip. A tie takes the minute hand.
    const double toHour = QLineF(point, handTip(Hand::Hour)).length();
    const double toMinute = QLineF(point, handTip(Hand::Minute)).length();
    return toHour < toMinute ? Hand::Hour : Hand::Minute;
}

void ZLVClockFaceView::pointHandAt(Hand hand, const QPointF& point)
{
    const std::optional<double> mark = minuteMarkAt(point);
    if (!mark)
        return;
    if (hand == Hand::Minute) {
        // A mark of 59.5 or more rounds to 60, which the remainder turns into 0. Taking the
        // shortest turn is what carries the hour: at 10:58, pointing at mark 2 means 4 minutes
        // forward, to 11:02, not 56 back.
        const int minute = static_cast<int>(std::lround(*mark)) % 60;
        changeByUser(shortestTurn(m_time.minute(), minute, 60) * kSecondsPerMinute);
        return;
    }
    // The hour whose hand, with the minutes as they are, points nearest the pointer.
    const int hour = static_cast<int>(std::lround(*mark / kMarksPerHour - m_time.minute() / 60.0));
    // The rounded hour can be -1 or 12, and shortestTurn() brings either into range. At 11:30,
    // mark 2.5 gives 0.5 - 0.5 = 0, one hour on from 11, so the time becomes 12:30.
    changeByUser(shortestTurn(m_time.hour() % 12, hour, 12) * kSecondsPerHour);
}

void ZLVClockFaceView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF point = event->position();
    if (meridiemRect().contains(point)) {
        // Twelve hours forward and twelve back give the same time of day, so one sign serves for
        // both directions.
        changeByUser(kSecondsPerHalfDay);
        return;
    }
    if (QLineF(point, dialCentre()).length() > dialRadius())
        return;
    // The hand is chosen once per press and kept until release, so a drag past the other hand does
    // not switch to it.
    m_draggedHand = nearestHand(point);
    pointHandAt(*m_draggedHand, point);
}

void ZLVClockFaceView::mouseMoveEvent(QMouseEvent* event)
{
    // There is no radius test here: a drag may leave the dial, since only the direction from the
    // centre counts.
    if (m_draggedHand && (event->buttons() & Qt::LeftButton))
        pointHandAt(*m_draggedHand, event->position());
}

void ZLVClockFaceView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_draggedHand.reset();
    QWidget::mouseReleaseEvent(event);
}

void ZLVClockFaceView::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys of the numeric keypad carry KeypadModifier, so it is masked out; with any other
    // modifier held, the key goes on to QWidget.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    for (const KeyStep& step : kKeySteps) {
        if (plain && event->key() == step.key) {
            changeByUser(step.seconds);
            return;
        }
    }
    // Enter, Escape and the rest belong to the window.
    QWidget::keyPressEvent(event);
}

void ZLVClockFaceView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintDial(painter);
    paintHands(painter);
    paintMeridiem(painter);
}

void ZLVClockFaceView::paintDial(QPainter& painter) const
{
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor ink = palette().color(group, QPalette::Text);
    const double radius = dialRadius();
    painter.setBrush(palette().color(group, QPalette::Base));
    // The pen is centred on the circle, so half of the 2.5 wide focus ring lies outside the dial,
    // within kMargin.
    painter.setPen(QPen(hasFocus() ? palette().color(group, QPalette::Highlight) : ink, hasFocus() ? 2.5 : 1.0));
    painter.drawEllipse(dialCentre(), radius, radius);

    for (int mark = 0; mark < 60; ++mark) {
        const bool hourMark = mark % 5 == 0;
        painter.setPen(QPen(ink, hourMark ? 2.0 : 1.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(facePoint(mark, hourMark ? kHourTickStart : kMinuteTickStart), facePoint(mark, kTickEnd));
    }
    QFont numerals = font();
    // The numerals grow with the dial: a radius of 77 gives 11 points, and 6 is the least.
    numerals.setPointSizeF(std::max(6.0, radius / 7.0));
    painter.setFont(numerals);
    painter.setPen(ink);
    const double box = radius / 3.0;
    for (int hour = 1; hour <= 12; ++hour) {
        // Hour 12 falls on mark 60, a full turn, which is the same point as mark 0.
        const QPointF at = facePoint(hour * kMarksPerHour, kNumeralRadius);
        painter.drawText(QRectF(at.x() - box / 2, at.y() - box / 2, box, box), Qt::AlignCenter, QString::number(hour));
    }
}

void ZLVClockFaceView::paintHands(QPainter& painter) const
{
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor ink = palette().color(group, QPalette::Text);
    const QColor accent = palette().color(group, QPalette::Highlight);
    const double radius = dialRadius();
    const QPointF centre = dialCentre();
    // Painted in this order, the second hand lies over the other two, and the disc drawn last
    // covers the point where they meet.
    const struct {
        QPointF tip;
        QColor colour;
        double width;
    } hands[] = {
        {handTip(Hand::Hour), ink, std::max(3.0, radius * 0.06)},
        {handTip(Hand::Minute), ink, std::max(2.0, radius * 0.04)},
        {facePoint(m_time.second(), kSecondHandLength), accent, 1.0},
    };
    for (const auto& hand : hands) {
        painter.setPen(QPen(hand.colour, hand.width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre, hand.tip);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(centre, 3.0, 3.0);
}

void ZLVClockFaceView::paintMeridiem(QPainter& painter) const
{
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QRectF strip = meridiemRect().adjusted(1, 2, -1, -1);
    QPainterPath frame;
    frame.addRoundedRect(strip, 4, 4);
    painter.setPen(QPen(palette().color(group, QPalette::Mid), 1.0));
    painter.setBrush(palette().color(group, QPalette::Button));
    painter.drawPath(frame);
    // paintDial() left the numeral font on this shared painter, so the widget's own font, the one
    // meridiemRect() measures with, is set again.
    painter.setFont(font());
    painter.setPen(palette().color(group, QPalette::ButtonText));
    // Midnight is hour 0 and takes the AM text, noon is hour 12 and takes the PM text.
    painter.drawText(strip, Qt::AlignCenter, m_time.hour() < 12 ? locale().amText() : locale().pmText());
}
