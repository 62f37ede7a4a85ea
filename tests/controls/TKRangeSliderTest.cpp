// The two-knob range slider: dragging a knob, clicking the track and the keys move the knobs for
// the user and are announced; setting the range or the values through code is silent. The knobs
// never pass each other nor leave the range, a disabled slider ignores input, each knob is a tab
// stop with its own name, and the images are drawn, or plain shapes when they are missing.

#include "controls/TKRangeSlider.h"
#include "controls/ZLVStrings.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

namespace {

using Values = QPair<int, int>;
using Knob = TKRangeSlider::Knob;

// The knob images are 14 wide: a slider 228 wide has a 200-pixel track, two pixels per value.
constexpr int kSliderWidth = 228;

// A window holding a line edit, the slider (0 to 100, knobs at 40 and 80) and another line edit.
struct Rig {
    // Declared first, so the window exists before the pointers below are made with it as parent.
    // Those three widgets belong to the window and are deleted with it, so a Rig needs no
    // destructor and their pointers must not be used after it is gone.
    QWidget window;
    // Qt's default tab order follows the order in which children are created, so the order of
    // these three declarations is what tabGoesFromKnobToKnob walks through.
    QLineEdit* before = new QLineEdit(&window);
    TKRangeSlider* slider = new TKRangeSlider(&window);
    QLineEdit* after = new QLineEdit(&window);

    Rig()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(slider);
        layout->addWidget(after);
        // Without a fixed width the layout would stretch the slider to the window, and the two
        // pixels per value that the cases count on would be lost.
        slider->setFixedWidth(kSliderWidth);
        slider->setRange(0, 100);
        // Comes after setRange because values are clamped to the range in force. 40 and 80 are the
        // starting point that the expected values of most cases are worked out from.
        slider->setValues(40, 80);
        // Showing the window lays out its children and makes them visible. childAt skips hidden
        // widgets, so knob() depends on this having happened.
        window.show();
        window.activateWindow();
    }

    Values values() const { return {slider->low(), slider->high()}; }
    // Finds the knob widget by position, since the rectangle of a knob is all that the slider is
    // asked for here. The result follows the present values, so look a knob up after setValues;
    // once held, the pointer stays good while the knob moves.
    QWidget* knob(Knob which) const { return slider->childAt(slider->knobRect(which).center()); }
    QPoint trackPoint(int value) const { return {slider->positionForValue(value), slider->height() / 2}; }

    // Presses the middle of the knob, moves once and releases there. The events go to the slider
    // itself, in its own coordinates, not to the knob widget under the point.
    void drag(Knob which, int toValue) const
    {
        const QPoint grabbed = slider->knobRect(which).center();
        // The middle of a knob is not at the position of its value, so the drop point is found by
        // shifting the grabbed point by the distance between two positions. Taking the low knob
        // from 40 to 30 gives 10 values times two pixels, a drop 20 pixels to the left.
        const int distance = slider->positionForValue(toValue) - slider->positionForValue(which == Knob::LowKnob
                                                                                              ? slider->low()
                                                                                              : slider->high());
        const QPoint dropped = grabbed + QPoint(distance, 0);
        QTest::mousePress(slider, Qt::LeftButton, {}, grabbed);
        QTest::mouseMove(slider, dropped);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, dropped);
    }
};

// Turns the recorded signals into pairs of low and high, oldest first. Comparing the whole list
// checks the number of announcements together with their values; no signal gives an empty list.
QList<Values> announced(const QSignalSpy& spy)
{
    QList<Values> values;
    for (const QList<QVariant>& arguments : spy)
        values.append({arguments.at(0).toInt(), arguments.at(1).toInt()});
    return values;
}

