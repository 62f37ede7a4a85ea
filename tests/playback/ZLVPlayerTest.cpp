// The player layer against real libVLC (dummy audio output) on short generated recordings.
#include "CraftedRecordings.h"
#include "FrameCounter.h"
#include "PlaybackClips.h"

#include "controls/ZLVStrings.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVVideoView.h"
#include "playback/ZLVVlcInstance.h"

#include <vlc/vlc.h>

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <sys/stat.h>

namespace {

// Upper bound for waiting on libVLC; a test that needs it has already failed.
constexpr int kPatience = 15000;
// Four seconds, the default of PlaybackClips::Options; the positions and jumps below are worked
// out from it.
constexpr qint64 kClipLength = 4000;

// A view and the player drawing into it; the player goes first when they are destroyed.
struct PlayerRig {
    ZLVVideoView view;
    ZLVPlayer player {view};

    PlayerRig() { view.resize(320, 180); view.show(); }
};

// libVLC's messages while it lives: the category "zelvo.vlc" switched on and read back.
class VlcLog {
public:
    // One VlcLog at a time: the captured lines and the previous handler are static and shared by
    // all objects.
    VlcLog()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("zelvo.vlc=true"));
        s_previous = qInstallMessageHandler(&VlcLog::take);
    }
    ~VlcLog()
    {
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QString());
        const QMutexLocker lock(&s_mutex);
        s_lines.clear();
    }

    QStringList lines() const
    {
        // The lock covers the copy that is returned, so a caller can walk through the list while
        // libVLC's threads go on adding lines.
        const QMutexLocker lock(&s_mutex);
        return s_lines;
    }

    // "capability name" for each module libVLC used, from its "using <capability> module "<name>"".
    QStringList usedModules() const
    {
        // A line with using demux module "mp4" becomes "demux mp4". The capability may hold
        // blanks, as in "audio resampler", hence the open pattern; lines that don't match are left
        // out.
        static const QRegularExpression used(QStringLiteral("using (.+) module \"([^\"]+)\""));
        QStringList modules;
        for (const QString& line : lines()) {
            const QRegularExpressionMatch match = used.match(line);
            if (match.hasMatch())
                modules << match.captured(1) + QLatin1Char(' ') + match.captured(2);
        }
        return modules;
    }

private:
    // Runs on libVLC's threads too.
    static void take(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // The category may be null, and it is compared by content, not by address. Messages of
        // other categories go on to the handler that was there before, so Qt Test still gets to
        // see them.
        if (context.category && QByteArray(context.category) == "zelvo.vlc") {
            const QMutexLocker lock(&s_mutex);
            s_lines << message;
            return;
        }
        s_previous(type, context, message);
    }

    // A Qt message handler is a plain function pointer with no object passed along, so what it
    // needs has to be static.
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// Mean grey from 0, black, to 255, white. An image without pixels gives 0 / 0, which is not a
// number and so fails the "greater than" check of the caller.
double meanBrightness(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    }
    return sum / (double(image.width()) * image.height());
}

} // namespace

// initTestCase makes the two recordings once, and the tests share them, their folder and the one
// libVLC instance. A test that plays through ZLVPlayer builds its own PlayerRig and takes it
// through startPlaying and, where a still picture is needed, pauseWithPicture. libVLC works on its
// own threads, so what depends on them is awaited with QTRY macros, which keep the event loop
// running for up to kPatience. A check made without waiting states that the player must answer at
// once.
class ZLVPlayerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_silentClip;
    QString m_soundClip;

    void startPlaying(PlayerRig& rig, const QString& path)
    {
        rig.player.setMedia(path);
        rig.player.play();
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state(), ZLVPlayer::State::Playing, kPatience);
    }

    void pauseWithPicture(PlayerRig& rig)
    {
        // Pausing before the first picture has reached the view would leave nothing on screen to
        // examine, so both the output and a frame are awaited first.
        QTRY_VERIFY_WITH_TIMEOUT(rig.player.hasVideoOut() && rig.view.hasFrame(), kPatience);
        rig.player.pause();
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state(), ZLVPlayer::State::Paused, kPatience);
        // On a busy machine libVLC may still show a picture it had queued before the pause took
        // effect: the paused picture is the one that stays.
        QSignalSpy arrived(&rig.view, &ZLVVideoView::frameArrived);
        constexpr int kQuietMilliseconds = 500;
        constexpr int kMostLatePictures = 20;
        // Each round waits for one more picture; 500 ms without any ends the loop, and after 20
        // late ones it ends as well, so it takes 10 s at the very most.
        for (int late = 0; late < kMostLatePictures && arrived.wait(kQuietMilliseconds); ++late)
            arrived.clear();
    }

