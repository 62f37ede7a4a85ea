// Both video views of the main window show the whole picture with its shape kept, at every
// window size step and in full screen. The generated pictures carry a white border on all four
// edges and a frame counter (FrameMarks.h), read back from what the views paint.
#include "FrameCounter.h"
#include "MainWindowRig.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "controls/ZLVStrings.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVVideoView.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class ZLVMainWindowPictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
    }

    void bothViewsShowTheWholePictureAtEverySize_data()
    {
        QTest::addColumn<QSize>("recording");
        QTest::newRow("640x360") << QSize(640, 360);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("4:3") << QSize(480, 360);
    }

    void bothViewsShowTheWholePictureAtEverySize()
    {
        QFETCH(QSize, recording);
        QTemporaryDir card;
        const QString error = MainWindowRig::makeMoment(
            card.path(), {"always", "2024-03-07 12:00:00", 10, "front,rear", false,
                          QStringLiteral("%1x%2").arg(recording.width()).arg(recording.height())});
        QVERIFY2(error.isEmpty(), qPrintable(error));

        MainWindowRig rig;
        QVERIFY(rig.openFolder(card.path()));
        QVERIFY(rig.engine().playAtIndex(0));
        QVERIFY(rig.waitUntilPlaying());
        const QList<ZLVVideoView*> views = rig.window().findChildren<ZLVVideoView*>();
        QCOMPARE(views.size(), 2);
        for (ZLVVideoView* view : views)
            QTRY_VERIFY_WITH_TIMEOUT(view->hasFrame(), MainWindowRig::kPatience);
        rig.engine().clickPlayButton();
        QTRY_VERIFY_WITH_TIMEOUT(!rig.player1().isPlaying() && !rig.player2().isPlaying(), MainWindowRig::kPatience);

        // The start size, larger steps up to full screen, and back out of it.
        CustomWindow& window = *rig.delegate().window();
        bool sawFullScreen = false;
        int checkedViews = 0;
        for (int step : {0, 1, 1, -1}) {
            rig.delegate().setVideoScaleIndex(step);
            QTest::qWait(200); // the layout settles after the window's new frame
            sawFullScreen = sawFullScreen || window.isFullScreen();
            for (ZLVVideoView* view : views) {
                // Full screen shows the main view alone.
                if (!view->isVisible())
                    continue;
                const QString fault = wholePictureFault(view->grab().toImage(), recording,
                                                        ZLVVideoView::pictureRect(recording, view->rect()));
                QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 (full screen %2)")
                                                         .arg(fault).arg(window.isFullScreen())));
                ++checkedViews;
            }
        }
        QVERIFY(sawFullScreen);
        QVERIFY(checkedViews >= 5);
    }
};

QTEST_MAIN(ZLVMainWindowPictureTest)
#include "ZLVMainWindowPictureTest.moc"
