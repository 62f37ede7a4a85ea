/*
 * Lets the user choose a low and a high value within an integer range by dragging, clicking the
 * track or pressing keys. positionForValue() turns values into pixels and valueAt() turns pixels
 * into values, both over the track left between the knob widths. Mouse and key input end in
 * moveKnob(), which limits a knob by its partner and emits valuesChanged(); setRange() and
 * setValues() place the knobs without that signal. The low value never exceeds the high one.
 */
#include "TKRangeSlider.h"

#include "TKRangeSliderKnob.h"
#include "controls/ZLVStrings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The viewer's range slider looks like this unless told otherwise.
const QString kLowKnobImage = QStringLiteral("eco_knob_left.png");
const QString kHighKnobImage = QStringLiteral("eco_knob_right.png");
const QString kBarFillImage = QStringLiteral("eco_barFill.png");

constexpr int kShapeBarHeight = 4;
constexpr int kPreferredTrackWidth = 160;
constexpr int kMinimumTrackWidth = 20;
constexpr qreal kDisabledOpacity = 0.45;

// Keys that move the focused knob by a number of values.
struct KeyStep {
    int key;
    int values;
};
constexpr KeyStep kKeySteps[] = {
    {Qt::Key_Left, -1},
    {Qt::Key_Right, 1},
    {Qt::Key_PageDown, -10},
    {Qt::Key_PageUp, 10},
};
// Home and End: further than any range reaches, so the knob stops where it can go no further.
constexpr qint64 kFarthest = qint64(std::numeric_limits<int>::max()) - std::numeric_limits<int>::min();

} // namespace

TKRangeSlider::TKRangeSlider(QWidget* parent)
    : QWidget(parent)
    , m_knobs{new TKRangeSliderKnob(this), new TKRangeSliderKnob(this)}
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setKnobToolTip(LowKnob, ZLVStrings::text("control.range_low"));
    setKnobAccessibleName(LowKnob, ZLVStrings::text("control.range_low"));
    setKnobToolTip(HighKnob, ZLVStrings::text("control.range_high"));
    setKnobAccessibleName(HighKnob, ZLVStrings::text("control.range_high"));
    setImageNames(kLowKnobImage, kHighKnobImage, kBarFillImage);
}

void TKRangeSlider::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A reversed range collapses onto its minimum: 10 to 5 becomes 10 to 10. The values are then
    // fitted again, so 20 and 80 become 20 and 50 in a range of 0 to 50.
    m_maximum = std::max(minimum, maximum);
    setValues(low(), high());
}

void TKRangeSlider::setValues(int low, int high)
{
    // Swapped before clamping, which keeps the order: 90 and 20 in a range of 0 to 50 end as 20
    // and 50.
    if (low > high)
        std::swap(low, high);
    m_values[LowKnob] = std::clamp(low, m_minimum, m_maximum);
    m_values[HighKnob] = std::clamp(high, m_minimum, m_maximum);
    placeKnobs();
}

void TKRangeSlider::setImageNames(const QString& lowKnob, const QString& highKnob, const QString& barFill)
{
    m_knobs[LowKnob]->setImageName(lowKnob);
    m_knobs[HighKnob]->setImageName(highKnob);
    m_barFillName = barFill;
    // Knob and bar images decide the size hint and the track's ends, so the layout is told and the
    // knobs are placed again.
    updateGeometry();
    placeKnobs();
}

void TKRangeSlider::setKnobToolTip(Knob knob, const QString& text)
{
    m_knobs[knob]->setToolTip(text);
}

void TKRangeSlider::setKnobAccessibleName(Knob knob, const QString& text)
{
    m_knobs[knob]->setAccessibleName(text);
}

int TKRangeSlider::positionForValue(int value) const
{
    // Computed in 64 bits, as a range from the lowest to the highest int would overflow an int. An
    // empty range puts both values at the track's left end and avoids dividing by zero.
    const qint64 span = qint64(m_maximum) - m_minimum;
    if (span == 0)
        return trackLeft();
    // The value 25 in 0 to 100 on a 200 pixel track lies 50 pixels from its left end.
    const double fraction = double(qint64(value) - m_minimum) / double(span);
    return trackLeft() + int(std::lround(fraction * trackWidth()));
}

QRect TKRangeSlider::knobRect(Knob knob) const
{
    const QSize size = m_knobs[knob]->sizeHint();
    const int point = positionForValue(m_values[knob]);
    // The low knob ends where its value lies and the high knob begins there, so knobs at equal
    // values sit side by side instead of overlapping. With 10 pixel knobs at point 60, the low one
    // covers 50 to 59 and the high one starts at 60.
    const int left = knob == LowKnob ? point - size.width() : point;
    return QRect(QPoint(left, (height() - size.height()) / 2), size);
}

QSize TKRangeSlider::sizeHint() const
{
    const QSize lowKnob = m_knobs[LowKnob]->sizeHint();
    const QSize highKnob = m_knobs[HighKnob]->sizeHint();
    const int height = std::max({lowKnob.height(), highKnob.height(), barHeight()});
    return QSize(lowKnob.width() + kPreferredTrackWidth + highKnob.width(), height);
}

QSize TKRangeSlider::minimumSizeHint() const
{
    const QSize preferred = sizeHint();
    // Swaps the preferred track for the shortest one: two 10 pixel knobs need 180 pixels by
    // preference and 40 at least.
    return QSize(preferred.width() - kPreferredTrackWidth + kMinimumTrackWidth, preferred.height());
}

void TKRangeSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    const int top = (height() - barHeight()) / 2;
    painter.fillRect(QRect(trackLeft(), top, trackWidth(), barHeight()), palette().color(QPalette::Mid));
    // The fill runs between the two value points, which are also the knobs' inner edges; a fill
    // image is stretched to that width.
    const int fillLeft = positionForValue(low());
    const QRect fill(fillLeft, top, positionForValue(high()) - fillLeft, barHeight());
    const QPixmap image = ZLVStrings::pixmap(m_barFillName, devicePixelRatioF());
    if (image.isNull())
        painter.fillRect(fill, palette().color(QPalette::Highlight));
    else
        painter.drawPixmap(fill, image);
}

void TKRangeSlider::resizeEvent(QResizeEvent*)
{
    // Knob positions depend on the width, so each resize needs them worked out again.
    placeKnobs();
}

void TKRangeSlider::focusInEvent(QFocusEvent* event)
{
    // Focus given to the slider as a whole belongs to its first knob.
    m_knobs[LowKnob]->setFocus(event->reason());
}

void TKRangeSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    m_dragged.reset();
    for (const Knob knob : {LowKnob, HighKnob}) {
        if (knobRect(knob).contains(point)) {
            // Held where it was grabbed, so that the knob does not jump under the pointer.
            m_dragged = knob;
            // A knob at 60 grabbed at 55 stores -5; with the pointer at 75, mouseMoveEvent() then
            // looks up 80.
            m_dragOffset = point.x() - positionForValue(m_values[knob]);
            break;
        }
    }
    if (m_dragged) {
        m_knobs[*m_dragged]->setFocus(Qt::MouseFocusReason);
        return;
    }
    // A click beside the knobs brings the nearer one to that point and starts a drag there, with
    // no offset to keep.
    const int clicked = valueAt(point.x());
    m_dragged = knobToMoveTo(clicked);
    m_dragOffset = 0;
    m_knobs[*m_dragged]->setFocus(Qt::MouseFocusReason);
    moveKnob(*m_dragged, clicked);
}

void TKRangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragged)
        moveKnob(*m_dragged, valueAt(event->position().toPoint().x() - m_dragOffset));
}

void TKRangeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragged.reset();
}

void TKRangeSlider::keyPressEvent(QKeyEvent* event)
{
    const Knob knob = focusedKnob();
    // Held in 64 bits so that adding a step or kFarthest cannot overflow before moveKnob() clamps
    // it.
    const qint64 value = m_values[knob];
    const auto step = std::find_if(std::begin(kKeySteps), std::end(kKeySteps),
                                   [event](const KeyStep& candidate) { return candidate.key == event->key(); });
    if (step != std::end(kKeySteps))
        moveKnob(knob, value + step->values);
    else if (event->key() == Qt::Key_Home)
        moveKnob(knob, value - kFarthest);
    else if (event->key() == Qt::Key_End)
        moveKnob(knob, value + kFarthest);
    else
        QWidget::keyPressEvent(event);
}

int TKRangeSlider::trackLeft() const
{
    return m_knobs[LowKnob]->sizeHint().width();
}

int TKRangeSlider::trackWidth() const
{
    // Never negative, even when the widget is narrower than its knobs; valueAt() checks for the
    // resulting 0 before dividing.
    return std::max(0, width() - trackLeft() - m_knobs[HighKnob]->sizeHint().width());
}

int TKRangeSlider::barHeight() const
{
    const QPixmap image = ZLVStrings::pixmap(m_barFillName);
    return image.isNull() ? kShapeBarHeight : image.height();
}

int TKRangeSlider::valueAt(int x) const
{
    const qint64 span = qint64(m_maximum) - m_minimum;
    if (trackWidth() == 0)
        return m_minimum;
    // Points past either end of the track count as that end. With the track starting at 10 and 200
    // wide, x = 60 gives 0.25, which in a range of 0 to 10 is 2.5 and rounds to 3.
    const double fraction = std::clamp(double(x - trackLeft()) / trackWidth(), 0.0, 1.0);
    return int(m_minimum + std::llround(fraction * double(span)));
}

TKRangeSlider::Knob TKRangeSlider::knobToMoveTo(int value) const
{
    if (value < low())
        return LowKnob;
    if (value > high())
        return HighKnob;
    // Between the knobs the nearer one moves, and a tie goes to the low one: with 20 and 60, a
    // click at 40 moves the low knob and one at 50 the high knob. Knobs that meet at 50 can still
    // part, since 30 picks the low one and 70 the high one.
    return qint64(value) - low() <= qint64(high()) - value ? LowKnob : HighKnob;
}

TKRangeSlider::Knob TKRangeSlider::focusedKnob() const
{
    // With neither knob focused, keys act on the low one.
    return m_knobs[HighKnob]->hasFocus() ? HighKnob : LowKnob;
}

void TKRangeSlider::moveKnob(Knob knob, qint64 value)
{
    // Each knob stops at its partner, so they may meet but not cross: with 20 and 60, asking the
    // low knob for 75 gives 60.
    const qint64 lowest = knob == LowKnob ? m_minimum : low();
    const qint64 highest = knob == LowKnob ? high() : m_maximum;
    const int reachable = int(std::clamp(value, lowest, highest));
    // Pointer moves that stay on the same value emit nothing.
    if (reachable == m_values[knob])
        return;
    m_values[knob] = reachable;
    // Placed before the signal, so listeners find the knobs where the new values put them.
    placeKnobs();
    emit valuesChanged(low(), high());
}

void TKRangeSlider::placeKnobs()
{
    for (const Knob knob : {LowKnob, HighKnob})
        m_knobs[knob]->setGeometry(knobRect(knob));
    // The slider paints the fill between the knobs itself, so moving the knob widgets alone would
    // leave it out of date.
    update();
}