// Allows 8 steps of difference in each of red, green and blue, so smoothing or scaling of an image
// does not fail a case: an expected red of 0x43 (67) accepts 59 to 75. Alpha is not compared.
bool closeTo(QColor actual, QColor expected)
{
    return qAbs(actual.red() - expected.red()) <= 8 && qAbs(actual.green() - expected.green()) <= 8
        && qAbs(actual.blue() - expected.blue()) <= 8;
}

} // namespace

// Qt Test runs the private slots as cases, and a slot ending in _data fills the table for the case
// of the same name. Each case builds a Rig of its own, so no values or focus carry over from one
// row to the next.
class TKRangeSliderTest : public QObject {
    Q_OBJECT
private slots:
    void draggingMovesOneKnob_data();
    void draggingMovesOneKnob();
    void grabbingAKnobDoesNotMoveIt();
    void clickOnTheTrackMovesTheNearerKnob_data();
    void clickOnTheTrackMovesTheNearerKnob();
    void keysMoveTheFocusedKnob_data();
    void keysMoveTheFocusedKnob();
    void tabGoesFromKnobToKnob();
    void settingValuesIsSilentAndClamped_data();
    void settingValuesIsSilentAndClamped();
    void settingTheRangeClampsTheValues_data();
    void settingTheRangeClampsTheValues();
    void wholeIntegerRangeStaysInBounds();
    void disabledSliderIgnoresInput();
    void knobsHaveNamesAndToolTips();
    void imagesAreDrawnOrReplacedByShapes();
};

// Every row starts from the Rig's 40 and 80. The last four aim past a limit: the other knob stops
// the first two of them, and the ends of the range stop the others.
void TKRangeSliderTest::draggingMovesOneKnob_data()
{
    QTest::addColumn<Knob>("knob");
    QTest::addColumn<int>("toValue");
    QTest::addColumn<Values>("expected");
    QTest::newRow("low knob down") << Knob::LowKnob << 30 << Values{30, 80};
    QTest::newRow("low knob up") << Knob::LowKnob << 70 << Values{70, 80};
    QTest::newRow("high knob up") << Knob::HighKnob << 90 << Values{40, 90};
    QTest::newRow("low knob stops at the high one") << Knob::LowKnob << 95 << Values{80, 80};
    QTest::newRow("high knob stops at the low one") << Knob::HighKnob << 10 << Values{40, 40};
    QTest::newRow("low knob stops at the minimum") << Knob::LowKnob << -20 << Values{0, 80};
    QTest::newRow("high knob stops at the maximum") << Knob::HighKnob << 130 << Values{40, 100};
}

void TKRangeSliderTest::draggingMovesOneKnob()
{
    QFETCH(Knob, knob);
    QFETCH(int, toValue);
    QFETCH(Values, expected);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QSignalSpy spy(rig.slider, &TKRangeSlider::valuesChanged);

    rig.drag(knob, toValue);

    // Exactly one announcement for the press, the single move and the release together: a release
    // that repeated the signal would make the list too long.
    QCOMPARE(announced(spy), QList<Values>{expected});
    QCOMPARE(rig.values(), expected);
}

void TKRangeSliderTest::grabbingAKnobDoesNotMoveIt()
{
    Rig rig;
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    // Five values to a pixel: a value's point leads back to a neighbouring value.
    rig.slider->setRange(0, 1000);
    // At five values to a pixel 503 lies 100.6 pixels along the track, and the whole pixels beside
    // it stand for 500 and 505. A press that worked the value out afresh from the pointer would
    // therefore change it and be announced.
    rig.slider->setValues(503, 777);
    QSignalSpy spy(rig.slider, &TKRangeSlider::valuesChanged);

    for (const Knob knob : {Knob::LowKnob, Knob::HighKnob}) {
        const QRect area = rig.slider->knobRect(knob);
        // The corners are the outermost pixels still inside the knob, as QRect's bottomRight is
        // part of the rectangle. They show that the grab offset is kept wherever the knob is taken
        // hold of.
        for (const QPoint grabbed : {area.topLeft(), area.center(), area.bottomRight()})
            QTest::mouseClick(rig.slider, Qt::LeftButton, {}, grabbed);
    }

    QCOMPARE(spy.count(), 0);
    QCOMPARE(rig.values(), Values(503, 777));
}

