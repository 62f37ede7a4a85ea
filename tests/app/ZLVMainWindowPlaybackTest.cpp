// The main window playing a generated card: the recording table, both cameras of a moment
// started together, re-alignment after a seek, the next entry after the end, the swap of the
// views with the heard camera kept, a file that cannot be played, and requests, stops and drags
// that come while a swap, a seek, the end watch or a loading request is still running.
#include "FrameCounter.h"
#include "MainWindowRig.h"
#include "ManualStepScheduler.h"
#include "display/ZLVMapView.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "controls/ZLVStrings.h"
#include "controls/TKVideoBackgroundImageView.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVFrameGrid.h"
#include "playback/ZLVPlayInfo.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVVideoView.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <QFile>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The card in list order: by time, a later kind first at the same time, front before rear.
const QStringList kRows = {
    "park_20240307_080000_R.mp4", // rear camera only
    "evnt_20240307_090000_F.mp4", // both with sound
    "evnt_20240307_090000_R.mp4",
    "alwa_20240307_090000_F.mp4", // front camera only, with sound
    "alwa_20240307_100000_F.mp4", // with sound
    "alwa_20240307_100000_R.mp4", // silent
    "alwa_20240307_110000_F.mp4", // not a video at all
};
enum Row { kRearOnly, kEventFront, kEventRear, kFrontOnly, kSoundFront, kSilentRear, kGarbage };

// What the user does while the end watch waits to move to the next entry.
enum EndWatchAction { DoubleClickRow, DoubleClickSameRow, PlayFromSlider, PlayFromSliderThenDoubleClickRow };

const MomentFixture kMoments[] = {
    {"parking", "2024-03-07 08:00:00", 4, "rear", false},
    {"event", "2024-03-07 09:00:00", 4, "front,rear", true},
    {"always", "2024-03-07 09:00:00", 4, "front", true},
    {"always", "2024-03-07 10:00:00", 20, "front", true},
    {"always", "2024-03-07 10:00:00", 20, "rear", false},
};

} // namespace

class ZLVMainWindowPlaybackTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_card;
    std::unique_ptr<MainWindowRig> m_rig;
    // The engine's delayed steps, for the tests that hold them.
    ManualStepScheduler m_steps;

    void playRow(int row)
    {
        QVERIFY(m_rig->engine().playAtIndex(row));
        QVERIFY2(m_rig->waitUntilPlaying(), qPrintable(kRows[row]));
    }

    bool isHeard(const ZLVPlayer& player) const
    {
        return !player.isMuted() && player.volume() == int(m_rig->engine().volume());
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QVERIFY(m_card.isValid());
        const QString error = MainWindowRig::makeMoments(m_card.path(), kMoments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QFile garbage(m_card.filePath(kRows[kGarbage]));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        QByteArray bytes(64 * 1024, '\0');
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        garbage.write(bytes);
    }

    void init()
    {
        m_rig = std::make_unique<MainWindowRig>();
        QVERIFY(m_rig->openFolder(m_card.path()));
    }

    void cleanup()
    {
        m_rig.reset();
        m_steps = ManualStepScheduler();
    }

    void openingAFolderListsItsRecordingsInOrder()
    {
        QCOMPARE(m_rig->rowFileNames(), kRows);
        QCOMPARE(m_rig->engine().mediaIndex(), -1);

        // Opening a folder again lists it again and brings the list back in place of the map.
        m_rig->delegate().clickMapViewButton();
        QCOMPARE(m_rig->delegate().rightViewMode(), 1);
        QVERIFY(m_rig->openFolder(m_card.path()));
        QCOMPARE(m_rig->delegate().rightViewMode(), 0);
        QVERIFY(m_rig->control<QTableView>("mediaListTableView")->isVisible());
        QCOMPARE(m_rig->rowFileNames(), kRows);
    }

    // The map page is made after the window's first paint, then follows the played recording.
    void mapViewLoadsItsPageOnceTheWindowHasShown()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->delegate().mapWebView() != nullptr, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ZLVMapView::of(m_rig->delegate().mapWebView())->isPageLoaded(), 20000);
        QCOMPARE(ZLVMapView::of(m_rig->delegate().mapWebView())->url(), QUrl(QStringLiteral("qrc:/map/map2_eng.htm")));
    }

    void doubleClickPlaysTheMoment_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("secondFile");
        QTest::addColumn<QString>("mainLogo");
        QTest::addColumn<QString>("secondLogo");
        QTest::addColumn<bool>("hasTelemetry");
        // The audio toggle: hidden, or shown and set to the camera heard.
        QTest::addColumn<QString>("heard");

        // Both event files have sound: the main player's camera is heard.
        QTest::newRow("front row") << int(kEventFront) << kRows[kEventRear] << "v1_front_logo" << "v2_rear_logo" << true << "front";
        QTest::newRow("rear row") << int(kEventRear) << kRows[kEventFront] << "v1_rear_logo" << "v2_front_logo" << true << "rear";
        // Without a second file there is no camera to choose, sound or not.
        QTest::newRow("front camera only") << int(kFrontOnly) << "" << "v1_front_logo" << "v2_rear_logo" << true << "";
        // Only a front file carries the telemetry the readout uses.
        QTest::newRow("rear camera only") << int(kRearOnly) << "" << "v1_rear_logo" << "v2_front_logo" << false << "";
    }

    void doubleClickPlaysTheMoment()
    {
        QFETCH(int, row);
        QFETCH(QString, secondFile);
        QFETCH(QString, mainLogo);
        QFETCH(QString, secondLogo);
        QFETCH(bool, hasTelemetry);
        QFETCH(QString, heard);

        auto* table = m_rig->control<QTableView>("mediaListTableView");
        QVERIFY(m_rig->doubleClickRow(row));
        QVERIFY2(m_rig->waitUntilPlaying(), qPrintable(kRows[row]));

        ZLVPlayer& player1 = m_rig->player1();
        ZLVPlayer& player2 = m_rig->player2();
        QCOMPARE(m_rig->engine().mediaIndex(), qint64(row));
        QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), row);
        QCOMPARE(MainWindowRig::fileOf(player1), kRows[row]);
        QCOMPARE(MainWindowRig::fileOf(player2), secondFile);
        QVERIFY(m_rig->delegate().playInfo()->isPlaying());
        QVERIFY(MainWindowRig::showsLogo(*m_rig->control<TKVideoBackgroundImageView>("player1BackgroundView"), mainLogo));
        QVERIFY(MainWindowRig::showsLogo(*m_rig->control<TKVideoBackgroundImageView>("player2BackgroundView"), secondLogo));

        const bool alone = secondFile.isEmpty();
        QTRY_VERIFY_WITH_TIMEOUT(player1.videoView()->isVisible(), MainWindowRig::kPatience);
        QTRY_COMPARE_WITH_TIMEOUT(player2.videoView()->isVisible(), !alone, MainWindowRig::kPatience);
        QCOMPARE(m_rig->control<QToolButton>("swapButton")->isEnabled(), !alone);
        auto* audioToggle = m_rig->control<QToolButton>("audioToggleButton");
        QTRY_COMPARE_WITH_TIMEOUT(audioToggle->isVisible(), !heard.isEmpty(), MainWindowRig::kPatience);
        if (!heard.isEmpty()) {
            QCOMPARE(audioToggle->isChecked(), heard == QLatin1String("rear"));
            QTRY_VERIFY_WITH_TIMEOUT(isHeard(player1) && player2.isMuted(), MainWindowRig::kPatience);
        }

        QCOMPARE(!m_rig->engine().blackBoxData()->m_Times().empty(), hasTelemetry);
        QTRY_VERIFY_WITH_TIMEOUT(!m_rig->delegate().isLoading(), MainWindowRig::kPatience);
    }

    void aPlayRequestIsClampedAndHeldUntilItStarts_data()
    {
        QTest::addColumn<qint64>("requested");
        QTest::addColumn<qint64>("played");
        // The last row is not a video: refused before libVLC, its request ends at once and
        // holds nothing up.
        QTest::addColumn<bool>("held");
        QTest::newRow("beyond the end") << qint64(1000) << qint64(kRows.size() - 1) << false;
        QTest::newRow("before the start") << qint64(-5) << qint64(0) << true;
    }

    void aPlayRequestIsClampedAndHeldUntilItStarts()
    {
        QFETCH(qint64, requested);
        QFETCH(qint64, played);
        QFETCH(bool, held);
        ZLVDualPlayerEngine& engine = m_rig->engine();
        QVERIFY(engine.playAtIndex(requested));
        QCOMPARE(engine.mediaIndex(), played);
        QCOMPARE(engine.playAtIndex(kEventFront), !held);
        QCOMPARE(engine.mediaIndex(), held ? played : qint64(kEventFront));
    }

    void aSeekSendsBothPlayersToTheSamePicture()
    {
        playRow(kSoundFront);
        ZLVDualPlayerEngine& engine = m_rig->engine();
        ZLVPlayer& player1 = m_rig->player1();
        ZLVPlayer& player2 = m_rig->player2();

        m_rig->moveSlider(0.5);
        QVERIFY(engine.isMoving());
        QCOMPARE(m_rig->delegate().playInfo()->position(), 0.5);
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isMoving(), MainWindowRig::kPatience);
        // Both went to the same time at once and play on together from there: once was a seek of
        // the first and, later, a second seek of the other to where the first was thought to be,
        // which left them a picture or two apart.
        QTRY_VERIFY_WITH_TIMEOUT(engine.mediaIndex() == kSoundFront && player1.isPlaying() && player2.isPlaying()
                                     && player1.position() >= 0.45f && player1.position() < 0.9f,
                                 MainWindowRig::kPatience);
        const QList<ZLVVideoView*> views = m_rig->window().findChildren<ZLVVideoView*>();
        QCOMPARE(views.size(), 2);
        // On a busy machine the second view's first picture after the resume can come a moment
        // after the first view's: how soon they agree is the sync benchmark's figure; here they
        // must come to agree and then stay together.
        const auto together = [&views] {
            const int front = readFrameCounter(views[0]->currentFrame());
            const int rear = readFrameCounter(views[1]->currentFrame());
            return front >= 0 && rear >= 0 && qAbs(front - rear) <= 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(together(), MainWindowRig::kPatience);
        for (int sample = 0; sample < 10; ++sample) {
            const int front = readFrameCounter(views[0]->currentFrame());
            const int rear = readFrameCounter(views[1]->currentFrame());
            QVERIFY2(front >= 0 && rear >= 0 && qAbs(front - rear) <= 1,
                     qPrintable(QStringLiteral("frames %1 and %2").arg(front).arg(rear)));
            QTest::qWait(100);
        }
    }

    // A drag sends the slider through many values while each seek holds the players for a
    // moment; the drag's last value is where the user let go, and that is where both players go.
    void theLastValueOfADragIsApplied_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("paused") << true;
        QTest::newRow("playing") << false;
    }

    void theLastValueOfADragIsApplied()
    {
        QFETCH(bool, paused);
        playRow(kSoundFront);
        ZLVDualPlayerEngine& engine = m_rig->engine();
        ZLVPlayer& player1 = m_rig->player1();
        ZLVPlayer& player2 = m_rig->player2();
        if (paused) {
            m_rig->control<QToolButton>("playButton")->click();
            QTRY_VERIFY_WITH_TIMEOUT(player1.state() == ZLVPlayer::State::Paused
                                         && player2.state() == ZLVPlayer::State::Paused, MainWindowRig::kPatience);
        }

        for (double value : {0.3, 0.5, 0.7})
            m_rig->moveSlider(value);
        QCOMPARE(engine.movingPosition(), 0.3);
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isMoving() && engine.movingPosition() == 0.7, MainWindowRig::kPatience);
        const auto near = [](float position) { return position >= 0.65f && position < 0.9f; };
        QTRY_VERIFY_WITH_TIMEOUT(near(player1.position()) && near(player2.position()), MainWindowRig::kPatience);
        QCOMPARE(engine.mediaIndex(), qint64(kSoundFront));
        QVERIFY(near(float(m_rig->delegate().playInfo()->position())));
        QCOMPARE(player1.state() == ZLVPlayer::State::Paused, paused);
    }

    void theNextEntryStartsAfterTheEnd()
    {
        playRow(kEventFront);
        m_rig->moveSlider(0.6);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->engine().mediaIndex(), qint64(kEventRear), 3 * MainWindowRig::kPatience);
        QVERIFY(m_rig->waitUntilPlaying());
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kRows[kEventRear]);
        QCOMPARE(MainWindowRig::fileOf(m_rig->player2()), kRows[kEventFront]);
        QCOMPARE(m_rig->control<QTableView>("mediaListTableView")->selectionModel()->selectedRows().value(0).row(),
                 int(kEventRear));
    }

    void aSwapKeepsTheHeardCamera()
    {
        playRow(kSoundFront);
        ZLVDualPlayerEngine& engine = m_rig->engine();
        ZLVPlayer& player1 = m_rig->player1();
        ZLVPlayer& player2 = m_rig->player2();
        ZLVPlayInfo& playInfo = *m_rig->delegate().playInfo();
        auto* audioToggle = m_rig->control<QToolButton>("audioToggleButton");

        // Only the front file has sound, so the front camera is heard.
        QTRY_VERIFY_WITH_TIMEOUT(isHeard(player1) && player2.isMuted(), MainWindowRig::kPatience);
        QCOMPARE(playInfo.audioMediaDirection(), 0);

        m_rig->control<QToolButton>("swapButton")->click();
        QVERIFY(engine.isSwapping());
        // A second swap while the first runs changes nothing.
        engine.swapPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isSwapping(), MainWindowRig::kPatience);

        QCOMPARE(MainWindowRig::fileOf(player1), kRows[kSilentRear]);
        QCOMPARE(MainWindowRig::fileOf(player2), kRows[kSoundFront]);
        QVERIFY(MainWindowRig::showsLogo(*m_rig->control<TKVideoBackgroundImageView>("player1BackgroundView"), "v1_rear_logo"));
        QVERIFY(MainWindowRig::showsLogo(*m_rig->control<TKVideoBackgroundImageView>("player2BackgroundView"), "v2_front_logo"));
        QCOMPARE(playInfo.audioMediaDirection(), 0);
        QVERIFY(isHeard(player2));
        QVERIFY(player1.isMuted());
        QVERIFY(audioToggle->isVisible() && !audioToggle->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(player1.isPlaying() && player2.isPlaying(), MainWindowRig::kPatience);
    }

    void theAudioToggleChoosesTheHeardCamera()
    {
        playRow(kSoundFront);
        ZLVPlayer& player1 = m_rig->player1();
        ZLVPlayer& player2 = m_rig->player2();
        auto* audioToggle = m_rig->control<QToolButton>("audioToggleButton");
        QTRY_VERIFY_WITH_TIMEOUT(isHeard(player1) && player2.isMuted(), MainWindowRig::kPatience);

        audioToggle->click();
        QCOMPARE(m_rig->delegate().playInfo()->audioMediaDirection(), 1);
        QVERIFY(isHeard(player2) && player1.isMuted());
        audioToggle->click();
        QCOMPARE(m_rig->delegate().playInfo()->audioMediaDirection(), 0);
        QVERIFY(isHeard(player1) && player2.isMuted());
    }

    // A play request while the views change places ends the swap: swaps and seeks work again at
    // once, and the position follows the new recording instead of the swap's target.
    void aPlayRequestDuringASwapEndsTheSwap()
    {
        playRow(kSoundFront);
        ZLVDualPlayerEngine& engine = m_rig->engine();
        m_rig->control<QToolButton>("swapButton")->click();
        QVERIFY(engine.isSwapping() && engine.isMoving());

        QVERIFY(m_rig->doubleClickRow(kEventFront));
        QVERIFY(m_rig->waitUntilPlaying());
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kRows[kEventFront]);
        QVERIFY(!engine.isSwapping());
        QVERIFY(!engine.isMoving());

        m_rig->moveSlider(0.5);
        QVERIFY(engine.isMoving());
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isMoving(), MainWindowRig::kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->isPlayingRequest() && m_rig->player1().position() < 0.9f, MainWindowRig::kPatience);
        m_rig->control<QToolButton>("swapButton")->click();
        QVERIFY(engine.isSwapping());
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isSwapping(), MainWindowRig::kPatience);
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kRows[kEventRear]);
    }

    // The steps a swap leaves waiting belong to its request. A play request within the swap's
    // first 0.8 s plays the new recording on: it is never paused, nor sent to the time the swap
    // would have restored (half-way through the recording before).
    void aSwapsStepsDoNotReachTheNextRequest()
    {
        ZLVDualPlayerEngine& engine = m_rig->engine();
        engine.setStepScheduler(&m_steps);
        playRow(kSoundFront);
        m_rig->moveSlider(0.5);
        m_steps.advance(300);
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->isPlayingRequest() && m_rig->player1().position() >= 0.5f, MainWindowRig::kPatience);
        m_rig->control<QToolButton>("swapButton")->click();
        QVERIFY(engine.isSwapping());
        m_steps.advance(400);

        QVERIFY(m_rig->doubleClickRow(kSilentRear));
        QVERIFY(m_rig->waitUntilPlaying());
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kRows[kSilentRear]);
        bool pausedSince = false;
        for (ZLVPlayer* player : {&m_rig->player1(), &m_rig->player2()}) {
            connect(player, &ZLVPlayer::stateChanged, this,
                    [&pausedSince, player] { pausedSince = pausedSince || player->state() == ZLVPlayer::State::Paused; });
        }
        QSignalSpy reports(&m_rig->player1(), &ZLVPlayer::timeChanged);
        m_steps.advance(3000);

        QVERIFY(!engine.isSwapping() && !engine.isMoving());
        QVERIFY2(m_rig->delegate().playInfo()->position() < 0.25,
                 qPrintable(QString::number(m_rig->delegate().playInfo()->position())));
        QTRY_VERIFY_WITH_TIMEOUT(pausedSince || reports.size() >= 4, MainWindowRig::kPatience);
        QVERIFY(!pausedSince);
        QVERIFY2(m_rig->player1().position() < 0.25f, qPrintable(QString::number(m_rig->player1().position())));
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kRows[kSilentRear]);
    }

    // A seek's alignment belongs to its request: the one a seek of the request before left
    // waiting neither ends the move of a seek made since nor resumes the players that it holds.
    void aSeeksAlignmentDoesNotEndANewerRequestsMove()
    {
        ZLVDualPlayerEngine& engine = m_rig->engine();
        engine.setStepScheduler(&m_steps);
        playRow(kSoundFront);
        m_rig->moveSlider(0.5);
        QCOMPARE(m_steps.pending(), 1);

        playRow(kSilentRear);
        m_rig->moveSlider(0.25);
        QVERIFY(engine.isMoving());
        QCOMPARE(m_steps.pending(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->player1().state() == ZLVPlayer::State::Paused
                                     && m_rig->player2().state() == ZLVPlayer::State::Paused, MainWindowRig::kPatience);
        QVERIFY(m_steps.runNext());
        QVERIFY(engine.isMoving());
        QCOMPARE(engine.movingPosition(), 0.25);

        QVERIFY(m_steps.runNext());
        QVERIFY(!engine.isMoving());
        const auto near = [](float position) { return position >= 0.2f && position < 0.5f; };
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->isPlayingRequest() && near(m_rig->player1().position())
                                     && near(m_rig->player2().position()), MainWindowRig::kPatience);
    }

    // libVLC loses a seek sent in the first moments of a pause (that player then shows nothing
    // new until it plays again): the seeks of that moment are held until the pause has settled
    // (ZLVMainWindowSeekTest steps at once after a pause), or go out before a play that comes
    // first; a newer request drops them.
    void seeksRightAfterAPauseWaitUntilItSettles_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("play comes first") << "play";
        QTest::newRow("a newer request comes first") << "request";
    }

    void seeksRightAfterAPauseWaitUntilItSettles()
    {
        QFETCH(QString, then);
        ZLVDualPlayerEngine& engine = m_rig->engine();
        ZLVPlayer& player1 = m_rig->player1();
        ZLVPlayer& player2 = m_rig->player2();
        engine.setStepScheduler(&m_steps);
        playRow(kSoundFront);
        const auto frameOf = [](const ZLVPlayer& player) { return readFrameCounter(player.videoView()->currentFrame()); };
        QTRY_VERIFY_WITH_TIMEOUT(frameOf(player1) >= 15, MainWindowRig::kPatience);
        m_rig->control<QToolButton>("playButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(player1.state() == ZLVPlayer::State::Paused && player2.state() == ZLVPlayer::State::Paused,
                                 MainWindowRig::kPatience);
        QCOMPARE(m_steps.pending(), 1);
        engine.jumpForward();
        engine.stepFrameForward();
        const int wanted = int(ZLVFrameGrid(player1.length()).frameAt(engine.shownTime()));
        QVERIFY(wanted > 300);

        if (then == QLatin1String("play")) {
            m_rig->control<QToolButton>("playButton")->click();
            const auto fromTheHeldSeek = [&](const ZLVPlayer& player) { return frameOf(player) >= wanted && frameOf(player) < wanted + 90; };
            QTRY_VERIFY_WITH_TIMEOUT(player1.isPlaying() && fromTheHeldSeek(player1) && fromTheHeldSeek(player2), MainWindowRig::kPatience);
            m_steps.advance(3000);
            QVERIFY(player1.isPlaying() && player2.isPlaying());
            return;
        }
        playRow(kEventFront);
        m_steps.advance(3000);
        QTRY_VERIFY_WITH_TIMEOUT(frameOf(player1) >= 15, MainWindowRig::kPatience);
        QVERIFY(frameOf(player1) < 90 && frameOf(player2) < 90);
        QVERIFY(player1.isPlaying() && player2.isPlaying());
    }

    // Paused, a seek waits until the one before has shown its pictures in both players (libVLC
    // loses a seek that reaches a player still decoding the one before), or until that one's time
    // limit when its pictures cannot change (it went to the picture already shown). A play sends
    // the waiting seek first; a newer request, a stop, a failed player or the window's close end
    // the wait before pictures or limit come.
    void aPausedSeekWaitsForTheOneBefore_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("its pictures come") << "pictures";
        QTest::newRow("its time limit runs out") << "limit";
        QTest::newRow("play comes first") << "play";
        QTest::newRow("a newer request comes first") << "request";
        QTest::newRow("a stop comes first") << "stop";
        QTest::newRow("a player fails first") << "failure";
        QTest::newRow("the window closes first") << "close";
    }

    void aPausedSeekWaitsForTheOneBefore()
    {
        QFETCH(QString, then);
        ZLVDualPlayerEngine& engine = m_rig->engine();
        ZLVPlayer& player1 = m_rig->player1();
        ZLVPlayer& player2 = m_rig->player2();
        playRow(kSoundFront);
        const auto frameOf = [](const ZLVPlayer& player) { return readFrameCounter(player.videoView()->currentFrame()); };
        const auto bothShow = [&](int frame) { return frameOf(player1) == frame && frameOf(player2) == frame; };
        QTRY_VERIFY_WITH_TIMEOUT(frameOf(player1) >= 15, MainWindowRig::kPatience);
        // The pause settles on the wall clock (its seek must come a moment after it), and both
        // go to the picture the window stands at; from then on the test holds the steps.
        m_rig->control<QToolButton>("playButton")->click();
        const ZLVFrameGrid grid(player1.length());
        const auto standing = [&] { return int(grid.frameAt(engine.shownTime())); };
        QTRY_VERIFY_WITH_TIMEOUT(player1.state() == ZLVPlayer::State::Paused && player2.state() == ZLVPlayer::State::Paused
                                     && bothShow(standing()) && !engine.holdsSeeks(), MainWindowRig::kPatience);
        engine.setStepScheduler(&m_steps);
        const int shown = standing();

        if (then == QLatin1String("pictures")) {
            engine.stepFrameForward();
            QVERIFY(engine.holdsSeeks());
            engine.stepFrameBackward();
            QTRY_VERIFY_WITH_TIMEOUT(bothShow(shown) && !engine.holdsSeeks(), MainWindowRig::kPatience);
            return;
        }
        // To the picture both show: nothing on screen changes. The step after it waits.
        engine.videoPositionSliderMoved(double(grid.middleOf(shown)) / double(player1.length()));
        QVERIFY(engine.holdsSeeks());
        engine.stepFrameForward();
        const int stepped = shown + 1;
        QCOMPARE(standing(), stepped);
        // The limit runs out on the test's clock, not the wall clock: before it does, the views
        // show their picture again a number of times (libVLC does so every few tens of
        // milliseconds while paused), which gives libVLC the time to decode that seek, as the
        // limit would on the wall clock.
        const auto letTheSeekDecode = [&] {
            QSignalSpy front(player1.videoView(), &ZLVVideoView::frameArrived);
            QSignalSpy rear(player2.videoView(), &ZLVVideoView::frameArrived);
            QTRY_VERIFY_WITH_TIMEOUT(front.size() >= 10 && rear.size() >= 10, MainWindowRig::kPatience);
        };

        if (then == QLatin1String("limit")) {
            letTheSeekDecode();
            m_steps.advance(1000);
            QTRY_VERIFY_WITH_TIMEOUT(bothShow(stepped), MainWindowRig::kPatience);
        } else if (then == QLatin1String("play")) {
            m_rig->control<QToolButton>("playButton")->click();
            QVERIFY(!engine.holdsSeeks());
            const auto fromTheHeldSeek = [&](const ZLVPlayer& player) { return frameOf(player) >= stepped && frameOf(player) < stepped + 90; };
            QTRY_VERIFY_WITH_TIMEOUT(player1.isPlaying() && player2.isPlaying() && fromTheHeldSeek(player1) && fromTheHeldSeek(player2),
                                     MainWindowRig::kPatience);
        } else if (then == QLatin1String("request")) {
            playRow(kEventFront);
            QVERIFY(!engine.holdsSeeks());
            m_steps.advance(3000);
            QTRY_VERIFY_WITH_TIMEOUT(frameOf(player1) >= 15, MainWindowRig::kPatience);
            QVERIFY(frameOf(player1) < 90 && frameOf(player2) < 90);
            QVERIFY(player1.isPlaying() && player2.isPlaying());
        } else if (then == QLatin1String("stop")) {
            engine.stopPlay();
            QVERIFY(!engine.holdsSeeks());
            m_steps.advance(3000);
            playRow(kSoundFront);
            QVERIFY(!engine.holdsSeeks());
        } else if (then == QLatin1String("failure")) {
            // The rear is no longer waited for; the front's picture of the seek is (it cannot
            // change: its limit ends the wait).
            emit player2.errorOccurred(QStringLiteral("the rear camera failed"));
            QVERIFY(engine.holdsSeeks());
            letTheSeekDecode();
            m_steps.advance(1000);
            QTRY_VERIFY_WITH_TIMEOUT(frameOf(player1) == stepped, MainWindowRig::kPatience);
        } else {
            m_rig.reset();
            m_steps.advance(3000);
        }
    }

    // The end watch has seen the recording at its end and will move to the next entry a second
    // later; what the user asks for in that second wins.
    void aRequestDuringTheEndWatchWins_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("playedRow");
        QTest::newRow("another row") << int(DoubleClickRow) << int(kFrontOnly);
        QTest::newRow("the same row again") << int(DoubleClickSameRow) << int(kEventFront);
        // The slider was moved back while the seek did not apply: play continues from there.
        QTest::newRow("play from the slider") << int(PlayFromSlider) << int(kEventFront);
        QTest::newRow("another row while play from the slider waits")
            << int(PlayFromSliderThenDoubleClickRow) << int(kFrontOnly);
    }

    void aRequestDuringTheEndWatchWins()
    {
        QFETCH(int, action);
        QFETCH(int, playedRow);
        playRow(kEventFront);
        ZLVDualPlayerEngine& engine = m_rig->engine();
        m_rig->moveSlider(1.0);
        QTRY_VERIFY_WITH_TIMEOUT(engine.isPreparingPlayNext(), MainWindowRig::kPatience);

        if (action == PlayFromSlider || action == PlayFromSliderThenDoubleClickRow) {
            m_rig->delegate().setPositionSliderValue(0.25);
            m_rig->control<QToolButton>("playButton")->click();
        }
        if (action != PlayFromSlider)
            QVERIFY(m_rig->doubleClickRow(action == DoubleClickSameRow ? kEventFront : kFrontOnly));

        // Half of a 4-second recording plays: well past the second the end watch waits.
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->isPlayingRequest() && m_rig->player1().position() >= 0.5f
                                     && m_rig->player1().position() < 0.9f, MainWindowRig::kPatience);
        QCOMPARE(engine.mediaIndex(), qint64(playedRow));
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kRows[playedRow]);
    }

    // A request is held while it loads; opening a recording then (a stop and a new scan) ends it,
    // and the recording opened plays without waiting for the first request's loading to give up.
    void aStopDuringLoadingEndsTheRequest()
    {
        ZLVDualPlayerEngine& engine = m_rig->engine();
        QVERIFY(engine.playAtIndex(kEventFront));
        QVERIFY(engine.isWaitingForPlayStart());
        QVERIFY(!engine.playAtIndex(kFrontOnly));

        QVERIFY(m_rig->openFolder(m_card.filePath(kRows[kSoundFront])));
        QCOMPARE(engine.mediaIndex(), qint64(kSoundFront));
        QVERIFY(m_rig->waitUntilPlaying());
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kRows[kSoundFront]);
        QTRY_VERIFY_WITH_TIMEOUT(!m_rig->delegate().isLoading(), MainWindowRig::kPatience);
        QVERIFY(!m_rig->shownWarning());
    }

    void aBrokenFileDoesNotLockThePlayer()
    {
        ZLVDualPlayerEngine& engine = m_rig->engine();
        QVERIFY(engine.playAtIndex(kGarbage));
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->shownWarning(), 2 * MainWindowRig::kPatience);
        QVERIFY2(m_rig->shownWarning()->text().contains(kRows[kGarbage]), qPrintable(m_rig->shownWarning()->text()));
        QVERIFY(!engine.isWaitingForPlayStart());
        QVERIFY(!m_rig->delegate().isLoading());
        m_rig->shownWarning()->accept();

        playRow(kEventFront);
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kRows[kEventFront]);
    }
};

QTEST_MAIN(ZLVMainWindowPlaybackTest)
#include "ZLVMainWindowPlaybackTest.moc"