private slots:
    void initTestCase()
    {
        // English is fixed here because later tests look for English words, such as "a folder", in
        // error texts.
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        // Has to come before shared(), as libVLC takes its options when the instance is made: one
        // added afterwards would not reach it. The dummy output lets the tests run without a sound
        // device.
        ZLVVlcInstance::addArguments({QStringLiteral("--aout=adummy")});
        QVERIFY(ZLVVlcInstance::shared());
        QVERIFY(m_folder.isValid());
        QString error;
        // The _F and _R at the end of the names make the silent clip a front recording and the one
        // with sound a rear one, which a later test checks. The empty braces take the default
        // options: 320x180, 4 s, no sound.
        m_silentClip = PlaybackClips::make(m_folder.path(), "alwa_20240101_000000_F.mp4", {}, &error);
        QVERIFY2(!m_silentClip.isEmpty(), qPrintable(error));
        PlaybackClips::Options sound;
        sound.withSound = true;
        m_soundClip = PlaybackClips::make(m_folder.path(), "alwa_20240101_000000_R.mp4", sound, &error);
        QVERIFY2(!m_soundClip.isEmpty(), qPrintable(error));
    }

    void playReportsPlayingAndTimeOnTheMainThread()
    {
        PlayerRig rig;
        QList<QThread*> notifyingThreads;
        QList<ZLVPlayer*> namedPlayers;
        const auto note = [&](ZLVPlayer* player) {
            notifyingThreads.append(QThread::currentThread());
            namedPlayers.append(player);
        };
        connect(&rig.player, &ZLVPlayer::stateChanged, this, note);
        connect(&rig.player, &ZLVPlayer::timeChanged, this, note);
        QSignalSpy times(&rig.player, &ZLVPlayer::timeChanged);

        startPlaying(rig, m_silentClip);
        QVERIFY(rig.player.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(times.count() >= 2 && rig.player.time() > 0, kPatience);
        // The container's length may differ a little from the 4 s asked for, so 200 ms are
        // allowed.
        QVERIFY(qAbs(rig.player.length() - kClipLength) < 200);
        // Remaining time counts up to zero from below: 1000 ms into a 4000 ms clip it is -3000.
        QVERIFY(rig.player.remainingTime() < 0);
        QCOMPARE(rig.player.remainingTime(), rig.player.time() - rig.player.length());
        for (QThread* thread : notifyingThreads)
            QCOMPARE(thread, qApp->thread());
        for (ZLVPlayer* player : namedPlayers)
            QCOMPARE(player, &rig.player);
    }

    void viewShowsTheWholePictureUndistorted_data()
    {
        QTest::addColumn<QSize>("recording");
        QTest::addColumn<QSize>("viewSize");
        QTest::addColumn<QSize>("resizedTo");
        // For the first row the picture fills 400x225 of the square view and, after the resize,
        // about 889x500 of 900x500, so the bars move from above and below to the sides.
        QTest::newRow("320x180 in a square") << QSize(320, 180) << QSize(400, 400) << QSize(900, 500);
        QTest::newRow("640x360 reduced, bars above and below") << QSize(640, 360) << QSize(300, 300) << QSize(334, 248);
        QTest::newRow("640x360 in a wide view, bars left and right") << QSize(640, 360) << QSize(800, 300) << QSize(301, 171);
        QTest::newRow("4:3") << QSize(480, 360) << QSize(500, 500) << QSize(250, 500);
        QTest::newRow("1280x720 reduced") << QSize(1280, 720) << QSize(640, 480) << QSize(334, 248);
    }

    // The generator's border runs round every picture: all four edges must be on screen, and the
    // picture scaled alike in x and y. Decoders pad 180, 360 and 720 lines, which once stretched
    // the picture and cut off the rows where the camera burns in its date and time. A paused view
    // that changes size (a window step, full screen, the cameras swapped) shows the same picture at
    // its new size at once, with no new picture from the player.
    void viewShowsTheWholePictureUndistorted()
    {
        QFETCH(QSize, recording);
        QFETCH(QSize, viewSize);
        QFETCH(QSize, resizedTo);
        QString error;
        const QString clip = PlaybackClips::make(m_folder.path(),
                                                 QStringLiteral("shape_%1x%2.mp4").arg(recording.width()).arg(recording.height()),
                                                 {recording.width(), recording.height(), 2, false}, &error);
        QVERIFY2(!clip.isEmpty(), qPrintable(error));
        PlayerRig rig;
        rig.view.resize(viewSize);
        startPlaying(rig, clip);
        pauseWithPicture(rig);

        QCOMPARE(rig.view.currentFrame().size(), recording);
        QVERIFY(readFrameCounter(rig.view.currentFrame()) >= 0);

        // Taken once before the resizing and compared at every size: an equal number proves that
        // the same paused picture is shown, only scaled anew.
        const int counter = readFrameCounter(rig.view.currentFrame());
        for (const QSize size : {viewSize, resizedTo}) {
            rig.view.resize(size);
            // grab() draws the whole widget, bars included; the fitted rectangle says where in it
            // the picture must lie, and the counter is read from that part alone, with the
            // recording's size given because the picture is scaled.
            const QImage shown = rig.view.grab().toImage();
            const QRect fitted = ZLVVideoView::pictureRect(recording, rig.view.rect());
            const QString fault = wholePictureFault(shown, recording, fitted);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QCOMPARE(readFrameCounter(shown.copy(fitted), recording), counter);
        }
    }

    // The next recording of another size (a front camera in 4K after a rear one in 1080p) shows
    // its own whole picture from its first one on: never a frame of the new size that holds no
    // picture yet, nor the old picture stretched.
    void aRecordingOfAnotherSizeShowsOnlyItsOwnPictures()
    {
        QString error;
        const QSize sizes[] = {{320, 180}, {480, 360}};
        QStringList clips;
        for (const QSize& size : sizes) {
            clips << PlaybackClips::make(m_folder.path(), QStringLiteral("next_%1x%2.mp4").arg(size.width()).arg(size.height()),
                                         {size.width(), size.height(), 2, false}, &error);
            QVERIFY2(!clips.last().isEmpty(), qPrintable(error));
        }
        PlayerRig rig;
        startPlaying(rig, clips[0]);
        pauseWithPicture(rig);
        QCOMPARE(rig.view.currentFrame().size(), sizes[0]);

        rig.player.setMedia(clips[1]);
        rig.player.play();
        // Right after setMedia the view may still hold the old picture. It may go to empty or
        // straight to the new size, and only then is the second wait meaningful: without this one
        // it would pass on the old 320x180 picture.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.view.hasFrame() || rig.view.currentFrame().size() == sizes[1], kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(rig.view.hasFrame(), kPatience);
        const QImage first = rig.view.currentFrame();
        QCOMPARE(first.size(), sizes[1]);
        QVERIFY(readFrameCounter(first) >= 0);
    }

    void seeksByTimeAndPosition()
    {
        PlayerRig rig;
        startPlaying(rig, m_silentClip);
        pauseWithPicture(rig);

        rig.player.setTime(2000);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(rig.player.time() - 2000) < 300, kPatience);
        // A quarter of 4000 ms is 1000 ms; the slack of 0.08 is 320 ms, close to the 300 ms
        // allowed for times.
        rig.player.setPosition(0.25f);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(rig.player.position() - 0.25f) < 0.08f, kPatience);
        // The jumps are in seconds: 1000 + 2000 gives 3000 ms, and 10 s back from there would be
        // -7000, which has to stop at the start.
        rig.player.jumpForward(2);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(rig.player.time() - 3000) < 300, kPatience);
        rig.player.jumpBackward(10);
        QTRY_VERIFY_WITH_TIMEOUT(rig.player.time() < 300, kPatience);
        QCOMPARE(rig.player.state(), ZLVPlayer::State::Paused);
    }

    void endOfMediaIsPausedAtTheEnd()
    {
        PlayerRig rig;
        QSignalSpy errors(&rig.player, &ZLVPlayer::errorOccurred);
        startPlaying(rig, m_silentClip);
        // Nothing calls pause() here: the player gets to Paused by itself when the clip runs out.
        // At 0.998 of 4000 ms at most 8 ms are left.
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state(), ZLVPlayer::State::Paused, kPatience);
        QVERIFY(rig.player.position() >= 0.998f);
        QCOMPARE(rig.player.time(), rig.player.length());
        QCOMPARE(rig.player.remainingTime(), 0);
        QCOMPARE(rig.player.remainingTimeText(), QStringLiteral("00:00"));
        QVERIFY(!rig.player.isPlaying());
        QVERIFY(errors.isEmpty());

        // From the end the player can still seek back and play on.
        rig.player.setPosition(0.5f);
        // Checked without waiting: the new position has to count at once, or the play() below
        // would still see a player at its end.
        QVERIFY(rig.player.position() < 0.998f);
        rig.player.play();
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state(), ZLVPlayer::State::Playing, kPatience);
        QVERIFY(rig.player.position() < 0.998f);
    }

    void seekToTheEndIsTheEnd()
    {
        PlayerRig rig;
        startPlaying(rig, m_silentClip);
        pauseWithPicture(rig);
        QSignalSpy states(&rig.player, &ZLVPlayer::stateChanged);
        rig.player.setTime(rig.player.length());
        // The two comparisons come straight after the call, so the end must be taken over
        // immediately and not when libVLC gets there. The signal may follow later; it is due even
        // though the state was Paused before as well.
        QCOMPARE(rig.player.state(), ZLVPlayer::State::Paused);
        QCOMPARE(rig.player.position(), 1.0f);
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), kPatience);
    }

    void pauseAndFrameStepAreNotTheEnd()
    {
        PlayerRig rig;
        startPlaying(rig, m_silentClip);
        QTRY_VERIFY_WITH_TIMEOUT(rig.view.hasFrame(), kPatience);
        // A step asked for while playing also pauses. The clip is 4 s long, so a position below
        // 0.9, that is 3600 ms, tells this pause from the one at the end, which has the same
        // state.
        rig.player.stepFrame();
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state(), ZLVPlayer::State::Paused, kPatience);
        QVERIFY(rig.player.position() < 0.9f);

        rig.player.play();
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state(), ZLVPlayer::State::Playing, kPatience);
        rig.player.pause();
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state(), ZLVPlayer::State::Paused, kPatience);
        // A pause asked for twice is still no end.
        rig.player.pause();
        QSignalSpy frames(&rig.view, &ZLVVideoView::frameArrived);
        rig.player.stepFrame();
        QTRY_VERIFY_WITH_TIMEOUT(!frames.isEmpty(), kPatience);
        QCOMPARE(rig.player.state(), ZLVPlayer::State::Paused);
        QVERIFY(rig.player.position() < 0.9f);
    }

    void rateVolumeAndMute()
    {
        struct Case {
            int volumeAsked;
            int volumeHeld;
            float rate;
            bool muted;
        };
        // Volume is held between 0 and 200, so 250 becomes 200 and -5 becomes 0. Muting leaves the
        // volume as it was: the first row is muted and still reports 150. The rate changes with
        // every row, so a value that sticks is noticed.
        const Case cases[] = {
            {150, 150, 2.0f, true},
            {250, 200, 1.0f, false},
            {-5, 0, 2.0f, false},
            {70, 70, 1.0f, true},
        };
        PlayerRig rig;
        startPlaying(rig, m_soundClip);
        for (const Case& c : cases) {
            rig.player.setVolume(c.volumeAsked);
            rig.player.setRate(c.rate);
            rig.player.setMuted(c.muted);
            QCOMPARE(rig.player.volume(), c.volumeHeld);
            QCOMPARE(rig.player.rate(), c.rate);
            QCOMPARE(rig.player.isMuted(), c.muted);
        }
    }

    // The libVLC player is made on first use: before it every question answers as for no media,
    // and every request, including the sound and speed chosen before the first recording, holds.
    void aPlayerBeforeItsFirstMediaAnswersAsEmptyAndKeepsWhatItWasAsked()
    {
        PlayerRig rig;
        QCOMPARE(rig.player.state(), ZLVPlayer::State::Idle);
        QCOMPARE(rig.player.position(), 0.0f);
        QCOMPARE(rig.player.time(), qint64(0));
        QCOMPARE(rig.player.length(), qint64(0));
        QCOMPARE(rig.player.remainingTimeText(), QStringLiteral("00:00"));
        QCOMPARE(rig.player.rate(), 1.0f);
        QVERIFY(!rig.player.hasVideoOut());
        QVERIFY(rig.player.videoSize().isEmpty());
        QVERIFY(rig.player.audioTracks().isEmpty());
        QString error;
        QVERIFY(!rig.player.saveSnapshot(m_folder.filePath(QStringLiteral("never.png")), 0, 0, &error));
        QVERIFY(!error.isEmpty());
        // Both calls must be harmless with no libVLC player behind them and leave the state at
        // Idle.
        rig.player.stop();
        rig.player.clear();
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state(), ZLVPlayer::State::Idle, kPatience);

        // All three are set before any media and read back once it plays: they have to be kept and
        // handed over when the libVLC player is made.
        rig.player.setVolume(40);
        rig.player.setMuted(true);
        rig.player.setRate(2.0f);
        startPlaying(rig, m_soundClip);
        QCOMPARE(rig.player.volume(), 40);
        QVERIFY(rig.player.isMuted());
        QCOMPARE(rig.player.rate(), 2.0f);
        QTRY_VERIFY_WITH_TIMEOUT(rig.player.time() > 0, kPatience);
    }

    void audioTracksOnlyForFilesWithSound()
    {
        struct Case {
            QString path;
            int tracks;
        };
        const Case cases[] = {{m_silentClip, 0}, {m_soundClip, 1}};
        for (const Case& c : cases) {
            PlayerRig rig;
            startPlaying(rig, c.path);
            QTRY_VERIFY_WITH_TIMEOUT(rig.player.time() > 0, kPatience);
            QCOMPARE(rig.player.audioTracks().size(), c.tracks);
        }
    }

    void snapshotWritesThePictureInTheFormatItsNameAsksFor()
    {
        struct Case {
            const char* name;
            unsigned width;
            unsigned height;
            QSize size;
            QByteArray format;
        };
        // A width and height of 0 mean the picture's own size; 160 with a height of 0 keeps the
        // shape, 160 * 180 / 320 = 90. A name without an extension gives PNG.
        const Case cases[] = {
            {"capture.jpg", 0, 0, {320, 180}, "jpeg"},
            {"capture.png", 160, 0, {160, 90}, "png"},
            {"capture", 0, 0, {320, 180}, "png"},
        };
        PlayerRig rig;
        startPlaying(rig, m_silentClip);
        pauseWithPicture(rig);
        QTemporaryDir out;
        for (const Case& c : cases) {
            const QString path = out.filePath(c.name);
            QString error;
            QVERIFY2(rig.player.saveSnapshot(path, c.width, c.height, &error), qPrintable(error));
            QImageReader reader(path);
            QCOMPARE(reader.format(), c.format);
            const QImage image = reader.read();
            QCOMPARE(image.size(), c.size);
            // The size alone would also fit an all-black image; the mean brightness shows that a
            // picture was written.
            QVERIFY(meanBrightness(image) > 40);
        }
    }

    void snapshotWithoutPictureFails()
    {
        PlayerRig rig;
        QTemporaryDir out;
        QString error;
        QVERIFY(!rig.player.saveSnapshot(out.filePath("none.png"), 0, 0, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(out.filePath("none.png")));
    }

    // A capture goes through the checked writer: it never writes into a pipe or replaces a folder,
    // says why, and leaves no part of a picture behind.
    void snapshotRefusesATargetThatIsNotAFile()
    {
        PlayerRig rig;
        startPlaying(rig, m_silentClip);
        pauseWithPicture(rig);
        QTemporaryDir out;
        const QString fifo = out.filePath("fifo.png");
        // Opening a FIFO for writing normally blocks until someone reads it, so a writer that
        // didn't check the target first could hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("folder.png")));
        struct Case {
            QString path;
            const char* reason;
        };
        const Case cases[] = {
            {fifo, "a FIFO"},
            {out.filePath("folder.png"), "a folder"},
            {out.filePath("missing/capture.png"), "No such file"},
        };
        for (const Case& c : cases) {
            QString error;
            QVERIFY(!rig.player.saveSnapshot(c.path, 0, 0, &error));
            QVERIFY2(error.contains(QLatin1String(c.reason)), qPrintable(error));
        }
        // Hidden and System make temporary files and the FIFO itself show up in the listing;
        // exactly the two entries made by the test may be there.
        const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(out.path()).entryList(everything, QDir::Name), (QStringList{"fifo.png", "folder.png"}));
        QVERIFY(!QFileInfo(fifo).isFile());
    }

    void eachPlayerHearsOnlyOfItsOwnSnapshots()
    {
        auto first = std::make_unique<PlayerRig>();
        auto second = std::make_unique<PlayerRig>();
        startPlaying(*first, m_silentClip);
        startPlaying(*second, m_soundClip);
        pauseWithPicture(*first);
        pauseWithPicture(*second);
        QSignalSpy firstShots(&first->player, &ZLVPlayer::snapshotTaken);
        QSignalSpy secondShots(&second->player, &ZLVPlayer::snapshotTaken);
        QTemporaryDir out;

        QVERIFY(first->player.saveSnapshot(out.filePath("first.png")));
        QVERIFY(second->player.saveSnapshot(out.filePath("second.png")));
        QVERIFY(first->player.saveSnapshot(out.filePath("third.png")));
        // Gives queued signals a chance to arrive, so that one sent to the wrong player would be
        // counted as well.
        QCoreApplication::processEvents();

        QCOMPARE(firstShots.count(), 2);
        QCOMPARE(firstShots.at(0).at(0).toString(), out.filePath("first.png"));
        QCOMPARE(firstShots.at(1).at(0).toString(), out.filePath("third.png"));
        QCOMPARE(secondShots.count(), 1);
        QCOMPARE(secondShots.at(0).at(0).toString(), out.filePath("second.png"));
    }

    void unreadableFilesEndInTheErrorState_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("random bytes") << QByteArray(300000, '\x5a') << true;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("missing file") << QByteArray() << false;
        // Its content stays empty here; the test recognises the row by its name and fills in the
        // first 2000 bytes of the silent clip, so the name must match in both places.
        QTest::newRow("cut-off recording") << QByteArray() << true;
    }

    void unreadableFilesEndInTheErrorState()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QTemporaryDir folder;
        const QString path = folder.filePath("evnt_20240101_000000_F.mp4");
        // The file is closed when this block ends, so its bytes are written out before the player
        // opens it.
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (QByteArray(QTest::currentDataTag()) == "cut-off recording") {
                QFile whole(m_silentClip);
                QVERIFY(whole.open(QIODevice::ReadOnly));
                content = whole.read(2000);
            }
            file.write(content);
        }
        PlayerRig rig;
        QSignalSpy errors(&rig.player, &ZLVPlayer::errorOccurred);
        rig.player.setMedia(path);
        rig.player.play();
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state(), ZLVPlayer::State::Error, kPatience);
        QVERIFY(!errors.isEmpty());
        QVERIFY(errors.first().first().toString().contains("evnt_20240101_000000_F.mp4"));
        QVERIFY(!rig.player.isPlaying());

        // A good file afterwards plays normally.
        startPlaying(rig, m_silentClip);
    }

    // What libVLC loads to play a recording, read from its own log: the file access and the MP4
    // demuxer; no meta reader (TagLib's is asked, but cannot open the media's MRL, so the file is
    // opened once only), no Lua, no text renderer, no subtitle search beside the file.
    void libVlcLoadsOnlyWhatARecordingNeeds()
    {
        // The log is made before the rig and outlives it: the inner block ends the player before
        // the lines are read, so what libVLC reports on starting and on closing is in them.
        const VlcLog log;
        {
            PlayerRig rig;
            startPlaying(rig, m_soundClip);
            QTRY_VERIFY_WITH_TIMEOUT(rig.view.hasFrame() && rig.player.time() > 0, kPatience);
        }
        const QStringList used = log.usedModules();
        QVERIFY2(used.contains(QStringLiteral("demux mp4")), qPrintable(log.lines().join("\n")));
        // An exact list: any second access module, or a second opening of the file, would make it
        // longer.
        QCOMPARE(used.filter(QRegularExpression(QStringLiteral("^access "))), QStringList{QStringLiteral("access filesystem")});
        for (const char* capability : {"meta reader", "meta fetcher", "art finder", "text renderer", "services discovery",
                                       "interface", "extension"}) {
            // The capability is anchored at the start of the entry with a blank after it, so
            // "interface" matches only the capability and not a module name.
            QVERIFY2(used.filter(QRegularExpression(QStringLiteral("^%1 ").arg(QLatin1String(capability)))).isEmpty(),
                     qPrintable(used.join(", ")));
        }
        QVERIFY2(used.filter(QStringLiteral("lua")).isEmpty(), qPrintable(used.join(", ")));
        // The sound goes through the resampler that leaves 1:1 sound untouched.
        QVERIFY2(used.contains(QStringLiteral("audio resampler soxr")), qPrintable(used.join(", ")));
        const QStringList lines = log.lines();
        // The input did ask for a meta reader: the check above is not passed by silence.
        QVERIFY(!lines.filter(QStringLiteral("looking for meta reader module")).isEmpty());
        QVERIFY(lines.filter(QStringLiteral("looking for a subtitle file")).isEmpty());
    }

    // Handed to libVLC as the players hand it (bypassing the structure check), a file whose moov
    // holds 100,000 nested boxes no longer overflows the stack in TagLib's parser: reaching the
    // end of this test is the test.
    void libVlcAloneSurvivesDeeplyNestedBoxesInThePlayersForm()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("evnt_20240101_000000_F.mp4"));
        QFile clip(m_silentClip);
        QVERIFY(clip.open(QIODevice::ReadOnly));
        const QByteArray good = clip.readAll();
        const CraftedRecordings::Bytes nested = CraftedRecordings::withInMovie(
            CraftedRecordings::Bytes(good.begin(), good.end()), CraftedRecordings::nestedTracks(100000));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(reinterpret_cast<const char*>(nested.data()), qint64(nested.size())), qint64(nested.size()));
        // Closed before libVLC opens it, as part of the data might otherwise still sit in the
        // QFile buffer.
        file.close();

        libvlc_media_t* media = libvlc_media_new_location(ZLVVlcInstance::shared(), ZLVVlcInstance::locationOf(path).constData());
        QVERIFY(media);
        // No view is attached to this player, so without the option libVLC might open a window of
        // its own.
        libvlc_media_add_option(media, ":no-video");
        libvlc_media_player_t* player = libvlc_media_player_new_from_media(media);
        libvlc_media_release(media);
        QCOMPARE(libvlc_media_player_play(player), 0);
        // Past opening: the input has read the file's meta data by the time it plays or fails.
        const auto settled = [player] {
            const libvlc_state_t state = libvlc_media_player_get_state(player);
            // Any of the three states will do: the test asks for survival, not for playback.
            return state == libvlc_Playing || state == libvlc_Ended || state == libvlc_Error;
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kPatience);
        libvlc_media_player_stop(player);
        libvlc_media_player_release(player);
    }

    void mediaRemembersItsFileAndClearForgetsIt()
    {
        PlayerRig rig;
        QVERIFY(!rig.player.hasMedia());
        rig.player.setMedia(m_soundClip);
        QVERIFY(rig.player.hasMedia());
        // The file is known as soon as it is set, before any play(); its _R ending makes it a rear
        // recording.
        QCOMPARE(rig.player.media()->path(), m_soundClip);
        QVERIFY(rig.player.media()->isRearMedia());
        rig.player.play();
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state(), ZLVPlayer::State::Playing, kPatience);
        rig.player.clear();
        QVERIFY(!rig.player.hasMedia());
        QVERIFY(!rig.player.isPlaying());
        QCOMPARE(rig.player.time(), 0);
    }
};

QTEST_MAIN(ZLVPlayerTest)
#include "ZLVPlayerTest.moc"
