#pragma once

#include "ZLVPlayerMedia.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

struct libvlc_event_t;
struct libvlc_media_player_t;
struct libvlc_media_t;
class ZLVVideoFrameSink;
class ZLVVideoView;

// One libVLC player drawing into one video view. Every notification reaches its observers on the
// thread the player lives on (the GUI thread), never on libVLC's own threads, and never from
// inside a call to the player. state() changes only together with stateChanged.
//
// The end of a media is reported as paused with position 1.0 and time equal to the length until
// the next seek, play, stop or media change: libVLC itself stops a little short of the end.
class ZLVPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Opening, Buffering, Playing, Paused, Stopped, Error };
    Q_ENUM(State)

    struct AudioTrack {
        int id;
        QString name;
    };

    // libVLC's counters for the current media, for measurements.
    struct Statistics {
        int decodedPictures = 0;
        int displayedPictures = 0;
        int lostPictures = 0;
    };

    explicit ZLVPlayer(ZLVVideoView& view, QObject* parent = nullptr);
    ~ZLVPlayer() override;

    ZLVVideoView* videoView() const;

    // Takes the file as the player's media once it has passed Mp4StructureCheck; false when it
    // has not, and then nothing of it reaches libVLC: the player holds no media and reports the
    // Error state and one errorOccurred naming the file, as for a file libVLC cannot read.
    bool setMedia(const QString& path);
    // Stops and forgets the media.
    void clear();
    // nullptr when the player has no media.
    const ZLVPlayerMedia* media() const;
    bool hasMedia() const { return media() != nullptr; }

    void play();
    void pause();
    void stop();
    // Shows the next picture and stays paused.
    void stepFrame();
    bool isPlaying() const { return state() == State::Playing; }
    State state() const;

    // Fraction of the length played, 0 to 1.
    float position() const;
    void setPosition(float position);
    // Milliseconds.
    qint64 time() const;
    void setTime(qint64 milliseconds);
    qint64 length() const;
    // Minus the milliseconds left: 0 at the end.
    qint64 remainingTime() const;
    QString remainingTimeText() const { return timeText(remainingTime()); }
    void jumpForward(int seconds);
    void jumpBackward(int seconds);

    float rate() const;
    void setRate(float rate);

    bool isMuted() const;
    void setMuted(bool muted);
    // 0 to 200 (100 is the recording's own level).
    int volume() const;
    void setVolume(int volume);
    // Empty for a silent file (and before the media is opened).
    QList<AudioTrack> audioTracks() const;

    bool hasVideoOut() const;
    // The picture's size once decoding runs; empty before.
    QSize videoSize() const;

    // Writes the current picture to path (in the format its suffix names; PNG when it names
    // none), replacing the file in one step. Width and height 0 keep the picture's own size; one
    // of them 0 keeps its aspect ratio. Returns once the file is written; false with a message
    // when there is no picture or the image could not be written.
    bool saveSnapshot(const QString& path, unsigned width = 0, unsigned height = 0, QString* errorMessage = nullptr);

    Statistics statistics() const;

    // Minutes and seconds ("mm:ss"); a negative time counts down ("-mm:ss", whole seconds
    // rounded up) and reads "00:00" only when nothing remains.
    static QString timeText(qint64 milliseconds);

signals:
    void stateChanged(ZLVPlayer* player);
    void timeChanged(ZLVPlayer* player);
    void errorOccurred(const QString& message);
    // A snapshot of this player (never another player's) was written to path.
    void snapshotTaken(const QString& path);

private:
    using EventHandler = void (ZLVPlayer::*)();
    struct EventRoute;
    static const EventRoute kEventRoutes[];

    static void onVlcEvent(const libvlc_event_t* event, void* opaque);
    void attachEvents();
    void detachEvents();
    void postEvent(EventHandler handler);
    void noteSnapshotFile(const char* fileName);

    void announceState();
    void handleOpening();
    void handleStopped();
    void handlePlaying();
    void handlePaused();
    void handleEndReached();
    void handleError();
    void handleTimeChanged();
    void announceRefusal();

    void beginNewMediaSession(State state);
    void releaseMedia();
    void refuseMedia(const QString& message);
    void reachEnd();
    void fail(const QString& message);
    void applyAudioSettings();
    // The libVLC player, made on first use.
    libvlc_media_player_t* vlcPlayer();
    bool takeSnapshotFile(const QString& tempPath, unsigned width, unsigned height, QString* errorMessage);
    QString mediaName() const;

    // Null until vlcPlayer() first makes it.
    libvlc_media_player_t* m_player = nullptr;
    libvlc_media_t* m_vlcMedia = nullptr;
    std::optional<ZLVPlayerMedia> m_media;
    QPointer<ZLVVideoView> m_view;
    std::shared_ptr<ZLVVideoFrameSink> m_sink;

    // Events of an earlier media or of the time before a stop are dropped when they arrive.
    std::atomic<quint64> m_session {0};
    // The state as last announced; libVLC's own state runs ahead of its queued events.
    State m_state = State::Idle;
    bool m_atEnd = false;
    // Why the last file was refused, until that is announced.
    QString m_refusal;
    bool m_pauseRequested = false;
    int m_volume = 100;
    bool m_muted = false;

    std::mutex m_snapshotMutex;
    std::condition_variable m_snapshotWritten;
    QByteArray m_pendingSnapshot;
    bool m_snapshotDone = false;
};
