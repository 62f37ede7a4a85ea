// Seeks read back from the pictures: every generated picture carries its frame number, so each
// test compares what the main view actually shows with where the window says playback stands
// (play position, position slider, time label, graph bar), paused and playing, after jumps,
// frame steps, slider drags and clicks on the slider's track.
#include "MainWindowRig.h"

#include "FrameCounter.h"

#include "app/ZLVAppDelegate.h"
#include "controls/ZLVPositionSlider.h"
#include "controls/ZLVStrings.h"
#include "display/GraphView.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVFrameGrid.h"
#include "playback/ZLVPlayInfo.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVVideoView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <iterator>
#include <memory>

namespace {

// One moment long enough for jumps of ten seconds either way.
const MomentFixture kMoments[] = {
    {"always", "2024-03-07 12:00:00", 24, "front,rear", false},
};
constexpr qint64 kLengthMs = 24000;
constexpr double kFrameMs = 1000.0 / 30;
// How far the window may stand from the picture: libVLC lands a seek up to a frame or two short.
constexpr double kAgreementMs = 3 * kFrameMs;
// The time label shows whole seconds: it must show the picture's second, give or take this much
// around the change of second.
constexpr qint64 kLabelSlackMs = 150;
// A press lands on a whole pixel of the slider, a few slider steps wide.
constexpr double kPixelSlackMs = 100;

enum class Seek { JumpForward, JumpBackward, StepForward, StepBackward, Slider };

// "mm:ss / mm:ss" -> milliseconds of the first part; -1 when it is not that.
qint64 labelMs(const QString& text)
{
    const QStringList clock = text.section(QLatin1Char('/'), 0, 0).trimmed().split(QLatin1Char(':'));
    if (clock.size() != 2)
        return -1;
    return (clock[0].toLongLong() * 60 + clock[1].toLongLong()) * 1000;
}

bool labelShows(qint64 labelMs, double pictureMs)
{
    const auto second = [](double ms) { return qint64(ms / 1000) * 1000; };
    return labelMs >= second(pictureMs - kLabelSlackMs) && labelMs <= second(pictureMs + kLabelSlackMs);
}

} // namespace

Q_DECLARE_METATYPE(Seek)

class ZLVMainWindowSeekTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_card;
    std::unique_ptr<MainWindowRig> m_rig;

    ZLVPositionSlider* slider() const { return m_rig->control<ZLVPositionSlider>("videoPositionSlider"); }
    QString timeLabel() const { return m_rig->control<QLabel>("timeLabel")->text(); }

    // The frame the main view holds now, as milliseconds of the recording; -1 before a picture.
    double pictureMs() const
    {
        const int frame = readFrameCounter(m_rig->player1().videoView()->currentFrame());
        return frame < 0 ? -1 : frame * kFrameMs;
    }

    // Where each part of the window puts playback, next to the picture; empty when all agree.
    QString disagreement() const
    {
        const double picture = pictureMs();
        const double position = m_rig->delegate().playInfo()->position() * kLengthMs;
        const double sliderMs = slider()->value() * double(kLengthMs) / slider()->maximum();
        const double bar = m_rig->delegate().graphView()->timePosition() * kLengthMs;
        const qint64 label = labelMs(timeLabel());
        const double sliderStepMs = double(kLengthMs) / slider()->maximum();
        if (picture >= 0 && qAbs(position - picture) <= kAgreementMs && qAbs(bar - picture) <= kAgreementMs
            && qAbs(sliderMs - picture) <= kAgreementMs + sliderStepMs && labelShows(label, picture))
            return {};
        return QStringLiteral("picture %1 ms, position %2 ms, slider %3 ms, graph bar %4 ms, label \"%5\"")
            .arg(picture).arg(position).arg(sliderMs).arg(bar).arg(timeLabel());
    }

    void play()
    {
        QVERIFY(m_rig->engine().playAtIndex(0));
        QVERIFY(m_rig->waitUntilPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(pictureMs() >= 0, MainWindowRig::kPatience);
    }

    static int frameOf(const ZLVPlayer& player) { return readFrameCounter(player.videoView()->currentFrame()); }

    // The picture the window stands at: where the play position, the slider and the readouts are.
    int standingFrame() const
    {
        return int(ZLVFrameGrid(m_rig->player1().length()).frameAt(m_rig->engine().shownTime()));
    }

    // Empty once both views show `frame` and no move runs, else what they show.
    QString bothViewsMissing(int frame) const
    {
        const int front = frameOf(m_rig->player1());
        const int rear = frameOf(m_rig->player2());
        if (!m_rig->engine().isMoving() && front == frame && rear == frame)
            return {};
        return QStringLiteral("main view %1, second view %2, wanted %3%4")
            .arg(front).arg(rear).arg(frame).arg(m_rig->engine().isMoving() ? QStringLiteral(", moving") : QString());
    }

    // Pauses as the user does and, unless told not to, waits until both views stand at the
    // picture the window shows. The pause comes once both players have said that they play
    // (again, after a seek made while playing): until then they still report the pause of
    // that seek, and a pause in that moment is a case of its own, not covered here.
    void pause(bool waitForThePictures = true)
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->isPlayingRequest(), MainWindowRig::kPatience);
        m_rig->control<QToolButton>("playButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->player1().state() == ZLVPlayer::State::Paused
                                     && m_rig->player2().state() == ZLVPlayer::State::Paused,
                                 MainWindowRig::kPatience);
        if (!waitForThePictures)
            return;
        const auto aligned = [this] { return bothViewsMissing(standingFrame()).isEmpty(); };
        QVERIFY2(QTest::qWaitFor(aligned, MainWindowRig::kPatience), qPrintable(bothViewsMissing(standingFrame())));
    }

    // Seeks with the slider and waits until the picture has gone there.
    void seekTo(double fraction)
    {
        m_rig->moveSlider(fraction);
        const double target = fraction * kLengthMs;
        QTRY_VERIFY_WITH_TIMEOUT(!m_rig->engine().isMoving() && pictureMs() >= target - kAgreementMs
                                     && pictureMs() < target + 3000,
                                 MainWindowRig::kPatience);
    }

    QPoint sliderPoint(double fraction) const
    {
        QStyleOptionSlider option;
        option.initFrom(slider());
        option.minimum = slider()->minimum();
        option.maximum = slider()->maximum();
        const QRect groove = slider()->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider());
        const QRect handle = slider()->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider());
        const int travel = groove.width() - handle.width();
        return QPoint(groove.x() + handle.width() / 2 + qRound(fraction * travel), slider()->height() / 2);
    }

    QPoint knobCentre() const
    {
        QStyleOptionSlider option;
        option.initFrom(slider());
        option.minimum = slider()->minimum();
        option.maximum = slider()->maximum();
        option.sliderPosition = slider()->sliderPosition();
        option.sliderValue = slider()->value();
        return slider()->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider()).center();
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QVERIFY(m_card.isValid());
        const QString error = MainWindowRig::makeMoments(m_card.path(), kMoments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        m_rig = std::make_unique<MainWindowRig>();
        QVERIFY(m_rig->openFolder(m_card.path()));
    }

    void cleanup()
    {
        m_rig.reset();
    }

    // Paused, a seek moves the picture and everything that follows the play position with it,
    // also when several follow one another (each counts from the picture the one before left).
    void aSeekWhilePausedMovesEverythingWithThePicture_data()
    {
        QTest::addColumn<Seek>("seek");
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("frames");

        QTest::newRow("10 s forward") << Seek::JumpForward << 1 << 300;
        QTest::newRow("10 s back") << Seek::JumpBackward << 1 << -300;
        QTest::newRow("frame steps forward") << Seek::StepForward << 8 << 8;
        QTest::newRow("frame steps back") << Seek::StepBackward << 8 << -8;
    }

    void aSeekWhilePausedMovesEverythingWithThePicture()
    {
        QFETCH(Seek, seek);
        QFETCH(int, times);
        QFETCH(int, frames);
        play();
        seekTo(0.5);
        pause();
        QTRY_VERIFY2_WITH_TIMEOUT(disagreement().isEmpty(), qPrintable(disagreement()), MainWindowRig::kPatience);
        const double before = pictureMs();

        ZLVDualPlayerEngine& engine = m_rig->engine();
        const std::function<void()> actions[] = {
            [&] { engine.jumpForward(); }, [&] { engine.jumpBackward(); },
            [&] { engine.stepFrameForward(); }, [&] { engine.stepFrameBackward(); },
        };
        for (int step = 0; step < times; ++step) {
            // Each step waits for its picture, as a user who looks before the next key does.
            QSignalSpy shown(m_rig->player1().videoView(), &ZLVVideoView::frameArrived);
            actions[int(seek)]();
            QTRY_VERIFY_WITH_TIMEOUT(!engine.isMoving() && !shown.isEmpty(), MainWindowRig::kPatience);
        }

        const double wanted = before + frames * kFrameMs;
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(pictureMs() - wanted) <= kAgreementMs,
                                  qPrintable(QStringLiteral("picture %1 ms, wanted %2 ms").arg(pictureMs()).arg(wanted)),
                                  MainWindowRig::kPatience);
        QTRY_VERIFY2_WITH_TIMEOUT(disagreement().isEmpty(), qPrintable(disagreement()), MainWindowRig::kPatience);
        QCOMPARE(m_rig->player1().state(), ZLVPlayer::State::Paused);
        // The second camera shows the same moment.
        QTRY_VERIFY_WITH_TIMEOUT(readFrameCounter(m_rig->player2().videoView()->currentFrame())
                                     == readFrameCounter(m_rig->player1().videoView()->currentFrame()),
                                 MainWindowRig::kPatience);
    }

    // Paused, both cameras show one picture, the one the window stands at: once the pause has
    // come (each player stops where its pause reaches it) and after every step, 10 s jump and
    // slider seek; each step moves both views by exactly one picture and each jump by 300, the
    // first move after the pause too, also when it comes the moment the players have paused, and
    // when the user does not wait for the pictures between moves (each seek then goes out once
    // the one before has shown its pictures; a jump or a slider seek waits for the move before it
    // to end, so that row waits for that before them).
    void bothCamerasShowOnePictureWhilePaused_data()
    {
        QTest::addColumn<bool>("seekFirst");
        QTest::addColumn<int>("playedMs");
        QTest::addColumn<Seek>("firstMove");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<bool>("looksBetweenMoves");
        QTest::newRow("paused at the first picture") << false << 0 << Seek::StepForward << false << true;
        QTest::newRow("paused after playing") << false << 1500 << Seek::JumpForward << false << true;
        QTest::newRow("paused right after a seek while playing") << true << 0 << Seek::JumpBackward << false << true;
        QTest::newRow("a step the moment the players have paused") << false << 1500 << Seek::StepForward << true << true;
        QTest::newRow("a jump the moment the players have paused") << false << 1500 << Seek::JumpForward << true << true;
        QTest::newRow("a jump back the moment the players have paused") << true << 0 << Seek::JumpBackward << true << true;
        QTest::newRow("moves without waiting for the pictures") << false << 1500 << Seek::StepForward << true << false;
    }

    void bothCamerasShowOnePictureWhilePaused()
    {
        QFETCH(bool, seekFirst);
        QFETCH(int, playedMs);
        QFETCH(Seek, firstMove);
        QFETCH(bool, atOnce);
        QFETCH(bool, looksBetweenMoves);
        play();
        if (seekFirst)
            seekTo(0.5);
        const double from = pictureMs();
        QTRY_VERIFY_WITH_TIMEOUT(pictureMs() >= from + playedMs, MainWindowRig::kPatience);
        pause(!atOnce);

        ZLVDualPlayerEngine& engine = m_rig->engine();
        const Seek moves[] = {
            firstMove, Seek::StepForward, Seek::StepBackward, Seek::JumpForward, Seek::StepBackward,
            Seek::JumpBackward, Seek::StepForward, Seek::StepForward, Seek::JumpForward, Seek::JumpBackward,
            Seek::Slider, Seek::StepForward,
        };
        const std::function<void()> actions[] = {
            [&] { engine.jumpForward(); }, [&] { engine.jumpBackward(); }, [&] { engine.stepFrameForward(); },
            [&] { engine.stepFrameBackward(); }, [&] { m_rig->moveSlider(0.31); },
        };
        // How far each moves the picture; the slider: to where it says.
        const int pictures[] = {300, -300, 1, -1, 0};
        for (const Seek& move : moves) {
            const bool waitsForAMove = move != Seek::StepForward && move != Seek::StepBackward;
            if (waitsForAMove && !looksBetweenMoves)
                QTRY_VERIFY_WITH_TIMEOUT(!engine.isMoving(), MainWindowRig::kPatience);
            const int before = standingFrame();
            actions[int(move)]();
            const int wanted = move == Seek::Slider ? standingFrame() : before + pictures[int(move)];
            QCOMPARE(standingFrame(), wanted);
            if (looksBetweenMoves || &move == &moves[std::size(moves) - 1]) {
                QTRY_VERIFY2_WITH_TIMEOUT(bothViewsMissing(wanted).isEmpty(), qPrintable(bothViewsMissing(wanted)),
                                          MainWindowRig::kPatience);
                QVERIFY2(disagreement().isEmpty(), qPrintable(disagreement()));
            }
        }
    }

    // While playing, the time label shows the second of the picture on screen, at every picture.
    void theTimeLabelFollowsEveryPicture_data()
    {
        QTest::addColumn<bool>("doubleSpeed");
        // Where checking starts. Right after a start at double speed libVLC's pictures run ahead
        // of both its reports and the wall clock for about a second; from then on they agree.
        QTest::addColumn<double>("fromMs");
        QTest::newRow("normal speed") << false << 0.0;
        QTest::newRow("double speed") << true << 2000.0;
    }

    void theTimeLabelFollowsEveryPicture()
    {
        QFETCH(bool, doubleSpeed);
        QFETCH(double, fromMs);
        play();
        if (doubleSpeed)
            m_rig->engine().increaseSpeed();

        QStringList trailing;
        int pictures = 0;
        const auto connection = connect(m_rig->player1().videoView(), &ZLVVideoView::frameArrived, this, [&] {
            const double picture = pictureMs();
            ++pictures;
            if (picture >= fromMs && !labelShows(labelMs(timeLabel()), picture))
                trailing << QStringLiteral("%1 at picture %2 ms").arg(timeLabel()).arg(picture);
        });
        QTRY_VERIFY_WITH_TIMEOUT(pictureMs() >= 8000, 2 * MainWindowRig::kPatience);
        disconnect(connection);
        QVERIFY(pictures > 30);
        QVERIFY2(trailing.isEmpty(), qPrintable(QStringLiteral("%1 of %2 pictures, first: %3")
                                                    .arg(trailing.size()).arg(pictures).arg(trailing.value(0))));
    }

    // A click on the track takes the knob to the click; a drag holds the knob where the user
    // holds it, whatever the player reports meanwhile. Letting go seeks there.
    void theSliderSeeksWhereTheUserLetsGo_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("drag");
        QTest::newRow("click while playing") << false << false;
        QTest::newRow("click while paused") << true << false;
        QTest::newRow("drag while playing") << false << true;
        QTest::newRow("drag while paused") << true << true;
    }

    void theSliderSeeksWhereTheUserLetsGo()
    {
        QFETCH(bool, paused);
        QFETCH(bool, drag);
        play();
        seekTo(0.1);
        if (paused)
            pause();

        const double target = 0.7;
        const QPoint drop = sliderPoint(target);
        if (drag) {
            const QPoint knob = knobCentre();
            QTest::mousePress(slider(), Qt::LeftButton, {}, knob);
            for (double fraction : {0.3, 0.5, target})
                QTest::mouseMove(slider(), sliderPoint(fraction));
            // The user holds the knob while the player reports its time several times.
            QSignalSpy reports(&m_rig->player1(), &ZLVPlayer::timeChanged);
            if (!paused)
                QTRY_VERIFY_WITH_TIMEOUT(reports.size() >= 4, MainWindowRig::kPatience);
            QVERIFY2(qAbs(knobCentre().x() - drop.x()) <= 2,
                     qPrintable(QStringLiteral("knob at %1, mouse at %2").arg(knobCentre().x()).arg(drop.x())));
        } else {
            QTest::mousePress(slider(), Qt::LeftButton, {}, drop);
        }
        QTest::mouseRelease(slider(), Qt::LeftButton, {}, drop);

        const double wanted = target * kLengthMs;
        const double ahead = paused ? kAgreementMs + kPixelSlackMs : 3000;
        QTRY_VERIFY2_WITH_TIMEOUT(pictureMs() >= wanted - kPixelSlackMs && pictureMs() <= wanted + ahead,
                                  qPrintable(QStringLiteral("picture %1 ms, wanted %2 ms").arg(pictureMs()).arg(wanted)),
                                  MainWindowRig::kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(!m_rig->engine().isMoving(), MainWindowRig::kPatience);
        QCOMPARE(m_rig->player1().state() == ZLVPlayer::State::Paused, paused);
        if (paused)
            QTRY_VERIFY2_WITH_TIMEOUT(disagreement().isEmpty(), qPrintable(disagreement()), MainWindowRig::kPatience);
        else
            QTRY_VERIFY(labelShows(labelMs(timeLabel()), pictureMs()));
    }
};

QTEST_MAIN(ZLVMainWindowSeekTest)
#include "ZLVMainWindowSeekTest.moc"
