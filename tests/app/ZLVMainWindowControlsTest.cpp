// The playback controls of the main window on a real moment: speed, volume, jumps of ten
// seconds, and the window size steps on a 1440x900 screen (the suite's offscreen screen).
#include "MainWindowRig.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "controls/ZLVStrings.h"
#include "maintenance/window/ZLVTimeSetupController.h"
#include "settings/window/ZLVSettingController.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayInfo.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVVideoView.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// One moment long enough for jumps of ten seconds: the front file has sound, the rear one not.
const MomentFixture kMoments[] = {
    {"always", "2024-03-07 12:00:00", 24, "front", true},
    {"always", "2024-03-07 12:00:00", 24, "rear", false},
};
// Handed to playAtIndex() as a row of the opened list. The tests rely on this row being the file
// with sound, since the volume test expects player1 to be the one heard.
constexpr int kFrontRow = 0;
// Must match the 24 seconds in kMoments. It turns a jump in seconds into a slider fraction: 10 /
// 24 is about 0.417.
constexpr double kLengthSeconds = 24.0;
const QSize kScreen(1440, 900);

enum class Jump { Forward, Backward };

} // namespace

// Lets Jump be a test data column and be read back with QFETCH. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Jump)

class ZLVMainWindowControlsTest : public QObject {
    Q_OBJECT

private:
    // Filled once in initTestCase() and shared by all tests, which only open it.
    QTemporaryDir m_card;
    std::unique_ptr<MainWindowRig> m_rig;

    // A failed check in here leaves only this helper. The calling test carries on, already marked
    // as failed, so the first message is the one to read.
    void playFrontRow()
    {
        QVERIFY(m_rig->openFolder(m_card.path()));
        QVERIFY(m_rig->engine().playAtIndex(kFrontRow));
        QVERIFY(m_rig->waitUntilPlaying());
    }

