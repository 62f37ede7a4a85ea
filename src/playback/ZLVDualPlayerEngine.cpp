#include "ZLVDualPlayerEngine.h"

#include "controls/ZLVStrings.h"
#include "platform/ZLVLogging.h"

#include "library/ZLVMedia.h"
#include "library/ZLVMediaList.h"
#include "playback/ZLVFrameGrid.h"
#include "playback/ZLVPairedTime.h"
#include "playback/ZLVPlayInfo.h"
#include "playback/ZLVPlaybackSurface.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVVideoView.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QDebug>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kJumpSeconds = 10;
constexpr double kSpeedStep = 1.0;
constexpr double kMaxSpeed = 2.0;
constexpr int kVolumeStep = 10;
constexpr double kAlignAfterPlay = 0.1;
constexpr double kAlignAfterSeek = 0.3;
// How long seeks wait after a pause has landed (ZLVPausedSeekGate): three times what was needed
// on a busy machine.
constexpr double kPauseSettleDelay = 0.3;
// How long a paused seek waits for the pictures of the one before (ZLVSeekSettling) when they do
// not change: a seek to the picture already shown. Several times what a seek takes on a busy
// machine.
constexpr double kSeekSettleLimit = 0.6;
constexpr double kSwapRestoreDelay = 0.8;
constexpr double kSwapEndDelay = 1.7;
constexpr double kPlayNextDelay = 1.0;
constexpr int kEndWatchIntervalMs = 1000;
constexpr qint64 kReportAheadLimitMs = 500;

bool isPaused(const ZLVPlayer* player)
{
    return player->state() == ZLVPlayer::State::Paused;
}

enum Direction { kFront = 0, kRear = 1, kNone = 2 };

} // namespace

ZLVDualPlayerEngine::ZLVDualPlayerEngine(ZLVPlayer* player1, ZLVPlayer* player2, ZLVMediaList* mediaList,
                                         ZLVPlayInfo* playInfo, ZLVPlaybackSurface* surface, QObject* parent)
    : QObject(parent)
    , m_player1(player1)
    , m_player2(player2)
    , m_mediaList(mediaList)
    , m_playInfo(playInfo)
    , m_surface(surface)
    , m_blackBoxData(std::make_shared<ZLVBlackBoxData>())
{
    m_playStopTimer.setInterval(kEndWatchIntervalMs);
    connect(&m_playStopTimer, &QTimer::timeout, this, &ZLVDualPlayerEngine::timerPlayNext);
    for (ZLVPlayer* player : {m_player1, m_player2}) {
        connect(player, &ZLVPlayer::stateChanged, this, &ZLVDualPlayerEngine::mediaPlayerStateChanged);
        connect(player, &ZLVPlayer::timeChanged, this, [this, player] { mediaPlayerTimeChanged(player); });
        connect(player, &ZLVPlayer::errorOccurred, this, [this, player](const QString& message) { playerFailed(player, message); });
    }
    connect(m_playInfo, &ZLVPlayInfo::audioMediaDirectionChanged, this, &ZLVDualPlayerEngine::updateAudioUI);
    if (ZLVVideoView* view = m_player1->videoView())
        connect(view, &ZLVVideoView::frameArrived, this, &ZLVDualPlayerEngine::mainPictureShown);
    for (ZLVPlayer* player : {m_player1, m_player2}) {
        if (ZLVVideoView* view = player->videoView())
            connect(view, &ZLVVideoView::frameArrived, this, &ZLVDualPlayerEngine::settlingPictureShown);
    }
}

ZLVDualPlayerEngine::~ZLVDualPlayerEngine() = default;

template <typename Step>
void ZLVDualPlayerEngine::later(double seconds, Step step)
{
    // A delayed step belongs to the request that scheduled it; a newer request drops it.
    const quint64 request = m_request;
    m_steps->schedule(static_cast<int>(std::lround(seconds * 1000)), this, [this, request, step] {
        if (request == m_request)
            step();
    });
}

// ---------------------------------------------------------------------------------------------
// Play requests

