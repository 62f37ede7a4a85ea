// The segmented control: a user's choice with the mouse or the keyboard is announced, a choice
// made through code is not; replaced labels, the single tab stop, the disabled state, the room
// its labels need, and what assistive tools read.

#include "controls/ZLVSegmentedControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Three segments give a middle one, so a step from one end (0 to 1) differs from a jump to the
// other end (0 to 2).
const QStringList kThreeLabels = {QStringLiteral("Off"), QStringLiteral("Low"), QStringLiteral("High")};

// A window holding a line edit, the control and another line edit, shown and active.
struct Rig {
    // Has to be declared before the widgets, which take its address as parent during
    // initialisation; it deletes them when the Rig goes.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    ZLVSegmentedControl* control = new ZLVSegmentedControl(&window);
    QLineEdit* after = new QLineEdit(&window);

    explicit Rig(const QStringList& labels = kThreeLabels)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(control);
        layout->addWidget(after);
        // Set before the window is shown, so its first layout already allows for these labels.
        control->setSegmentLabels(labels);
        window.show();
        // The window may become active only later, so tests that send keys to the focus widget
        // wait for it first.
        window.activateWindow();
    }

    // The segments in use, in order (replaced ones linger hidden until they are deleted).
    QList<QToolButton*> segments() const
    {
        QList<QToolButton*> shown;
        // The order is that of the control's child list, so indexes match the labels only while
        // segments are added from first to last.
        for (QToolButton* segment : control->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (!segment->isHidden())
                shown.append(segment);
        return shown;
    }

    // The state of each segment rather than one index, so that two checked segments, or none,
    // cannot pass for a correct choice.
    QList<bool> checkedStates() const
    {
        QList<bool> states;
        for (const QToolButton* segment : segments())
            states.append(segment->isChecked());
        return states;
    }
};

// The expected checkedStates(): onlyChecked(2, 3) is {false, false, true}, and a negative index
// leaves them all false. The index must be below count.
QList<bool> onlyChecked(int index, int count)
{
    QList<bool> states(count, false);
    if (index >= 0)
        states[index] = true;
    return states;
}

} // namespace

// The rows from a _data slot each run the matching test once with a fresh Rig, so a choice or
// replaced label in one run cannot affect the next.
class ZLVSegmentedControlTest : public QObject {
    Q_OBJECT
private slots:
    void clickChoosesTheSegment_data();
    void clickChoosesTheSegment();
    void keysMoveTheChoice_data();
    void keysMoveTheChoice();
    void settingTheChoiceIsSilent_data();
    void settingTheChoiceIsSilent();
    void replacedLabelsKeepOrClearTheChoice_data();
    void replacedLabelsKeepOrClearTheChoice();
    void controlIsOneTabStop_data();
    void controlIsOneTabStop();
    void disabledControlIgnoresInput();
    void labelsFitAndSegmentsShareTheWidth();
    void toolTipsAndAccessibleNamesFollowTheLabels();
    void ampersandInALabelIsNoShortcut();
};

void ZLVSegmentedControlTest::clickChoosesTheSegment_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("clicked");
    QTest::newRow("first choice") << -1 << 0;
    QTest::newRow("another segment") << 0 << 2;
    // Clicking the chosen segment must neither uncheck it nor go unannounced.
    QTest::newRow("the chosen segment again") << 1 << 1;
}

void ZLVSegmentedControlTest::clickChoosesTheSegment()
{
    QFETCH(int, initial);
    QFETCH(int, clicked);
    Rig rig;
    rig.control->setSelectedSegment(initial);
    QList<int> selectionSeenBySlot;
    // Captures what a listener sees if it asks the control for its choice inside the slot. For the
    // row 0 to 2, a signal sent before the update would record 0.
    connect(rig.control, &ZLVSegmentedControl::segmentClicked, rig.control,
            [&] { selectionSeenBySlot.append(rig.control->selectedSegment()); });
    QSignalSpy spy(rig.control, &ZLVSegmentedControl::segmentClicked);

    QTest::mouseClick(rig.segments()[clicked], Qt::LeftButton);

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), clicked);
    QCOMPARE(selectionSeenBySlot, QList<int>{clicked});
    QCOMPARE(rig.control->selectedSegment(), clicked);
    QCOMPARE(rig.checkedStates(), onlyChecked(clicked, 3));
}

