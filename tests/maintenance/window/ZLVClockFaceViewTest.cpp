// The clock face picker: the time moves by keys and by dragging the hands, carrying into the hour
// and the half of the day as a watch does, and it tells only the user's changes.
#include "controls/ZLVClockFaceView.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using Hand = ZLVClockFaceView::Hand;

namespace {

// A drag through minute marks, taking a hand at its tip. `marks` run from the first point after
// the press; each is reached at `fraction` of the dial's radius.
struct Drag {
    // Chooses which tip the press lands on and, in the drag test, how far from the centre the
    // pointer travels.
    Hand hand;
    // Marks count sixty to the turn with 0 at twelve, for the hour hand as well: five marks make
    // an hour, so mark 22 is 22 / 5 = 4.4 and points at hour 4.
    QList<double> marks;
};

} // namespace

// The macro must stand at global scope, outside the unnamed namespace, and before the test data
// stores a Drag in a column.
Q_DECLARE_METATYPE(Drag)

class ZLVClockFaceViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ZLVClockFaceView> m_clock;

    // Sends a press, one move per mark and a release. The moves matter one by one: the clock can
    // tell a crossing of twelve only from neighbouring positions, so marks should lie less than
    // half a turn apart.
    void drag(const Drag& drag, double fraction)
    {
        const QPoint start = m_clock->handTip(drag.hand).toPoint();
        QTest::mousePress(m_clock.get(), Qt::LeftButton, {}, start);
        QPoint last = start;
        for (double mark : drag.marks) {
            last = m_clock->facePoint(mark, fraction).toPoint();
            QTest::mouseMove(m_clock.get(), last);
        }
        // The release repeats the last point, so it adds no movement of its own.
        QTest::mouseRelease(m_clock.get(), Qt::LeftButton, {}, last);
    }