bool ZLVDualPlayerEngine::playAtIndex(qint64 index)
{
    const qint64 count = static_cast<qint64>(m_mediaList->count());
    if (count == 0 || m_waitingForPlayStart)
        return false;
    index = std::clamp<qint64>(index, 0, count - 1);
    const std::string path = m_mediaList->mediaAtIndex(static_cast<std::size_t>(index))->path;
    // A file taken off the card since the list was read (the list follows a moment later): said
    // by its name, once, instead of by both players failing on it.
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        stopPlay();
        m_mediaIndex = -1;
        m_surface->showPlaybackError(
            ZLVStrings::format("viewer.recording_gone_fmt", QFileInfo(QString::fromStdString(path)).fileName()));
        return false;
    }

    endCurrentRequest();
    m_waitingForPlayStart = true;
    m_player1->stop();
    m_player2->stop();
    m_player1->clear();
    m_player2->clear();
    m_mediaIndex = index;
    m_mediaPath = path;
    m_surface->selectRow(index);

    if (!updateVideoUI()) {
        // The chosen file was refused before libVLC saw it; its player says so (one message),
        // and the request ends here: nothing is read or started, and the next request is free.
        endCurrentRequest();
        m_waitingForPlayStart = false;
        return true;
    }
    startTimerPlayNext();
    m_surface->showLoading(QStringLiteral("Loading..."));
    startTelemetryRead();
    return true;
}

bool ZLVDualPlayerEngine::updateVideoUI()
{
    const auto media = m_mediaList->mediaAtIndex(static_cast<size_t>(m_mediaIndex));
    if (!media)
        return true;
    const auto pair = m_mediaList->findMediaPairOf(*media);
    if (!m_player1->setMedia(QString::fromStdString(media->path))) {
        m_player2->clear();
        m_surface->setSecondPlayerHidden(true);
        return false;
    }

    std::shared_ptr<const ZLVMedia> other;
    if (media->isRearMedia()) {
        m_surface->setPlayerLogos(QStringLiteral("v1_rear_logo"), QStringLiteral("v2_front_logo"));
        other = pair ? pair->frontMedia : nullptr;
    } else {
        m_surface->setPlayerLogos(QStringLiteral("v1_front_logo"), QStringLiteral("v2_rear_logo"));
        other = pair ? pair->rearMedia : nullptr;
    }

    // The other camera's file gone from the card or refused (its player says why): the chosen one
    // plays alone.
    if (other && QFileInfo::exists(QString::fromStdString(other->path))) {
        m_player2->setMedia(QString::fromStdString(other->path));
    } else {
        m_player2->stop();
        m_player2->clear();
    }
    m_surface->setSecondPlayerHidden(!m_player2->hasMedia());
    return true;
}

void ZLVDualPlayerEngine::endCurrentRequest()
{
    // The request's delayed steps are dropped with it, so the flags they would have cleared are
    // cleared here: a swap, a seek or a move to the next entry cut short by a newer request or a
    // stop would otherwise leave swaps refused and the position pinned to its target for good.
    ++m_request;
    m_preparingPlayNext = false;
    m_moving = false;
    m_heldSliderValue.reset();
    m_swapping = false;
    m_resumeAfterSeek = false;
    m_alignWhenPaused = false;
    m_seekGate.release();
    m_seekSettling.stop();
    m_lastSeekTarget.reset();
    m_timeChangeCounter = -1;
    m_clock.reset();
    m_doubtedReport = false;
}

bool ZLVDualPlayerEngine::playNext()
{
    const qint64 next = m_nextIndexRule ? m_nextIndexRule(m_mediaIndex) : m_mediaIndex + 1;
    if (next < 0 || next >= static_cast<qint64>(m_mediaList->count()))
        return false;
    return playAtIndex(next);
}

void ZLVDualPlayerEngine::changeAndPlay(qint64 selectedRow)
{
    qCInfo(zlvPlaybackLog).noquote() << QStringLiteral("selectedRow=%1,mediaIndex=%2,isPlaying=%3,count=%4")
                             .arg(selectedRow).arg(m_mediaIndex).arg(m_player1->isPlaying() ? 1 : 0)
                             .arg(m_mediaList->count());
    if (selectedRow != m_mediaIndex) {
        playAtIndex(selectedRow);
        return;
    }
    if (isPaused(m_player1))
        seekBothTo(0);
    // Played again from the start: a move to the next entry that the end watch scheduled is off.
    m_preparingPlayNext = false;
    playBoth();
}

void ZLVDualPlayerEngine::playBoth()
{
    // A pause that has not come yet is not aligned; a seek held since the last one goes first.
    // Playing, no picture is waited for: libVLC loses no seek of a playing player.
    m_alignWhenPaused = false;
    m_seekSettling.stop();
    if (const std::optional<qint64> held = m_seekGate.release())
        sendBothTo(*held);
    m_player1->play();
    if (m_player2->hasMedia())
        m_player2->play();
}

