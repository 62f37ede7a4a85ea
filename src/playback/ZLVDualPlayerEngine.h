#pragma once

#include "playback/ZLVPausedSeekGate.h"
#include "playback/ZLVPlayClock.h"
#include "playback/ZLVSeekSettling.h"
#include "playback/ZLVStepScheduler.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ZLVBlackBoxData;
class ZLVMediaList;
class ZLVPlayInfo;
class ZLVPlayer;
class ZLVPlaybackSurface;

// Plays the two recordings of one moment: the chosen file in the main player, the other camera's
// file of the same moment in the second player. The main player leads; the second is re-aligned
// after every seek. Also holds the playback controls' actions, which act on both players.
// Everything runs on the main thread; only the telemetry read of a play request runs on a worker.
class ZLVDualPlayerEngine : public QObject {
    Q_OBJECT

public:
    static constexpr double kEndPosition = 0.998;
    static constexpr double kEndPositionWithoutSecond = 0.988;
    static constexpr unsigned kInitialVolume = 70;
    static constexpr unsigned kMaxVolume = 200;

    ZLVDualPlayerEngine(ZLVPlayer* player1, ZLVPlayer* player2, ZLVMediaList* mediaList,
                        ZLVPlayInfo* playInfo, ZLVPlaybackSurface* surface, QObject* parent = nullptr);
    ~ZLVDualPlayerEngine() override;

    ZLVPlayer* player1() const { return m_player1; }
    ZLVPlayer* player2() const { return m_player2; }
    qint64 mediaIndex() const { return m_mediaIndex; }
    unsigned volume() const { return m_volume; }
    bool isMoving() const { return m_moving; }
    bool isSwapping() const { return m_swapping; }
    bool isWaitingForPlayStart() const { return m_waitingForPlayStart; }
    bool isPreparingPlayNext() const { return m_preparingPlayNext; }
    double movingPosition() const { return m_movingPosition; }
    // Seeks wait now: a pause or the paused seek before has not settled yet.
    bool holdsSeeks() const { return m_seekGate.isHolding(); }
    // Milliseconds of the recording that the main player's picture shows now, within its length.
    qint64 shownTime() const;
    // The same as a fraction of the main player's length.
    double shownPosition() const { return fractionOf(shownTime()); }
    // The telemetry of the moment being played; replaced whole on the main thread per request.
    std::shared_ptr<const ZLVBlackBoxData> blackBoxData() const { return m_blackBoxData; }

    // Play requests.
    // False when nothing was requested (an empty list, or a request still loading). A request
    // whose chosen file is refused (ZLVPlayer::setMedia) ends at once with its player's message.
    bool playAtIndex(qint64 index);
    // Hands the row's file and the other camera's to the players; false when the row's own file
    // was refused.
    bool updateVideoUI();
    bool playNext();
    // Which entry follows `index` once it has played to its end; -1 for none. Without a rule, the
    // next entry of the list (a trip played as a whole sets one that follows its moments).
    using NextIndexRule = std::function<qint64(qint64 index)>;
    void setNextIndexRule(NextIndexRule rule) { m_nextIndexRule = std::move(rule); }
    // Where the delayed steps wait; nullptr for the timer. A scheduler stays until it is replaced.
    void setStepScheduler(ZLVStepScheduler* scheduler) { m_steps = scheduler ? scheduler : &m_timerSteps; }
    void changeAndPlay(qint64 selectedRow);
    void syncVideoPositionDelay(double seconds);
    void stopPlay();
    bool isPlaying(const ZLVPlayer* player) const;
    bool hasAudio(const ZLVPlayer* player) const;
    void chooseAudioAuto();
    void updateAudioUI();
    void swapPlayer();

    // Playback controls.
    void clickPlayButton();
    void videoPositionSliderMoved(double sliderValue);
    void jumpForward();
    void jumpBackward();
    void stepFrameForward();
    void stepFrameBackward();
    void setVolume(unsigned volume);
    void volumeUp();
    void volumeDown();
    void increaseSpeed();
    void decreaseSpeed();
    void toggleAudioChoice(bool rearOn);
    void updatePlayInfoScale();
    void initMediaControlView();