void ZLVSegmentedControlTest::keysMoveTheChoice_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QList<int>>("announced");
    QTest::newRow("Right moves on") << 0 << int(Qt::Key_Right) << 1 << QList<int>{1};
    QTest::newRow("Left moves back") << 2 << int(Qt::Key_Left) << 1 << QList<int>{1};
    // The ends do not wrap round, and a key that changes nothing announces nothing.
    QTest::newRow("Left at the first stays") << 0 << int(Qt::Key_Left) << 0 << QList<int>{};
    QTest::newRow("Right at the last stays") << 2 << int(Qt::Key_Right) << 2 << QList<int>{};
    QTest::newRow("End") << 0 << int(Qt::Key_End) << 2 << QList<int>{2};
    QTest::newRow("Home") << 2 << int(Qt::Key_Home) << 0 << QList<int>{0};
    // The segments form a single row, so the vertical arrows leave both choice and focus alone.
    QTest::newRow("Up has nowhere to go") << 1 << int(Qt::Key_Up) << 1 << QList<int>{};
    // With no choice the focus sits on segment 0, and Right moves on from there to 1.
    QTest::newRow("Right from no choice") << -1 << int(Qt::Key_Right) << 1 << QList<int>{1};
    // Focus alone is not a choice: segment 0 has the focus but stays unchecked until Enter or
    // Space chooses it.
    QTest::newRow("Enter on the focused segment") << -1 << int(Qt::Key_Return) << 0 << QList<int>{0};
    QTest::newRow("Space on the focused segment") << -1 << int(Qt::Key_Space) << 0 << QList<int>{0};
    // Enter acts like a click and announces even an unchanged choice, unlike an arrow key at the
    // end. Key_Enter is the keypad's key and Key_Return the main one, so both are covered.
    QTest::newRow("Enter on the chosen segment") << 1 << int(Qt::Key_Enter) << 1 << QList<int>{1};
}

void ZLVSegmentedControlTest::keysMoveTheChoice()
{
    QFETCH(int, initial);
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(QList<int>, announced);
    Rig rig;
    // Until the window is active there may be no focus widget for the key to go to.
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.control->setSelectedSegment(initial);
    rig.control->setFocus();
    // Created after the choice and the focus are set, so it records only what the key causes.
    QSignalSpy spy(rig.control, &ZLVSegmentedControl::segmentClicked);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    // Holding the emitted indexes in a list lets one comparison catch a missing, a repeated and a
    // wrong announcement.
    QList<int> emitted;
    for (const QList<QVariant>& arguments : spy)
        emitted.append(arguments.at(0).toInt());
    QCOMPARE(emitted, announced);
    QCOMPARE(rig.control->selectedSegment(), expected);
    QCOMPARE(rig.checkedStates(), onlyChecked(expected, 3));
    // The keyboard focus goes along with the choice.
    QCOMPARE(QApplication::focusWidget(), rig.segments()[expected]);
}

void ZLVSegmentedControlTest::settingTheChoiceIsSilent_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("another segment") << 2 << 2;
    QTest::newRow("none") << -1 << -1;
    // Index 3 is the first one past the three segments. It clears the choice; it is neither
    // ignored nor moved to the last segment.
    QTest::newRow("past the last") << 3 << -1;
    // Any negative value reads back as -1, not as the number passed in.
    QTest::newRow("negative") << -5 << -1;
}

void ZLVSegmentedControlTest::settingTheChoiceIsSilent()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    Rig rig;
    // No row expects 1, so a call without effect cannot pass.
    rig.control->setSelectedSegment(1);
    QSignalSpy spy(rig.control, &ZLVSegmentedControl::segmentClicked);

    rig.control->setSelectedSegment(value);

    QCOMPARE(spy.count(), 0);
    QCOMPARE(rig.control->selectedSegment(), expected);
    QCOMPARE(rig.checkedStates(), onlyChecked(expected, 3));
}