void ZLVDualPlayerEngine::syncVideoPositionDelay(double seconds)
{
    if (!m_player1->hasMedia() || !m_player2->hasMedia()) {
        m_moving = false;
        return;
    }
    // Both players were sent to the same time at once (seekBothTo), which libVLC's exact seek
    // turns into the same picture; this only ends the move once the seek has had its time. A
    // second seek of one player to an estimated time would put the two a frame or two apart.
    // Bound to its request: a stale one would end a newer request's move early.
    later(seconds, [this] {
        if (m_resumeAfterSeek) {
            m_resumeAfterSeek = false;
            playBoth();
        } else if (m_lastSeekTarget && m_player2->hasMedia() && isPaused(m_player1)) {
            // Sent while the players were still coming to a stand (just after a start, or a pause
            // that came during the seek), libVLC now and then drops a seek without showing its
            // picture, in one player and not the other. Sent again now that they stand, it shows.
            // A seek sent to standing players is not sent again: a second seek to the same
            // picture changes nothing to wait for, and the next one must wait for its decoding.
            seekBothTo(*m_lastSeekTarget);
        }
        m_lastSeekTarget.reset();
        endMoving();
    });
}

void ZLVDualPlayerEngine::seekBothWhilePlaying(qint64 milliseconds)
{
    // Seeking while playing, each player restarts its clock when its own seek is done, often a
    // picture apart from the other for good. Paused, both hold the target picture, and resumed
    // together (when the move ends) they run in step.
    if (m_player2->hasMedia() && isPlaying(m_player1) && isPlaying(m_player2)) {
        m_player1->pause();
        m_player2->pause();
        m_resumeAfterSeek = true;
    }
    seekBothTo(milliseconds);
}

void ZLVDualPlayerEngine::seekBothTo(qint64 milliseconds)
{
    if (m_seekGate.holds(milliseconds))
        qCDebug(zlvSeekLog) << "seek to" << milliseconds << "ms held";
    else
        sendBothSettling(milliseconds);
    movePlayPosition(fractionOf(milliseconds));
}

bool ZLVDualPlayerEngine::playersStand() const
{
    return isPaused(m_player1) && (!m_player2->hasMedia() || isPaused(m_player2)) && !m_resumeAfterSeek;
}

void ZLVDualPlayerEngine::sendBothSettling(qint64 milliseconds)
{
    const bool stand = playersStand();
    // What each player shows before the seek; a player without a file is not waited for.
    std::vector<std::optional<quint64>> shownBefore;
    for (ZLVPlayer* player : {m_player1, m_player2}) {
        const bool waited = stand && player->hasMedia() && player->videoView();
        shownBefore.push_back(waited ? std::optional(player->videoView()->pictureFingerprint()) : std::nullopt);
    }
    sendBothTo(milliseconds);
    qCDebug(zlvSeekLog) << "seek to" << milliseconds << "ms sent" << (stand ? "to standing players" : "");
    if (!stand) {
        m_lastSeekTarget = milliseconds;
        return;
    }
    m_lastSeekTarget.reset();
    // The seeks that follow wait for this one's pictures, or its time limit.
    m_seekGate.hold();
    const quint64 seek = m_seekSettling.start(std::move(shownBefore));
    later(kSeekSettleLimit, [this, seek] {
        if (m_seekSettling.limitReached(seek)) {
            qCDebug(zlvSeekLog) << "seek settled by its time limit";
            sendHeldSeek();
        }
    });
}

void ZLVDualPlayerEngine::settlingPictureShown()
{
    bool settled = false;
    std::size_t index = 0;
    for (ZLVPlayer* player : {m_player1, m_player2}) {
        if (m_seekSettling.isSettling() && player->hasMedia() && player->videoView())
            settled = m_seekSettling.pictureShown(index, player->videoView()->pictureFingerprint()) || settled;
        ++index;
    }
    if (settled) {
        qCDebug(zlvSeekLog) << "seek settled by its pictures";
        sendHeldSeek();
    }
}

void ZLVDualPlayerEngine::sendHeldSeek()
{
    if (const std::optional<qint64> held = m_seekGate.release())
        sendBothSettling(*held);
}