private slots:
    void init()
    {
        // The locale is fixed before the clock is built, so the machine's own settings have no say
        // in the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_clock = std::make_unique<ZLVClockFaceView>();
        m_clock->resize(200, 230);
        m_clock->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_clock.get()));
    }

    void cleanup()
    {
        // The clock goes first, so it never sees the locale change back.
        m_clock.reset();
        QLocale::setDefault(QLocale::system());
    }

    void settingTheTimeTellsNobody()
    {
        QSignalSpy changed(m_clock.get(), &ZLVClockFaceView::timeChanged);
        m_clock->setTime(QTime(10, 20, 30));
        // An invalid QTime is ignored: the time set just before must survive it.
        m_clock->setTime(QTime());
        QCOMPARE(m_clock->time(), QTime(10, 20, 30));
        QCOMPARE(m_clock->accessibleDescription(), QStringLiteral("10:20:30"));
        QCOMPARE(changed.count(), 0);
    }

    void keysTurnTheHands_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QTime>("to");
        QTest::newRow("right: a minute on") << QTime(10, 20, 30) << int(Qt::Key_Right) << QTime(10, 21, 30);
        QTest::newRow("left: a minute back") << QTime(10, 20, 30) << int(Qt::Key_Left) << QTime(10, 19, 30);
        QTest::newRow("up: an hour on") << QTime(10, 20, 30) << int(Qt::Key_Up) << QTime(11, 20, 30);
        QTest::newRow("down: an hour back") << QTime(10, 20, 30) << int(Qt::Key_Down) << QTime(9, 20, 30);
        QTest::newRow("page up: AM to PM") << QTime(10, 20, 30) << int(Qt::Key_PageUp) << QTime(22, 20, 30);
        QTest::newRow("page down: PM to AM") << QTime(22, 20, 30) << int(Qt::Key_PageDown) << QTime(10, 20, 30);
        QTest::newRow("minute carries into the hour") << QTime(10, 59, 0) << int(Qt::Key_Right) << QTime(11, 0, 0);
        QTest::newRow("minute borrows from the hour") << QTime(11, 0, 5) << int(Qt::Key_Left) << QTime(10, 59, 5);
        // The time wraps around the day and the seconds stay: 23:59:59 plus one minute is
        // 00:00:59.
        QTest::newRow("past midnight") << QTime(23, 59, 59) << int(Qt::Key_Right) << QTime(0, 0, 59);
        QTest::newRow("back over midnight") << QTime(0, 30, 0) << int(Qt::Key_Down) << QTime(23, 30, 0);
    }

    void keysTurnTheHands()
    {
        QFETCH(QTime, from);
        QFETCH(int, key);
        QFETCH(QTime, to);
        m_clock->setTime(from);
        QSignalSpy changed(m_clock.get(), &ZLVClockFaceView::timeChanged);
        QTest::keyClick(m_clock.get(), static_cast<Qt::Key>(key));
        QCOMPARE(m_clock->time(), to);
        // One key press gives exactly one signal, even when the minute carries into the hour.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toTime(), to);
    }

    void otherKeysGoToTheWindow()
    {
        m_clock->setTime(QTime(10, 20, 30));
        QSignalSpy changed(m_clock.get(), &ZLVClockFaceView::timeChanged);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_A})
            QTest::keyClick(m_clock.get(), key);
        // Right alone would move the minute; with Control held it is not the clock's key.
        QTest::keyClick(m_clock.get(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(m_clock->time(), QTime(10, 20, 30));
        QCOMPARE(changed.count(), 0);
    }

    void draggingAHandTurnsIt_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<Drag>("path");
        QTest::addColumn<QTime>("to");
        QTest::newRow("minute hand to three o'clock") << QTime(10, 20, 30) << Drag{Hand::Minute, {25, 20, 15}}
                                                      << QTime(10, 15, 30);
        // From 59 to 1 the hand goes the short way, two marks on, not 58 back. That passes twelve
        // and carries the hour, so 10:50 ends at 11:05.
        QTest::newRow("minute hand on past twelve carries the hour")
            << QTime(10, 50, 0) << Drag{Hand::Minute, {55, 59, 1, 5}} << QTime(11, 5, 0);
        // From 1 to 58 is three marks back over twelve, which takes an hour off: 10:10 ends at
        // 9:45.
        QTest::newRow("minute hand back past twelve borrows the hour")
            << QTime(10, 10, 0) << Drag{Hand::Minute, {5, 1, 58, 45}} << QTime(9, 45, 0);
        // This path runs by way of six and never meets twelve, so the half of the day stays AM.
        // Mark 22 gives hour 4, and the 20 minutes are kept.
        QTest::newRow("hour hand to four keeps the minutes") << QTime(10, 20, 30)
                                                             << Drag{Hand::Hour, {45, 35, 22}} << QTime(4, 20, 30);
        // From 58 to 2 the hour hand passes twelve and the half flips. Mark 7 is 1.4, so hour 1 in
        // the afternoon: 13:00.
        QTest::newRow("hour hand on past twelve turns AM into PM")
            << QTime(10, 0, 0) << Drag{Hand::Hour, {55, 58, 2, 7}} << QTime(13, 0, 0);
        // From 1 to 58 the hand goes back over twelve into PM. Mark 52 is 10.4, hence 22:30.
        QTest::newRow("hour hand back past twelve turns midnight into the evening")
            << QTime(0, 30, 0) << Drag{Hand::Hour, {1, 58, 52}} << QTime(22, 30, 0);
    }

    void draggingAHandTurnsIt()
    {
        QFETCH(QTime, from);
        QFETCH(Drag, path);
        QFETCH(QTime, to);
        m_clock->setTime(from);
        QSignalSpy changed(m_clock.get(), &ZLVClockFaceView::timeChanged);
        drag(path, path.hand == Hand::Hour ? 0.4 : 0.75);
        QCOMPARE(m_clock->time(), to);
        // A drag may signal at several marks, so no exact count is asked for; only the last signal
        // has to carry the final time.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().first().toTime(), to);
    }

    void aPressOnAHandsTipLeavesTheTime()
    {
        m_clock->setTime(QTime(7, 41, 50));
        QSignalSpy changed(m_clock.get(), &ZLVClockFaceView::timeChanged);
        // The tip is rounded to a whole pixel and may lie slightly off the hand's true angle. A
        // plain click there must not snap the hand to another minute or hour.
        for (Hand hand : {Hand::Hour, Hand::Minute})
            QTest::mouseClick(m_clock.get(), Qt::LeftButton, {}, m_clock->handTip(hand).toPoint());
        QCOMPARE(m_clock->time(), QTime(7, 41, 50));
        QCOMPARE(changed.count(), 0);
    }

    void aClickOnTheDialPointsTheNearestHand()
    {
        // Minute hand at twelve, hour hand at three: a click near nine o'clock on the rim takes
        // the minute hand there.
        m_clock->setTime(QTime(3, 0, 0));
        // The minute hand takes the short way from 0 to 45, a quarter turn back, and so borrows an
        // hour: 2:45, not 3:45.
        QTest::mouseClick(m_clock.get(), Qt::LeftButton, {}, m_clock->facePoint(45, 0.8).toPoint());
        QCOMPARE(m_clock->time(), QTime(2, 45, 0));
        // Now a click near the centre on the way to six takes the hour hand.
        QTest::mouseClick(m_clock.get(), Qt::LeftButton, {}, m_clock->facePoint(32, 0.35).toPoint());
        // Mark 32 is 13 marks from the minute hand at 45 but about 18 from the hour hand near 14,
        // so the angle alone would favour the minute hand. The short reach of 0.35 decides. 32 / 5
        // = 6.4 gives hour 6.
        QCOMPARE(m_clock->time(), QTime(6, 45, 0));
    }

    void theAmPmStripSwitchesTheHalfOfTheDay()
    {
        m_clock->setTime(QTime(9, 15, 0));
        const QPoint strip = m_clock->meridiemRect().center().toPoint();
        // The same point is clicked twice, so the strip toggles the half rather than choosing one
        // by position.
        QTest::mouseClick(m_clock.get(), Qt::LeftButton, {}, strip);
        QCOMPARE(m_clock->time(), QTime(21, 15, 0));
        QTest::mouseClick(m_clock.get(), Qt::LeftButton, {}, strip);
        QCOMPARE(m_clock->time(), QTime(9, 15, 0));
    }

    void aDisabledClockTakesNoInput()
    {
        m_clock->setTime(QTime(9, 15, 0));
        m_clock->setEnabled(false);
        // On an enabled clock the key would give 10:15 and the click on the strip would switch to
        // PM.
        QTest::keyClick(m_clock.get(), Qt::Key_Up);
        QTest::mouseClick(m_clock.get(), Qt::LeftButton, {}, m_clock->meridiemRect().center().toPoint());
        QCOMPARE(m_clock->time(), QTime(9, 15, 0));
    }
};

QTEST_MAIN(ZLVClockFaceViewTest)
#include "ZLVClockFaceViewTest.moc"