void ZLVSegmentedControlTest::replacedLabelsKeepOrClearTheChoice_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("expected");
    QTest::newRow("more segments keep it") << QStringList{"a", "b", "c", "d"} << 2;
    // The choice is kept by position, not by text: none of the old labels remains, yet index 2
    // stays chosen.
    QTest::newRow("as many segments keep it") << QStringList{"x", "y", "z"} << 2;
    QTest::newRow("too few segments clear it") << QStringList{"a", "b"} << -1;
    QTest::newRow("no segments") << QStringList{} << -1;
}

void ZLVSegmentedControlTest::replacedLabelsKeepOrClearTheChoice()
{
    QFETCH(QStringList, labels);
    QFETCH(int, expected);
    Rig rig;
    // The last of three, so dropping a single segment is enough to clear it.
    rig.control->setSelectedSegment(2);
    QSignalSpy spy(rig.control, &ZLVSegmentedControl::segmentClicked);

    rig.control->setSegmentLabels(labels);

    QCOMPARE(spy.count(), 0);
    QCOMPARE(rig.control->segmentCount(), labels.size());
    QCOMPARE(rig.control->selectedSegment(), expected);
    // The choice has to reach the buttons now in use as well as the control's own index.
    QCOMPARE(rig.checkedStates(), onlyChecked(expected, int(labels.size())));
    const QList<QToolButton*> segments = rig.segments();
    // Ends the test on a mismatch, before the loop indexes both lists.
    QCOMPARE(segments.size(), labels.size());
    for (int index = 0; index < labels.size(); ++index) {
        QCOMPARE(rig.control->labelForSegment(index), labels[index]);
        QCOMPARE(segments[index]->text(), labels[index]);
    }
    // One past the last label gives an empty string; with no segments at all that is index 0.
    QCOMPARE(rig.control->labelForSegment(int(labels.size())), QString());
}

void ZLVSegmentedControlTest::controlIsOneTabStop_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("tabStop");
    QTest::newRow("no choice: the first segment") << -1 << 0;
    // The stop moves with the choice, so Tab returns the user to the chosen segment, not to the
    // first.
    QTest::newRow("the chosen segment") << 2 << 2;
}

void ZLVSegmentedControlTest::controlIsOneTabStop()
{
    QFETCH(int, selected);
    QFETCH(int, tabStop);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.control->setSelectedSegment(selected);
    rig.before->setFocus();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rig.segments()[tabStop]);
    // From segment 0 this also shows that segments 1 and 2 are skipped.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rig.after);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), rig.segments()[tabStop]);
    // Going backwards from segment 2, the focus must leave the control at once rather than step
    // through 1 and 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), rig.before);
}

void ZLVSegmentedControlTest::disabledControlIgnoresInput()
{
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.control->setSelectedSegment(0);
    rig.control->setFocus();
    rig.control->setEnabled(false);
    QSignalSpy spy(rig.control, &ZLVSegmentedControl::segmentClicked);

    for (QToolButton* segment : rig.segments()) {
        QVERIFY(!segment->isEnabled());
        // Clicks and keys are sent to each segment directly, since a disabled widget does not keep
        // the focus.
        QTest::mouseClick(segment, Qt::LeftButton);
        // Right and End would move the choice away from 0 in an enabled control, so the check
        // after the loop can tell whether they got through.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Space, Qt::Key_Return})
            QTest::keyClick(segment, key);
    }

    QCOMPARE(spy.count(), 0);
    QCOMPARE(rig.control->selectedSegment(), 0);
}