void ZLVDualPlayerEngine::sendBothTo(qint64 milliseconds)
{
    // The middle of the picture that time falls in, which both then show, paused or not; the
    // second camera at the paired time of that picture.
    const qint64 picture = ZLVFrameGrid(m_player1->hasMedia() ? m_player1->length() : 0).snapped(milliseconds);
    for (ZLVPlayer* player : {m_player1, m_player2}) {
        if (player->hasMedia())
            player->setTime(pairedTimeOf(picture, player->length()));
    }
}

void ZLVDualPlayerEngine::endMoving()
{
    m_moving = false;
    // Slider moves during a seek are held back, not dropped: the last one is where the user let
    // go, so it is applied now; else the slider and readouts would show one place and the
    // picture another.
    if (!m_heldSliderValue)
        return;
    const double value = *m_heldSliderValue;
    m_heldSliderValue.reset();
    if (value != m_movingPosition)
        videoPositionSliderMoved(value);
}

void ZLVDualPlayerEngine::stopPlay()
{
    // A stop ends the request as a newer one would. A request still loading would otherwise start
    // players without files once its telemetry arrives, and stay waiting for a start that never
    // comes, refusing every later request until the loading indicator gives up.
    endCurrentRequest();
    m_waitingForPlayStart = false;
    m_playStopTimer.stop();
    if (m_surface->isLoading())
        m_surface->hideLoading();
    m_player1->pause();
    m_player2->pause();
    m_player1->clear();
    m_player2->clear();
}

bool ZLVDualPlayerEngine::isPlaying(const ZLVPlayer* player) const
{
    return player->hasMedia() && player->isPlaying() && player->remainingTimeText() != QLatin1String("00:00");
}

bool ZLVDualPlayerEngine::hasAudio(const ZLVPlayer* player) const
{
    return player->hasMedia() && !player->audioTracks().isEmpty();
}

void ZLVDualPlayerEngine::chooseAudioAuto()
{
    if (!hasAudio(m_player1) && !hasAudio(m_player2)) {
        m_playInfo->setAudioMediaDirection(kNone);
        return;
    }
    const ZLVPlayer* heard = hasAudio(m_player1) ? m_player1 : m_player2;
    m_playInfo->setAudioMediaDirection(heard->hasMedia() ? heard->media()->mediaDirection() : kNone);
}

void ZLVDualPlayerEngine::updateAudioUI()
{
    const int direction = m_playInfo->audioMediaDirection();
    // With one camera's file there is no other camera to choose: the toggle stays hidden, as the
    // second view does, also when that one file has sound.
    m_surface->showAudioToggle(direction != kNone && m_player2->hasMedia(), direction == kRear);

    ZLVPlayer* heard = nullptr;
    for (ZLVPlayer* player : {m_player1, m_player2}) {
        if (!heard && direction != kNone && player->hasMedia() && player->media()->mediaDirection() == direction)
            heard = player;
    }
    for (ZLVPlayer* player : {m_player1, m_player2}) {
        player->setMuted(player != heard);
        if (player == heard)
            player->setVolume(static_cast<int>(m_volume));
    }
    m_surface->showVolume(static_cast<int>(m_volume));
}

void ZLVDualPlayerEngine::swapPlayer()
{
    if (!isPlaying(m_player1) || !isPlaying(m_player2) || m_swapping)
        return;
    m_swapping = true;
    const qint64 shown = shownTime();
    m_player1->pause();
    m_player2->pause();

    const QString path1 = m_player1->media()->path();
    const QString path2 = m_player2->media()->path();
    const bool opened1 = m_player1->setMedia(path2);
    const bool opened2 = m_player2->setMedia(path1);
    if (!opened1 || !opened2) {
        // A file changed on the card since it started: the refusing player says so, the swap is off.
        endCurrentRequest();
        return;
    }
    m_player1->play();
    m_player2->play();

    m_surface->setPlayerLogos(m_player1->media()->mediaDirection() == kRear ? QStringLiteral("v1_rear_logo")
                                                                    : QStringLiteral("v1_front_logo"),
                              m_player2->media()->mediaDirection() == kFront ? QStringLiteral("v2_front_logo")
                                                                     : QStringLiteral("v2_rear_logo"));
    m_moving = true;
    m_movingPosition = m_player1->position();
    m_surface->animateSwap();
    m_player1->setMuted(true);
    m_player2->setMuted(true);

    later(kSwapRestoreDelay, [this, shown] {
        seekBothWhilePlaying(shown);
        syncVideoPositionDelay(kAlignAfterSeek);
    });
    later(kSwapEndDelay, [this] {
        m_swapping = false;
        updateAudioUI();
    });
}