// Between the knobs the distance decides: 55 is 15 from 40 and 25 from 80, so the low knob moves,
// while 60 is 20 from both and goes to the low knob too. With both knobs at 50 the distances are
// always equal and the side clicked decides. A knob covers 14 pixels, or seven values, and no
// clicked value lies under one, so these clicks do not count as grabs.
void TKRangeSliderTest::clickOnTheTrackMovesTheNearerKnob_data()
{
    QTest::addColumn<Values>("initial");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<Values>("expected");
    QTest::addColumn<Knob>("focused");
    QTest::newRow("below both") << Values{40, 80} << 10 << Values{10, 80} << Knob::LowKnob;
    QTest::newRow("above both") << Values{40, 80} << 95 << Values{40, 95} << Knob::HighKnob;
    QTest::newRow("between, nearer the low knob") << Values{40, 80} << 55 << Values{55, 80} << Knob::LowKnob;
    QTest::newRow("between, nearer the high knob") << Values{40, 80} << 70 << Values{40, 70} << Knob::HighKnob;
    QTest::newRow("halfway goes to the low knob") << Values{40, 80} << 60 << Values{60, 80} << Knob::LowKnob;
    QTest::newRow("above knobs at one value") << Values{50, 50} << 70 << Values{50, 70} << Knob::HighKnob;
    QTest::newRow("below knobs at one value") << Values{50, 50} << 20 << Values{20, 50} << Knob::LowKnob;
}

void TKRangeSliderTest::clickOnTheTrackMovesTheNearerKnob()
{
    QFETCH(Values, initial);
    QFETCH(int, clicked);
    QFETCH(Values, expected);
    QFETCH(Knob, focused);
    Rig rig;
    // Waits for an active window, not just an exposed one, because QApplication::focusWidget() is
    // null until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.slider->setValues(initial.first, initial.second);
    QSignalSpy spy(rig.slider, &TKRangeSlider::valuesChanged);

    QTest::mouseClick(rig.slider, Qt::LeftButton, {}, rig.trackPoint(clicked));

    QCOMPARE(announced(spy), QList<Values>{expected});
    QCOMPARE(rig.values(), expected);
    // The knob is looked up again at its new place, so this also shows that the knob which moved
    // is the one that took the focus.
    QCOMPARE(QApplication::focusWidget(), rig.knob(focused));
}

// An arrow moves by 1 and a page key by 10, while Home and End go as far as the range or the other
// knob lets them. From 95, PageUp is cut short at 100. In the last two rows the knob is already
// against its limit, so nothing changes and nothing may be announced. The keys are cast to int
// because a value must have exactly the type of its column.
void TKRangeSliderTest::keysMoveTheFocusedKnob_data()
{
    QTest::addColumn<Values>("initial");
    QTest::addColumn<Knob>("knob");
    QTest::addColumn<int>("key");
    QTest::addColumn<Values>("expected");
    QTest::addColumn<bool>("isAnnounced");
    const Values start{40, 80};
    QTest::newRow("low Right") << start << Knob::LowKnob << int(Qt::Key_Right) << Values{41, 80} << true;
    QTest::newRow("low Left") << start << Knob::LowKnob << int(Qt::Key_Left) << Values{39, 80} << true;
    QTest::newRow("low PageUp") << start << Knob::LowKnob << int(Qt::Key_PageUp) << Values{50, 80} << true;
    QTest::newRow("low PageDown") << start << Knob::LowKnob << int(Qt::Key_PageDown) << Values{30, 80} << true;
    QTest::newRow("low Home") << start << Knob::LowKnob << int(Qt::Key_Home) << Values{0, 80} << true;
    QTest::newRow("low End stops at the high knob") << start << Knob::LowKnob << int(Qt::Key_End) << Values{80, 80} << true;
    QTest::newRow("high Home stops at the low knob") << start << Knob::HighKnob << int(Qt::Key_Home) << Values{40, 40} << true;
    QTest::newRow("high End") << start << Knob::HighKnob << int(Qt::Key_End) << Values{40, 100} << true;
    QTest::newRow("high PageUp near the end") << Values{40, 95} << Knob::HighKnob << int(Qt::Key_PageUp) << Values{40, 100} << true;
    QTest::newRow("high Left") << start << Knob::HighKnob << int(Qt::Key_Left) << Values{40, 79} << true;
    QTest::newRow("low Right against the high knob") << Values{60, 60} << Knob::LowKnob << int(Qt::Key_Right) << Values{60, 60} << false;
    QTest::newRow("high End at the maximum") << Values{40, 100} << Knob::HighKnob << int(Qt::Key_End) << Values{40, 100} << false;
}