    // The loading indicator ran out of time: a request whose files never started is given up.
    void loadingGaveUp();
    // The list was scanned again (its card changed). The entry played keeps its place under its
    // new index; a moment one of whose files has gone is stopped, with one message naming it.
    void listRescanned();

signals:
    void telemetryChanged();

private:
    void startTimerPlayNext();
    void timerPlayNext();
    bool standsAtEnd() const;
    void endCurrentRequest();
    void endMoving();
    void didStartPlayer();
    void didFinishPlay();
    void alignPausedPictures();
    void mediaPlayerStateChanged();
    void mediaPlayerTimeChanged(ZLVPlayer* player);
    void playerFailed(ZLVPlayer* player, const QString& message);
    void updateVideoViewsHidden();
    void startTelemetryRead();
    void telemetryReadFinished(quint64 request, std::shared_ptr<ZLVBlackBoxData> data);
    void abandonPlayRequest(const QString& message);
    void setBothToEnd();
    void seekBothTo(qint64 milliseconds);
    // Only the players' seek, without the play position; seekBothTo is the one to call.
    void sendBothTo(qint64 milliseconds);
    // Sends the seek; to standing players, the seeks after it wait until it has settled.
    void sendBothSettling(qint64 milliseconds);
    void sendHeldSeek();
    void settlingPictureShown();
    // Both players stand paused, as the user left them, not held for a seek made while playing.
    bool playersStand() const;
    void playBoth();
    void seekBothWhilePlaying(qint64 milliseconds);
    // Every seek of the main player goes through here: the play position (and all that follows
    // it) moves to where the picture goes, paused or playing.
    void movePlayPosition(double fraction);
    double fractionOf(qint64 milliseconds) const;
    void followMainPlayerState();
    void followTimeReport();
    void mainPictureShown();
    void stepFrames(int frames);
    template <typename Step>
    void later(double seconds, Step step);

    ZLVPlayer* m_player1;
    ZLVPlayer* m_player2;
    ZLVMediaList* m_mediaList;
    ZLVPlayInfo* m_playInfo;
    ZLVPlaybackSurface* m_surface;
    std::shared_ptr<const ZLVBlackBoxData> m_blackBoxData;
    QTimer m_playStopTimer;
    ZLVStepScheduler m_timerSteps;
    ZLVStepScheduler* m_steps = &m_timerSteps;
    ZLVPlayClock m_clock;
    // The last report of the play time was too far ahead of the clock to be believed.
    bool m_doubtedReport = false;

    qint64 m_mediaIndex = -1;
    unsigned m_volume = kInitialVolume;
    double m_movingPosition = 0.0;
    // The last slider value that came while a seek ran, applied when that seek ends.
    std::optional<double> m_heldSliderValue;
    bool m_waitingForPlayStart = false;
    bool m_preparingPlayNext = false;
    NextIndexRule m_nextIndexRule;
    bool m_moving = false;
    bool m_swapping = false;
    // Both players were paused for a seek made while playing; they resume together when it ends.
    bool m_resumeAfterSeek = false;
    // The user paused: once both players stand, they are sent to one picture.
    bool m_alignWhenPaused = false;
    ZLVPausedSeekGate m_seekGate;
    ZLVSeekSettling m_seekSettling;
    // Where the last seek sent both players while they had not come to a stand, sent again when
    // a paused move ends.
    std::optional<qint64> m_lastSeekTarget;
    int m_timeChangeCounter = -1;
    // Counts play requests and stops, so results and delayed steps of an older request are dropped.
    quint64 m_request = 0;
    // The request whose failure the user has been told of: both players of a moment may fail, and
    // one message says it.
    std::optional<quint64> m_reportedRequest;
    // The path of the entry played (m_mediaIndex), by which a rescanned list finds it again.
    std::string m_mediaPath;
};