// ---------------------------------------------------------------------------------------------
// End-of-recording watch

void ZLVDualPlayerEngine::startTimerPlayNext()
{
    m_playStopTimer.start();
}

bool ZLVDualPlayerEngine::standsAtEnd() const
{
    if (!isPaused(m_player1))
        return false;
    const double position = m_player1->position();
    return position >= kEndPosition || (!m_player2->hasMedia() && position >= kEndPositionWithoutSecond);
}

void ZLVDualPlayerEngine::timerPlayNext()
{
    if (m_preparingPlayNext || !standsAtEnd())
        return;
    m_preparingPlayNext = true;
    later(kPlayNextDelay, [this] {
        // In the second before, the user may have played the recording again or moved off its end
        // (a time change clears the flag; a replay or a seek moves the player): the watch starts
        // over instead of taking the user to the next entry.
        if (m_preparingPlayNext && standsAtEnd())
            playNext();
        else
            m_preparingPlayNext = false;
    });
}

// ---------------------------------------------------------------------------------------------
// Player observation

void ZLVDualPlayerEngine::updateVideoViewsHidden()
{
    const auto shown = [](const ZLVPlayer* player) {
        return player->hasMedia() && (player->isPlaying() || isPaused(player));
    };
    m_surface->setVideoViewsHidden(!shown(m_player1), !shown(m_player2));
}

void ZLVDualPlayerEngine::mainPictureShown()
{
    // The clock runs from the first picture after a start or a seek: libVLC says "playing" a
    // while before that picture shows.
    if (!m_clock.isRunning() && m_player1->hasMedia() && m_player1->isPlaying())
        m_clock.setRunning(true, m_player1->rate());
}

void ZLVDualPlayerEngine::followTimeReport()
{
    // Reports correct a running clock. A single report far ahead of it is not believed: libVLC's
    // first report after a start at double speed runs a second ahead of the picture. The next
    // one is, as the clock is then the one that is wrong.
    const qint64 reported = m_player1->time();
    if (!m_clock.isRunning() || !m_player1->isPlaying())
        return;
    const bool farAhead = reported > m_clock.now() + kReportAheadLimitMs;
    const bool believed = !farAhead || m_doubtedReport;
    m_doubtedReport = !believed;
    // Even a doubted report says the player runs: the clock may run on from where it is.
    m_clock.seekTo(believed ? reported : m_clock.now());
    m_clock.setRunning(true, m_player1->rate());
}

void ZLVDualPlayerEngine::followMainPlayerState()
{
    if (!m_clock.isRunning() || (m_player1->hasMedia() && m_player1->isPlaying()))
        return;
    // libVLC holds the last picture a little before the end and reports the end apart.
    if (m_player1->hasMedia() && m_player1->position() >= 1.0f)
        m_clock.seekTo(m_player1->length());
    m_clock.setRunning(false, m_player1->rate());
}

qint64 ZLVDualPlayerEngine::shownTime() const
{
    const qint64 length = m_player1->hasMedia() ? m_player1->length() : 0;
    return length > 0 ? std::min(m_clock.now(), length) : m_clock.now();
}

double ZLVDualPlayerEngine::fractionOf(qint64 milliseconds) const
{
    const qint64 length = m_player1->hasMedia() ? m_player1->length() : 0;
    return length > 0 ? std::clamp(static_cast<double>(milliseconds) / static_cast<double>(length), 0.0, 1.0) : 0.0;
}

void ZLVDualPlayerEngine::movePlayPosition(double fraction)
{
    const qint64 length = m_player1->hasMedia() ? m_player1->length() : 0;
    m_clock.setRunning(false, m_player1->rate());
    m_clock.seekTo(std::llround(fraction * static_cast<double>(length)));
    m_playInfo->setPosition(fraction);
}

void ZLVDualPlayerEngine::mediaPlayerStateChanged()
{
    followMainPlayerState();
    updateVideoViewsHidden();
    const bool playing1 = m_player1->hasMedia() && m_player1->isPlaying();
    const bool playing2 = m_player2->hasMedia() && m_player2->isPlaying();

    const auto startedOrResumed = [this] {
        if (m_waitingForPlayStart) {
            m_waitingForPlayStart = false;
            didStartPlayer();
        } else {
            updateAudioUI();
        }
    };

    if (m_player1->hasMedia() && m_player2->hasMedia()) {
        if (isPaused(m_player1) && isPaused(m_player2))
            didFinishPlay();
        else if (playing1 && playing2)
            startedOrResumed();
    } else if (m_player1->hasMedia()) {
        if (isPaused(m_player1))
            didFinishPlay();
        else if (playing1)
            startedOrResumed();
    }
}