void TKRangeSliderTest::keysMoveTheFocusedKnob()
{
    QFETCH(Values, initial);
    QFETCH(Knob, knob);
    QFETCH(int, key);
    QFETCH(Values, expected);
    QFETCH(bool, isAnnounced);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.slider->setValues(initial.first, initial.second);
    // Fetched after setValues, as the knob is found by where it stands.
    QWidget* focused = rig.knob(knob);
    focused->setFocus();
    QSignalSpy spy(rig.slider, &TKRangeSlider::valuesChanged);

    QTest::keyClick(focused, Qt::Key(key));

    QCOMPARE(announced(spy), isAnnounced ? QList<Values>{expected} : QList<Values>{});
    QCOMPARE(rig.values(), expected);
}

// Starting from the line edit before the slider, one Tab must reach the low knob, so the slider
// itself is not a stop of its own. The way back begins where the way forward ended, on the line
// edit after it.
void TKRangeSliderTest::tabGoesFromKnobToKnob()
{
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.before->setFocus();
    const QList<QWidget*> forward = {rig.knob(Knob::LowKnob), rig.knob(Knob::HighKnob), rig.after};
    for (QWidget* next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    const QList<QWidget*> backward = {rig.knob(Knob::HighKnob), rig.knob(Knob::LowKnob), rig.before};
    for (QWidget* previous : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), previous);
    }
    // Focus given to the slider goes to its low knob.
    rig.slider->setFocus();
    QCOMPARE(QApplication::focusWidget(), rig.knob(Knob::LowKnob));
}

// Values given in the wrong order are swapped, not refused, and a pair wholly above the range ends
// with both knobs at 100.
void TKRangeSliderTest::settingValuesIsSilentAndClamped_data()
{
    QTest::addColumn<Values>("given");
    QTest::addColumn<Values>("expected");
    QTest::newRow("inside") << Values{30, 90} << Values{30, 90};
    QTest::newRow("equal") << Values{55, 55} << Values{55, 55};
    QTest::newRow("outside both ends") << Values{-5, 120} << Values{0, 100};
    QTest::newRow("in the wrong order") << Values{90, 30} << Values{30, 90};
    QTest::newRow("both above the range") << Values{101, 150} << Values{100, 100};
}

void TKRangeSliderTest::settingValuesIsSilentAndClamped()
{
    QFETCH(Values, given);
    QFETCH(Values, expected);
    Rig rig;
    QSignalSpy spy(rig.slider, &TKRangeSlider::valuesChanged);

    rig.slider->setValues(given.first, given.second);

    QCOMPARE(spy.count(), 0);
    QCOMPARE(rig.values(), expected);
    // The knobs stand at their values.
    QCOMPARE(rig.knob(Knob::LowKnob)->geometry().right() + 1, rig.slider->positionForValue(expected.first));
    // The low knob ends just before the position of its value and the high knob begins on it. With
    // both at 55 they stand side by side without overlapping, so each can still be grabbed.
    QCOMPARE(rig.knob(Knob::HighKnob)->geometry().left(), rig.slider->positionForValue(expected.second));
}