void ZLVSegmentedControlTest::labelsFitAndSegmentsShareTheWidth()
{
    // Labels of very different lengths: an equal share of a narrow window would be too small for
    // the longest.
    const QStringList korean = {QStringLiteral("사용 안 함"), QStringLiteral("사용"),
                                QStringLiteral("주간 및 야간 모두 사용")};
    Rig rig(korean);

    // Squeezed as far as the window goes, every label still has its room.
    rig.window.resize(1, 1);
    // A layout may be redone through posted events; delivering them now makes the widths below
    // current ones.
    QApplication::sendPostedEvents();
    const QList<QToolButton*> squeezed = rig.segments();
    for (int index = 0; index < korean.size(); ++index)
        QVERIFY2(squeezed[index]->width() >= squeezed[index]->fontMetrics().horizontalAdvance(korean[index]),
                 qPrintable(korean[index]));

    // Given room, the segments share it alike and fill the control.
    rig.window.resize(1200, rig.window.height());
    QApplication::sendPostedEvents();
    const QList<QToolButton*> wide = rig.segments();
    int total = 0;
    for (const QToolButton* segment : wide) {
        // Widths are whole pixels, so an even split can differ by one: 1000 pixels make 333, 333
        // and 334.
        QVERIFY(qAbs(segment->width() - wide[0]->width()) <= 1);
        total += segment->width();
    }
    // An exact match leaves no room for gaps or margins, and the pixels left over from the
    // division must go to some segment.
    QCOMPARE(total, rig.control->width());
}

void ZLVSegmentedControlTest::toolTipsAndAccessibleNamesFollowTheLabels()
{
    Rig rig;
    rig.control->setSegmentToolTip(1, QStringLiteral("Low sensitivity"));
    rig.control->setSegmentAccessibleName(2, QStringLiteral("High sensitivity"));
    // There is no segment 7; the call must not disturb the texts of the three that exist.
    rig.control->setSegmentToolTip(7, QStringLiteral("ignored"));

    QList<QToolButton*> segments = rig.segments();
    // The tool tip and the accessible name are independent: segment 1 changes only the first,
    // segment 2 only the second, and the label stands in for the rest.
    const QStringList toolTips = {"Off", "Low sensitivity", "High"};
    const QStringList names = {"Off", "Low", "High sensitivity"};
    for (int index = 0; index < 3; ++index) {
        QCOMPARE(segments[index]->toolTip(), toolTips[index]);
        QCOMPARE(segments[index]->accessibleName(), names[index]);
    }

    // New labels bring their own texts back.
    const QStringList labels = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // As many labels as before, so the custom texts must go because the labels are new, not
    // because the number of segments changed.
    rig.control->setSegmentLabels(labels);
    // Fetched again because new labels may bring new buttons, and the old list could then point at
    // hidden ones about to be deleted.
    segments = rig.segments();
    for (int index = 0; index < 3; ++index) {
        QCOMPARE(segments[index]->toolTip(), labels[index]);
        QCOMPARE(segments[index]->accessibleName(), labels[index]);
    }
}

void ZLVSegmentedControlTest::ampersandInALabelIsNoShortcut()
{
    // Qt's buttons read "&" in their text as marking a shortcut letter, so this label used as it
    // is would claim Alt+R.
    Rig rig({QStringLiteral("Front"), QStringLiteral("Front&Rear")});
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    // Focus is kept outside the control, so only a shortcut could make the key reach the segment.
    rig.before->setFocus();
    QSignalSpy spy(rig.control, &ZLVSegmentedControl::segmentClicked);

    QTest::keyClick(&rig.window, Qt::Key_R, Qt::AltModifier);

    // A mnemonic would press the segment at once and click it a moment later.
    QVERIFY(!rig.segments()[1]->isDown());
    QCOMPARE(spy.count(), 0);
    // Assistive tools get the label as given, with the ampersand neither dropped nor doubled.
    QCOMPARE(rig.segments()[1]->accessibleName(), QStringLiteral("Front&Rear"));
}

// Generates main() with a QApplication; the moc include has to follow the class, whose meta-object
// code it defines.
QTEST_MAIN(ZLVSegmentedControlTest)
#include "ZLVSegmentedControlTest.moc"