void ZLVDualPlayerEngine::didStartPlayer()
{
    if (!m_player1->hasMedia())
        return;
    m_playInfo->setSpeed(m_player1->rate());
    m_playInfo->setIsPlaying(isPlaying(m_player1));
    chooseAudioAuto();
    if (m_playInfo->scale() == 0.0 && m_player1->hasVideoOut() && m_player1->videoSize().width() > 0)
        updatePlayInfoScale();
}

void ZLVDualPlayerEngine::didFinishPlay()
{
    // Held for a seek, not stopped by the user: the controls keep showing play.
    if (m_resumeAfterSeek)
        return;
    // Paused, libVLC's position is stale (it trails the picture) or, after a seek, wrong.
    m_playInfo->setPosition(fractionOf(shownTime()));
    m_playInfo->setIsPlaying(isPlaying(m_player1));
    if (std::exchange(m_alignWhenPaused, false))
        alignPausedPictures();
}

void ZLVDualPlayerEngine::alignPausedPictures()
{
    // Each player stops wherever the pause reaches it, often a picture or two apart from the
    // other one and from the clock: both are sent to the picture the clock and the readouts
    // stand at, so that the first step moves both from the same picture.
    if (!m_player1->hasMedia() || m_moving || standsAtEnd())
        return;
    // This seek and every one until the pause has settled (a step, a jump, the slider) are held,
    // and the newest is sent then: the controls stay free meanwhile.
    m_seekGate.hold();
    seekBothTo(shownTime());
    later(kPauseSettleDelay, [this] { sendHeldSeek(); });
}

void ZLVDualPlayerEngine::mediaPlayerTimeChanged(ZLVPlayer* player)
{
    updateVideoViewsHidden();
    m_preparingPlayNext = false;
    if (m_surface->isLoading()) {
        m_surface->hideLoading();
        chooseAudioAuto();
    }
    m_playInfo->setIsPlaying(m_resumeAfterSeek || isPlaying(m_player1));

    if (m_moving) {
        m_timeChangeCounter = -1;
        if (m_movingPosition > 0)
            m_playInfo->setPosition(m_movingPosition);
        return;
    }
    if (player != m_player1)
        return;
    followTimeReport();
    // The readout, graph and map follow every third report of the main player's time.
    m_timeChangeCounter = (m_timeChangeCounter + 1) % 3;
    if (m_timeChangeCounter == 0)
        m_playInfo->setPosition(m_player1->position());
}

void ZLVDualPlayerEngine::playerFailed(ZLVPlayer* player, const QString& message)
{
    // A failed player shows no picture a seek could wait for; the other one's is still awaited.
    if (m_seekSettling.forget(player == m_player1 ? 0 : 1))
        sendHeldSeek();
    // The other camera's file was refused before libVLC saw it: the moment plays on without it.
    if (player == m_player2 && !m_player2->hasMedia() && m_player1->hasMedia()) {
        m_surface->showPlaybackError(message);
        return;
    }
    // libVLC calls a file it cannot read "playing" for a moment before it gives up, so the
    // request may already count as started: the failure is shown whenever it comes.
    abandonPlayRequest(message);
}

void ZLVDualPlayerEngine::loadingGaveUp()
{
    if (m_waitingForPlayStart)
        abandonPlayRequest(ZLVStrings::text("viewer.not_started"));
}

void ZLVDualPlayerEngine::abandonPlayRequest(const QString& message)
{
    // Without this a file that never starts would refuse every later play request.
    m_waitingForPlayStart = false;
    m_surface->hideLoading();
    if (m_reportedRequest == m_request)
        return;
    m_reportedRequest = m_request;
    m_surface->showPlaybackError(message);
}