// The values before the change are 40 and 80. A range of 0 to 50 pulls the high one down to 50,
// and 60 to 200 lifts the low one to 60. For 10 to 5 the maximum is raised to the minimum, which
// leaves 10 as the one possible value for both.
void TKRangeSliderTest::settingTheRangeClampsTheValues_data()
{
    QTest::addColumn<Values>("range");
    QTest::addColumn<Values>("expectedRange");
    QTest::addColumn<Values>("expected");
    QTest::newRow("narrower at the top") << Values{0, 50} << Values{0, 50} << Values{40, 50};
    QTest::newRow("narrower at the bottom") << Values{60, 200} << Values{60, 200} << Values{60, 80};
    QTest::newRow("wider") << Values{-100, 100} << Values{-100, 100} << Values{40, 80};
    QTest::newRow("maximum below the minimum") << Values{10, 5} << Values{10, 10} << Values{10, 10};
}

void TKRangeSliderTest::settingTheRangeClampsTheValues()
{
    QFETCH(Values, range);
    QFETCH(Values, expectedRange);
    QFETCH(Values, expected);
    Rig rig;
    QSignalSpy spy(rig.slider, &TKRangeSlider::valuesChanged);

    rig.slider->setRange(range.first, range.second);

    QCOMPARE(spy.count(), 0);
    QCOMPARE(Values(rig.slider->minimum(), rig.slider->maximum()), expectedRange);
    QCOMPARE(rig.values(), expected);
}

// The range spans 2^32 - 1, more than an int can hold, so the slider's sums between values and
// pixels must be done in a wider type to pass.
void TKRangeSliderTest::wholeIntegerRangeStaysInBounds()
{
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.slider->setRange(lowest, highest);
    rig.slider->setValues(lowest, highest);
    // The 28 is the width of two knobs, which leaves the same 200 pixels of track as for a small
    // range.
    QCOMPARE(rig.slider->positionForValue(highest) - rig.slider->positionForValue(lowest), kSliderWidth - 28);

    // A quarter of the way along is about half of the lowest value; one pixel spans 2^32 / 200.
    QTest::mouseClick(rig.slider, Qt::LeftButton, {}, rig.trackPoint(lowest / 2));
    // The click lands 50 pixels along the 200, nearer to the low knob. Widening low() to 64 bits
    // first keeps the subtraction from overflowing; the tolerance comes to 21474836.
    QVERIFY(qAbs(qint64(rig.slider->low()) - lowest / 2) <= (qint64(1) << 32) / 200);
    QCOMPARE(rig.slider->high(), highest);

    QWidget* lowKnob = rig.knob(Knob::LowKnob);
    lowKnob->setFocus();
    QTest::keyClick(lowKnob, Qt::Key_Home);
    QCOMPARE(rig.values(), Values(lowest, highest));
    QTest::keyClick(lowKnob, Qt::Key_End);
    QCOMPARE(rig.values(), Values(highest, highest));
    // The knob already stands at the largest int, so adding a page to it in int arithmetic would
    // overflow. It has to stay where it is.
    QTest::keyClick(lowKnob, Qt::Key_PageUp);
    QCOMPARE(rig.values(), Values(highest, highest));
}

void TKRangeSliderTest::disabledSliderIgnoresInput()
{
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    QWidget* lowKnob = rig.knob(Knob::LowKnob);
    // The knob gets the focus before the slider is disabled, to cover a slider switched off while
    // in use. Disabling takes the focus away, so the keys below are sent straight to the knob.
    lowKnob->setFocus();
    rig.slider->setEnabled(false);
    QSignalSpy spy(rig.slider, &TKRangeSlider::valuesChanged);

    rig.drag(Knob::LowKnob, 10);
    rig.drag(Knob::HighKnob, 100);
    QTest::mouseClick(rig.slider, Qt::LeftButton, {}, rig.trackPoint(60));
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(lowKnob, key);

    QCOMPARE(spy.count(), 0);
    QCOMPARE(rig.values(), Values(40, 80));
}