    // Takes a fraction of the recording from 0 to 1. The end of the move alone does not tell where
    // the player landed, so the position is checked as well. The tolerance of 0.05 is 1.2 seconds
    // of the 24.
    void seekTo(double fraction)
    {
        m_rig->moveSlider(fraction);
        QTRY_VERIFY_WITH_TIMEOUT(!m_rig->engine().isMoving(), MainWindowRig::kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_rig->player1().position() - fraction) < 0.05, MainWindowRig::kPatience);
    }

    // Looks the control up as QAbstractButton, so push buttons and tool buttons both work. click()
    // does nothing on a disabled button, so the steps at a limit pass whether the button is
    // disabled or simply has no effect there.
    void click(const char* button)
    {
        auto* control = m_rig->control<QAbstractButton>(button);
        QVERIFY2(control, button);
        control->click();
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        // The window size test computes with this screen. A failure in initTestCase() keeps the
        // test functions from running at all.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
        QVERIFY(m_card.isValid());
        const QString error = MainWindowRig::makeMoments(m_card.path(), kMoments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        m_rig = std::make_unique<MainWindowRig>();
    }

    void cleanup()
    {
        // Destroys the window before the next init(). Assigning the new rig there would otherwise
        // build it while the old one still existed.
        m_rig.reset();
    }

    void theSettingsButtonOpensOneSettingsWindowAtATime()
    {
        ZLVAppDelegate& delegate = m_rig->delegate();
        QVERIFY(!delegate.lastDialogController());
        click("settingsButton");
        // A QPointer turns null when its widget is destroyed, which is how the end of the first
        // window is seen below.
        QPointer<QWidget> first = delegate.lastDialogController();
        QVERIFY(qobject_cast<ZLVSettingController*>(first.data()));
        QVERIFY(first->isVisible());
        QVERIFY(!first->isModal());

        // A second opening replaces the first window, which goes away.
        click("settingsButton");
        QWidget* second = delegate.lastDialogController();
        QVERIFY(second && second != first);
        QVERIFY(second->isVisible());
        // Retried with the event loop running, so a deferred deletion counts too.
        QTRY_VERIFY(!first);
    }

    void theTimeSetupButtonOpensATimeWindowThatTheNextDialogReplaces()
    {
        ZLVAppDelegate& delegate = m_rig->delegate();
        click("timeSetupButton");
        QPointer<QWidget> timeWindow = delegate.lastDialogController();
        QVERIFY(qobject_cast<ZLVTimeSetupController*>(timeWindow.data()));
        QVERIFY(timeWindow->isVisible());
        QVERIFY(!timeWindow->isModal());

        // The two kinds of dialog share one place: opening either one replaces whichever was open.
        click("settingsButton");
        QVERIFY(qobject_cast<ZLVSettingController*>(delegate.lastDialogController()));
        QTRY_VERIFY(!timeWindow);
    }

    void speedStepsBetweenOneAndTwo()
    {
        playFrontRow();
        ZLVPlayInfo& playInfo = *m_rig->delegate().playInfo();
        auto* speedText = m_rig->control<QPushButton>("speedTextButton");
        QCOMPARE(playInfo.speed(), 1.0);
        QCOMPARE(speedText->text(), QStringLiteral("1.0x"));

        // The rows build on each other: 1.0 goes to 2.0, stays at 2.0, returns to 1.0, stays at
        // 1.0, and rises again. The repeats prove the limits, and the last row proves that
        // pressing at the lower limit left nothing behind.
        const struct {
            const char* button;
            double speed;
            const char* text;
        } steps[] = {
            {"increaseSpeedButton", 2.0, "2.0x"},
            {"increaseSpeedButton", 2.0, "2.0x"},
            {"decreaseSpeedButton", 1.0, "1.0x"},
            {"decreaseSpeedButton", 1.0, "1.0x"},
            {"increaseSpeedButton", 2.0, "2.0x"},
        };
        for (const auto& step : steps) {
            click(step.button);
            QCOMPARE(playInfo.speed(), step.speed);
            QCOMPARE(speedText->text(), QString::fromLatin1(step.text));
            QCOMPARE(m_rig->player1().rate(), float(step.speed));
            QCOMPARE(m_rig->player2().rate(), float(step.speed));
        }
    }

    void scaleFollowsThePictureHeight()
    {
        playFrontRow();
        // The video area's height over the picture's: 372 / 180 in the smallest window.
        const int areaHeight = m_rig->control<QWidget>("videoContainerView")->height();
        // Pins the layout first, so a changed area height fails here and not as a puzzling scale.
        // 372 / 180 is about 2.067, shown as "2.07x".
        QCOMPARE(areaHeight, 372);
        const double scale = areaHeight / 180.0;
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->delegate().playInfo()->scale(), scale, MainWindowRig::kPatience);
        QCOMPARE(m_rig->control<QPushButton>("sizeTextButton")->text(), QString::asprintf("%.2fx", scale));
    }

    void volumeStepsStayWithinLimits_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");

        // A step is 10 and the range is 0 to 200: 195 + 10 is cut to 200, and 5 - 10 is cut to 0.
        QTest::newRow("up to the top") << 195 << "volumeUpButton" << 200;
        QTest::newRow("up at the top") << 200 << "volumeUpButton" << 200;
        QTest::newRow("down to silence") << 5 << "volumeDownButton" << 0;
        QTest::newRow("down at silence") << 0 << "volumeDownButton" << 0;
        QTest::newRow("one step up") << 120 << "volumeUpButton" << 130;
    }

    void volumeStepsStayWithinLimits()
    {
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, expected);

        playFrontRow();
        ZLVPlayer& heard = m_rig->player1();
        // The muting must have settled before the volume is touched, as the final check compares
        // against this state.
        QTRY_VERIFY_WITH_TIMEOUT(!heard.isMuted() && m_rig->player2().isMuted(), MainWindowRig::kPatience);
        auto* slider = m_rig->control<QSlider>("volumeSlider");
        slider->setValue(start);
        QCOMPARE(m_rig->engine().volume(), unsigned(start));

        click(button.toLatin1().constData());
        QCOMPARE(m_rig->engine().volume(), unsigned(expected));
        QCOMPARE(slider->value(), expected);
        QCOMPARE(heard.volume(), expected);
        // Volume and muting are separate: even at volume 0 the heard player is not muted, and no
        // step may unmute the other.
        QVERIFY(!heard.isMuted() && m_rig->player2().isMuted());
    }

    void jumpsOfTenSeconds_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<Jump>("jump");
        // Where the main player lands, as a shift in milliseconds from where it was; unused when
        // the jump ends at an edge of the recording.
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("edge");

        // In the 24 seconds, 0.1 is 2.4 s and lands near 12.4 s; 0.6 is 14.4 s and lands near 4.4
        // s. From 0.7 only 7.2 s are left, and 0.3 lies 7.2 s in, so those two jumps stop at an
        // edge.
        QTest::newRow("forward") << 0.1 << Jump::Forward << 10000 << "";
        QTest::newRow("back") << 0.6 << Jump::Backward << -10000 << "";
        QTest::newRow("forward with less than ten seconds left") << 0.7 << Jump::Forward << 0 << "end";
        QTest::newRow("back within the first ten seconds") << 0.3 << Jump::Backward << 0 << "start";
    }

    void jumpsOfTenSeconds()
    {
        QFETCH(double, from);
        QFETCH(Jump, jump);
        QFETCH(int, shift);
        QFETCH(QString, edge);

        playFrontRow();
        seekTo(from);
        ZLVDualPlayerEngine& engine = m_rig->engine();
        ZLVPlayer& player1 = m_rig->player1();
        ZLVPlayer& player2 = m_rig->player2();
        const qint64 before = player1.time();
        const double positionBefore = player1.position();
        click(jump == Jump::Forward ? "jumpForwardButton" : "jumpBackwardButton");

        if (edge == QLatin1String("end")) {
            QTRY_VERIFY_WITH_TIMEOUT(player1.position() >= 0.998f && player2.position() >= 0.998f, MainWindowRig::kPatience);
            return;
        }
        if (edge == QLatin1String("start")) {
            // Normal play cannot bring the players back below 3 seconds from about 7.
            QTRY_VERIFY_WITH_TIMEOUT(player1.time() < 3000 && player2.time() < 3000, MainWindowRig::kPatience);
            return;
        }

        // Checked straight after the click, before any retrying check runs the event loop and lets
        // the move finish.
        QVERIFY(engine.isMoving());
        if (jump == Jump::Forward) {
            // From 0.1 the target is about 0.517. The tolerance of 0.02 is roughly half a second.
            const double target = positionBefore + 10.0 / kLengthSeconds;
            QVERIFY2(qAbs(engine.movingPosition() - target) < 0.02, qPrintable(QString::number(engine.movingPosition())));
            // The slider counts in thousandths, so one unit of rounding is allowed.
            QVERIFY(qAbs(m_rig->control<QSlider>("videoPositionSlider")->value() / 1000.0 - engine.movingPosition()) <= 0.001);
        }
        // Four seconds of normal play cannot reach the window, so only the jump can.
        const qint64 low = before + shift - 1000;
        // The margin is wider above because play runs on after landing. From 2400 ms a forward
        // jump must be seen between 11400 and 14900 ms, while four seconds of plain play reach
        // only about 6400.
        const qint64 high = before + shift + 2500;
        QTRY_VERIFY2_WITH_TIMEOUT(player1.time() >= low && player1.time() <= high,
                                  qPrintable(QStringLiteral("%1 ms, wanted %2 to %3").arg(player1.time()).arg(low).arg(high)),
                                  4000);
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isMoving(), MainWindowRig::kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player2.position() - player1.position()) < 0.05f, MainWindowRig::kPatience);
    }

    void sizeStepsGrowUntilFullScreen()
    {
        CustomWindow& window = *m_rig->delegate().window();
        const QRect start(210, 130, 1020, 640); // centred on the 1440x900 screen
        QTRY_COMPARE_WITH_TIMEOUT(window.geometry(), start, MainWindowRig::kPatience);

        // Each step adds a fifth of the starting size, 204 by 128, so 1020x640 becomes 1224x768.
        // The rows run on one window, so their order matters.
        const struct {
            int step;
            QSize size; // empty: the window covers the screen
        } steps[] = {
            {1, QSize(1224, 768)},
            // 1428x896 is higher than the screen less 100: full screen instead.
            {1, QSize()},
            {1, QSize()},
            // Leaving full screen returns to the frame the window started with, nothing more.
            {-1, QSize(1020, 640)},
            // Never below the smallest window.
            {-1, QSize(1020, 640)},
            {0, QSize(1020, 640)},
        };
        for (const auto& step : steps) {
            // The argument acts as a relative step here: 1 grows, -1 shrinks and 0 leaves the size
            // alone.
            m_rig->delegate().setVideoScaleIndex(step.step);
            const bool fullScreen = step.size.isEmpty();
            QCOMPARE(window.isFullScreen(), fullScreen);
            // The lower left corner stays put while the window grows upwards and to the right.
            // QRect::bottom() is one less than top plus height, hence the + 1: 770 - 768 puts the
            // top of the 1224x768 window at 2.
            const QRect wanted = fullScreen ? QRect(QPoint(0, 0), kScreen)
                                            : QRect(QPoint(start.left(), start.bottom() + 1 - step.size.height()), step.size);
            QTRY_COMPARE_WITH_TIMEOUT(window.geometry(), wanted, MainWindowRig::kPatience);
            QCOMPARE(m_rig->control<QWidget>("bodyRightBox")->isVisible(), !fullScreen);
            QCOMPARE(m_rig->control<QWidget>("headBox")->isVisible(), !fullScreen);
        }
    }
};

QTEST_MAIN(ZLVMainWindowControlsTest)
#include "ZLVMainWindowControlsTest.moc"