void ZLVDualPlayerEngine::listRescanned()
{
    std::optional<qint64> index;
    for (std::size_t entry = 0; entry < m_mediaList->count() && !index; ++entry) {
        if (m_mediaList->mediaAtIndex(entry)->path == m_mediaPath)
            index = static_cast<qint64>(entry);
    }
    const auto listed = [this](const ZLVPlayer* player) {
        const std::string path = player->media()->path().toStdString();
        for (const ZLVMediaPtr& media : m_mediaList->medias()) {
            if (media->path == path)
                return true;
        }
        return false;
    };
    QString gone;
    for (const ZLVPlayer* player : {m_player1, m_player2}) {
        if (gone.isEmpty() && player->hasMedia() && !listed(player))
            gone = player->media()->path();
    }
    if (!gone.isEmpty()) {
        stopPlay();
        m_mediaIndex = -1;
        m_mediaPath.clear();
        m_surface->showPlaybackError(ZLVStrings::format("viewer.playing_gone_fmt", QFileInfo(gone).fileName()));
        return;
    }
    m_mediaIndex = index.value_or(-1);
    if (!index)
        m_mediaPath.clear();
    else if (m_player1->hasMedia())
        m_surface->selectRow(*index);
}

// ---------------------------------------------------------------------------------------------
// Telemetry of a play request

void ZLVDualPlayerEngine::startTelemetryRead()
{
    // The front file carries the moment's telemetry; a rear-only moment has none.
    const ZLVPlayerMedia* media = m_player1->media();
    if (media && media->isRearMedia())
        media = m_player2->media();
    const QString path = media ? media->path() : QString();

    const quint64 request = m_request;
    QPointer<ZLVDualPlayerEngine> self(this);
    QThreadPool::globalInstance()->start([self, request, path] {
        // Read into a fresh object: the main thread keeps reading the old one meanwhile.
        auto data = std::make_shared<ZLVBlackBoxData>();
        if (!path.isEmpty())
            data->ExtractStreamInformation(path.toUtf8().constData());
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, request, data] {
            if (self)
                self->telemetryReadFinished(request, data);
        }, Qt::QueuedConnection);
    });
}

void ZLVDualPlayerEngine::telemetryReadFinished(quint64 request, std::shared_ptr<ZLVBlackBoxData> data)
{
    if (request != m_request)
        return;
    m_blackBoxData = std::move(data);
    m_surface->setGraphData(std::shared_ptr<const std::vector<ZLVGSensor>>(m_blackBoxData, &m_blackBoxData->m_GSensors()));
    emit telemetryChanged();
    initMediaControlView();
    playBoth();
}

// ---------------------------------------------------------------------------------------------
// Playback controls

void ZLVDualPlayerEngine::clickPlayButton()
{
    if (!m_player1->hasMedia())
        return;
    if (m_resumeAfterSeek) {
        // A pause while both are held for a seek: they simply stay paused.
        m_resumeAfterSeek = false;
        m_playInfo->setIsPlaying(false);
        return;
    }
    if (m_playInfo->isPlaying()) {
        // Every player with a file, also one still paused for a seek whose resume libVLC has not
        // answered yet: that one would otherwise play on.
        m_alignWhenPaused = true;
        for (ZLVPlayer* player : {m_player1, m_player2}) {
            if (player->hasMedia())
                player->pause();
        }
        return;
    }
    // The user plays on: a move to the next entry that the end watch scheduled is off.
    m_preparingPlayNext = false;
    if (m_player1->position() >= kEndPosition) {
        const double slider = m_surface->positionSliderValue();
        if (slider >= kEndPosition) {
            m_player1->clear();
            m_player2->clear();
            playAtIndex(m_mediaIndex);
        } else {
            seekBothTo(static_cast<qint64>(slider * static_cast<double>(m_player1->length())));
            later(kAlignAfterPlay, [this] { playBoth(); });
        }
        return;
    }
    playBoth();
}

void ZLVDualPlayerEngine::setBothToEnd()
{
    for (ZLVPlayer* player : {m_player1, m_player2}) {
        if (player->hasMedia())
            player->setTime(player->length());
    }
    movePlayPosition(1.0);
}

void ZLVDualPlayerEngine::videoPositionSliderMoved(double sliderValue)
{
    qCDebug(zlvPlaybackLog).noquote() << QStringLiteral("[D ] position slider moved:%1 <=> %2")
                              .arg(m_playInfo->position(), 0, 'f', 6).arg(sliderValue, 0, 'f', 6);
    m_playInfo->setIsPlaying(m_resumeAfterSeek || isPlaying(m_player1));
    if (m_moving) {
        m_heldSliderValue = sliderValue;
        return;
    }
    if (sliderValue >= kEndPosition) {
        setBothToEnd();
        return;
    }
    m_moving = true;
    m_movingPosition = sliderValue;
    seekBothWhilePlaying(std::llround(sliderValue * static_cast<double>(m_player1->length())));
    syncVideoPositionDelay(kAlignAfterSeek);
}