void TKRangeSliderTest::knobsHaveNamesAndToolTips()
{
    Rig rig;
    QWidget* lowKnob = rig.knob(Knob::LowKnob);
    QWidget* highKnob = rig.knob(Knob::HighKnob);
    QCOMPARE(lowKnob->accessibleName(), ZLVStrings::text("control.range_low"));
    QCOMPARE(lowKnob->toolTip(), ZLVStrings::text("control.range_low"));
    QCOMPARE(highKnob->accessibleName(), ZLVStrings::text("control.range_high"));
    QCOMPARE(highKnob->toolTip(), ZLVStrings::text("control.range_high"));
    // The comparisons above would still hold if both keys gave the same text; this makes sure that
    // the two knobs can be told apart.
    QVERIFY(lowKnob->accessibleName() != highKnob->accessibleName());

    // Changes the name of one knob and the tool tip of the other, showing that the two texts are
    // set separately and replace the defaults.
    rig.slider->setKnobAccessibleName(Knob::LowKnob, QStringLiteral("Eco drive limit"));
    rig.slider->setKnobToolTip(Knob::HighKnob, QStringLiteral("Uneco drive limit"));
    QCOMPARE(lowKnob->accessibleName(), QStringLiteral("Eco drive limit"));
    QCOMPARE(highKnob->toolTip(), QStringLiteral("Uneco drive limit"));
}

void TKRangeSliderTest::imagesAreDrawnOrReplacedByShapes()
{
    Rig rig;
    const int barMiddle = rig.slider->height() / 2;
    // Both middles are taken while the default images are in use and kept for the second half,
    // where they show whether the knobs moved or changed size.
    const QPoint lowKnobMiddle = rig.slider->knobRect(Knob::LowKnob).center();
    const QPoint highKnobMiddle = rig.slider->knobRect(Knob::HighKnob).center();
    // 60 lies 40 pixels from the position of either value, well clear of the knobs, so this point
    // shows the fill between them.
    const QPoint betweenKnobs(rig.slider->positionForValue(60), barMiddle);

    // The default images: a green and a red knob, a teal fill.
    QImage drawn = rig.slider->grab().toImage();
    QVERIFY(closeTo(drawn.pixelColor(lowKnobMiddle), QColor(0x43, 0xb8, 0x52)));
    QVERIFY(closeTo(drawn.pixelColor(highKnobMiddle), QColor(0xe0, 0x48, 0x48)));
    QVERIFY(closeTo(drawn.pixelColor(betweenKnobs), QColor(0x2e, 0xc4, 0xb6)));

    // Missing images: the knobs keep their place and size, drawn in the palette's colours.
    rig.slider->setImageNames(QString(), QStringLiteral("no_such_knob.png"), QStringLiteral("no_such_fill.png"));
    QCOMPARE(rig.slider->knobRect(Knob::LowKnob).center(), lowKnobMiddle);
    drawn = rig.slider->grab().toImage();
    // The expected colours are read from the slider's own palette, so the checks hold under
    // whatever style or colour scheme the test runs with.
    const QPalette palette = rig.slider->palette();
    QVERIFY(closeTo(drawn.pixelColor(lowKnobMiddle), palette.color(QPalette::Button)));
    QVERIFY(closeTo(drawn.pixelColor(highKnobMiddle), palette.color(QPalette::Button)));
    QVERIFY(closeTo(drawn.pixelColor(betweenKnobs), palette.color(QPalette::Highlight)));
}

QTEST_MAIN(TKRangeSliderTest)
#include "TKRangeSliderTest.moc"
