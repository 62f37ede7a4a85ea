// The main window's own chrome on a 1440x900 screen: no frame of the platform, the window buttons
// in the head bar, the skinned play buttons, and full screen with its control bar, left by its
// button, by Escape and by a new play request, always back to the start-up frame.
#include "MainWindowRig.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "controls/TKImageButton.h"
#include "controls/TKThreePartImageView.h"
#include "controls/ZLVStrings.h"
#include "playback/ZLVDualPlayerEngine.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Each moment gives a front and a rear file, so the list has 2 x 2 = 4 rows. Index 2, used below
// for the new play request, is therefore the first file of the second moment.
const MomentFixture kMoments[] = {
    {"always", "2024-03-07 12:00:00", 4, "front,rear"},
    {"event", "2024-03-07 12:05:00", 4, "front,rear"},
};
// The offsets follow from the sizes: (1440 - 1020) / 2 = 210 and (900 - 640) / 2 = 130. A change
// of the start-up size has to change them too.
const QRect kStartFrame(210, 130, 1020, 640); // centred on the 1440x900 screen
const QRect kScreenFrame(0, 0, 1440, 900);

enum class Leave { Button, Escape, SizeStepDown, NewPlayRequest };

} // namespace

// QTest keeps data columns in QVariant, so the enum has to be a known metatype before addColumn
// and QFETCH use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Leave)

class ZLVMainWindowChromeTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_card;
    std::unique_ptr<MainWindowRig> m_rig;

    // Dereferences the rig, so it can only be called between init() and the reset in cleanup().
    CustomWindow& window() const { return *m_rig->delegate().window(); }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        // Every frame compared in this class is absolute, so a screen of another size would fail
        // each test for the wrong reason. It is checked once, up front.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kScreenFrame);
        QVERIFY(m_card.isValid());
        const QString error = MainWindowRig::makeMoments(m_card.path(), kMoments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        m_rig = std::make_unique<MainWindowRig>();
        // The platform may apply the geometry after the window is made. Waiting here gives each
        // test a known frame to start from.
        QTRY_COMPARE_WITH_TIMEOUT(window().geometry(), kStartFrame, MainWindowRig::kPatience);
    }

    void cleanup()
    {
        // Without this reset, init() would build the next rig before the assignment destroyed the
        // old one, and two main windows would exist for a while.
        m_rig.reset();
    }

    void borderlessWithItsOwnButtons()
    {
        QVERIFY(window().windowFlags() & Qt::FramelessWindowHint);
        QWidget* head = m_rig->control<QWidget>("headBox");
        for (const char* name : {"minimizeWindowButton", "maximizeWindowButton", "closeWindowButton"}) {
            auto* button = m_rig->control<TKImageButton>(name);
            QVERIFY2(button && button->isVisible(), name);
            // Only the button's centre is tested, mapped to window coordinates, so an edge that
            // reaches past the head bar does not fail the check.
            QVERIFY2(head->geometry().contains(button->mapTo(&window(), button->rect().center())), name);
        }
        // The play buttons are image buttons of the play family and follow the play state.
        for (const char* name : {"playButton", "playButtonForFullScreen"})
            QCOMPARE(m_rig->control<TKImageButton>(name)->imageName(), QStringLiteral("icon_play_n"));
        QVERIFY(m_rig->openFolder(m_card.path()));
        QVERIFY(m_rig->engine().playAtIndex(0));
        QVERIFY(m_rig->waitUntilPlaying());
        QTRY_COMPARE(m_rig->control<TKImageButton>("playButton")->imageName(), QStringLiteral("icon_pause_n"));
        // Compared without waiting: once the first button shows the pause image, the full screen
        // one must already show it as well.
        QCOMPARE(m_rig->control<TKImageButton>("playButtonForFullScreen")->imageName(), QStringLiteral("icon_pause_n"));
    }

    void fullScreenBarIsSkinned()
    {
        m_rig->control<QAbstractButton>("fullScreenButton")->click();
        QVERIFY(window().isFullScreen());
        // The full screen state is expected right after the click, but the new geometry may arrive
        // later, so only the geometry is polled.
        QTRY_COMPARE_WITH_TIMEOUT(window().geometry(), kScreenFrame, MainWindowRig::kPatience);
        auto* bar = m_rig->control<TKThreePartImageView>("mediaControlBoxForFullScreen");
        QVERIFY(bar && bar->isVisible());
        // Under the video, 36 high, from the left edge to 2 before the right edge.
        QCOMPARE(QRect(bar->mapTo(&window(), QPoint(0, 0)), bar->size()), QRect(0, 900 - 2 - 36, 1438, 36));
        const QImage background = ZLVStrings::pixmap(QStringLiteral("bottom-background")).toImage();
        for (const QPixmap* part : {&bar->leftImage(), &bar->middleImage(), &bar->rightImage()})
            QCOMPARE(part->toImage(), background);
        // Compares what is really painted, not just the pixmaps the bar holds: the pixel halfway
        // along the bar, at x = 1438 / 2 = 719, must match column 4 of the source image in the
        // same row, 30.
        QCOMPARE(bar->grab().toImage().pixel(bar->width() / 2, 30), background.pixel(4, 30));
        for (const char* name : {"headBox", "bodyRightBox", "gsensorBox", "mediaControlBox"})
            QVERIFY2(!m_rig->control<QWidget>(name)->isVisible(), name);
    }

    void leavingReturnsToTheStartFrame_data()
    {
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<int>("stepsBefore"); // size steps up before full screen
        QTest::newRow("leave button") << Leave::Button << 0;
        QTest::newRow("Escape after a size step") << Leave::Escape << 1;
        QTest::newRow("size step down") << Leave::SizeStepDown << 0;
        QTest::newRow("new play request after a size step") << Leave::NewPlayRequest << 1;
    }

    void leavingReturnsToTheStartFrame()
    {
        QFETCH(Leave, leave);
        QFETCH(int, stepsBefore);
        QVERIFY(m_rig->openFolder(m_card.path()));
        QVERIFY(m_rig->engine().playAtIndex(0));
        QVERIFY(m_rig->waitUntilPlaying());
        // Argument 1 is one step up. The step gives the window another frame, so that the return
        // to the start-up frame is told apart from a return to the frame before full screen.
        for (int step = 0; step < stepsBefore; ++step)
            m_rig->delegate().setVideoScaleIndex(1);
        QVERIFY(!window().isFullScreen());
        // With a step made, the frame must differ from the start-up frame, or the final comparison
        // would prove nothing. With no step the second half makes the check pass.
        QVERIFY(window().geometry() != kStartFrame || stepsBefore == 0);
        m_rig->delegate().toggleFullScreen();
        QTRY_COMPARE_WITH_TIMEOUT(window().geometry(), kScreenFrame, MainWindowRig::kPatience);

        switch (leave) {
        case Leave::Button:
            m_rig->control<QAbstractButton>("leaveFullScreenButton")->click();
            break;
        case Leave::Escape:
            // Keys go to the focused widget as they would for a user. When nothing has the focus,
            // the window itself gets the key.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window(), Qt::Key_Escape);
            break;
        case Leave::SizeStepDown:
            m_rig->control<QAbstractButton>("sizeDownButton")->click();
            break;
        case Leave::NewPlayRequest:
            QVERIFY(m_rig->engine().playAtIndex(2));
            break;
        }
        // A play request resets the controls once its telemetry is read, on the main thread.
        QTRY_VERIFY_WITH_TIMEOUT(!window().isFullScreen(), MainWindowRig::kPatience);
        // The expected frame is the same for all four ways and ignores the size steps made
        // earlier.
        QTRY_COMPARE_WITH_TIMEOUT(window().geometry(), kStartFrame, MainWindowRig::kPatience);
        QVERIFY(m_rig->control<QWidget>("headBox")->isVisible());
        QVERIFY(!m_rig->control<QWidget>("mediaControlBoxForFullScreen")->isVisible());
    }
};

QTEST_MAIN(ZLVMainWindowChromeTest)
#include "ZLVMainWindowChromeTest.moc"