void ZLVDualPlayerEngine::jumpForward()
{
    qCDebug(zlvPlaybackLog).noquote() << QStringLiteral("[D ] _player1.time=%1,remainingTime.stringValue=%2")
                              .arg(m_player1->time()).arg(m_player1->remainingTimeText());
    if (m_moving || !m_player1->hasMedia())
        return;
    // Jumps and steps count from the picture shown, not from libVLC's time, which trails it
    // while playing and is wrong after a seek while paused.
    const qint64 target = shownTime() + kJumpSeconds * 1000;
    if (target > m_player1->length()) {
        setBothToEnd();
        return;
    }
    m_moving = true;
    m_movingPosition = fractionOf(target);
    m_surface->setPositionSliderValue(m_movingPosition);
    seekBothWhilePlaying(target);
    syncVideoPositionDelay(kAlignAfterSeek);
}

void ZLVDualPlayerEngine::jumpBackward()
{
    if (m_moving || !m_player1->hasMedia())
        return;
    const qint64 target = shownTime() - kJumpSeconds * 1000;
    if (target < 0) {
        seekBothTo(0);
    } else {
        m_moving = true;
        m_movingPosition = fractionOf(target);
        seekBothWhilePlaying(target);
        syncVideoPositionDelay(kAlignAfterSeek);
    }
    updateAudioUI();
}

void ZLVDualPlayerEngine::stepFrameForward()
{
    stepFrames(1);
}

void ZLVDualPlayerEngine::stepFrameBackward()
{
    stepFrames(-1);
}

void ZLVDualPlayerEngine::stepFrames(int frames)
{
    // A step is a seek of both players to the wanted picture: libVLC cannot decode backwards,
    // and its own step forward moves each player from the picture it stands at, which after a
    // pause need not be the other one's.
    if (!m_player1->hasMedia() || !isPaused(m_player1))
        return;
    const ZLVFrameGrid grid(m_player1->length());
    seekBothTo(grid.middleOf(grid.frameAt(shownTime()) + frames));
}

void ZLVDualPlayerEngine::setVolume(unsigned volume)
{
    m_volume = std::min(volume, kMaxVolume);
    updateAudioUI();
}

void ZLVDualPlayerEngine::volumeUp()
{
    setVolume(m_volume + kVolumeStep < kMaxVolume ? m_volume + kVolumeStep : kMaxVolume);
}

void ZLVDualPlayerEngine::volumeDown()
{
    setVolume(m_volume >= static_cast<unsigned>(kVolumeStep) ? m_volume - kVolumeStep : 0);
}

void ZLVDualPlayerEngine::increaseSpeed()
{
    if (m_playInfo->speed() + kSpeedStep > kMaxSpeed)
        return;
    for (ZLVPlayer* player : {m_player1, m_player2})
        player->setRate(player->rate() + static_cast<float>(kSpeedStep));
    m_playInfo->setSpeed(m_playInfo->speed() + kSpeedStep);
    m_clock.setRunning(m_clock.isRunning(), m_player1->rate());
}

void ZLVDualPlayerEngine::decreaseSpeed()
{
    if (m_playInfo->speed() <= 1.0)
        return;
    for (ZLVPlayer* player : {m_player1, m_player2})
        player->setRate(player->rate() - static_cast<float>(kSpeedStep));
    m_playInfo->setSpeed(m_playInfo->speed() - kSpeedStep);
    m_clock.setRunning(m_clock.isRunning(), m_player1->rate());
}

void ZLVDualPlayerEngine::toggleAudioChoice(bool rearOn)
{
    m_playInfo->setAudioMediaDirection(rearOn ? kRear : kFront);
}

void ZLVDualPlayerEngine::updatePlayInfoScale()
{
    const int pictureHeight = m_player1->videoSize().height();
    if (m_player1->isPlaying() && m_player1->hasVideoOut() && pictureHeight > 0)
        m_playInfo->setScale(static_cast<double>(m_surface->videoContainerHeight()) / pictureHeight);
}

void ZLVDualPlayerEngine::initMediaControlView()
{
    m_waitingForPlayStart = true;
    m_surface->setPositionSliderValue(0.0);
    m_surface->setVideoScaleIndex(0);
    m_surface->updateSideViewButton();
    m_playInfo->setSpeed(1.0);
    m_player1->setRate(1.0f);
    m_player2->setRate(1.0f);
    m_playInfo->setPosition(0.0);
    m_surface->resetTelemetryReadout();
}
