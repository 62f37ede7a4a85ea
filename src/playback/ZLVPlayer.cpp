#include "ZLVPlayer.h"

#include "controls/ZLVStrings.h"
#include "platform/ImageFileWrite.h"
#include "telemetry/Mp4StructureCheck.h"

#include "ZLVVideoFrameSink.h"
#include "ZLVVideoView.h"
#include "ZLVVlcInstance.h"

#include <vlc/vlc.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// libVLC stops a media a little before its end; with this option it holds the last picture
// paused instead of closing the input, so the player can still seek back from the end.
constexpr char kPauseAtEndOption[] = ":play-and-pause";

// A snapshot is written by libVLC's video thread from the next picture it handles.
constexpr std::chrono::seconds kSnapshotTimeout(5);

constexpr int kMaxVolume = 200;

Q_LOGGING_CATEGORY(playbackLog, "zelvo.playback", QtWarningMsg)

bool report(QString* errorMessage, const QString& message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

} // namespace

struct ZLVPlayer::EventRoute {
    libvlc_event_e type;
    EventHandler handler;
};

const ZLVPlayer::EventRoute ZLVPlayer::kEventRoutes[] = {
    {libvlc_MediaPlayerOpening, &ZLVPlayer::handleOpening},
    {libvlc_MediaPlayerPlaying, &ZLVPlayer::handlePlaying},
    {libvlc_MediaPlayerPaused, &ZLVPlayer::handlePaused},
    {libvlc_MediaPlayerStopped, &ZLVPlayer::handleStopped},
    {libvlc_MediaPlayerEndReached, &ZLVPlayer::handleEndReached},
    {libvlc_MediaPlayerEncounteredError, &ZLVPlayer::handleError},
    {libvlc_MediaPlayerTimeChanged, &ZLVPlayer::handleTimeChanged},
};

ZLVPlayer::ZLVPlayer(ZLVVideoView& view, QObject* parent)
    : QObject(parent)
    , m_view(&view)
    , m_sink(view.frameSink())
{
}

ZLVPlayer::~ZLVPlayer()
{
    if (m_player) {
        // Detaching waits for a running event callback; after it nothing new is posted to this object.
        detachEvents();
        libvlc_media_player_stop(m_player);
        libvlc_media_player_release(m_player);
    }
    if (m_vlcMedia)
        libvlc_media_release(m_vlcMedia);
}

// The libVLC player is made when something is first asked of it, not with the window: starting
// libVLC and opening its sound output took a noticeable part of the viewer's start, and nothing
// plays before a recording is chosen. Until then the questions below answer as for no media.
libvlc_media_player_t* ZLVPlayer::vlcPlayer()
{
    if (m_player)
        return m_player;
    libvlc_instance_t* instance = ZLVVlcInstance::shared();
    if (!instance)
        qFatal("libVLC could not be started; check the VLC plugins and ZELVO_VLC_ARGS");
    m_player = libvlc_media_player_new(instance);
    m_sink->attach(m_player);
    attachEvents();
    return m_player;
}

// --- events -------------------------------------------------------------------------------------

void ZLVPlayer::attachEvents()
{
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(m_player);
    for (const EventRoute& route : kEventRoutes)
        libvlc_event_attach(events, route.type, &ZLVPlayer::onVlcEvent, this);
    libvlc_event_attach(events, libvlc_MediaPlayerSnapshotTaken, &ZLVPlayer::onVlcEvent, this);
}

void ZLVPlayer::detachEvents()
{
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(m_player);
    for (const EventRoute& route : kEventRoutes)
        libvlc_event_detach(events, route.type, &ZLVPlayer::onVlcEvent, this);
    libvlc_event_detach(events, libvlc_MediaPlayerSnapshotTaken, &ZLVPlayer::onVlcEvent, this);
}

// Runs on libVLC's threads: it only hands over, never calls back into libVLC.
void ZLVPlayer::onVlcEvent(const libvlc_event_t* event, void* opaque)
{
    auto* player = static_cast<ZLVPlayer*>(opaque);
    if (event->type == libvlc_MediaPlayerSnapshotTaken) {
        // Every player of the instance hears of every snapshot; the waiting one recognises its file.
        player->noteSnapshotFile(event->u.media_player_snapshot_taken.psz_filename);
        return;
    }
    for (const EventRoute& route : kEventRoutes) {
        if (route.type == event->type)
            player->postEvent(route.handler);
    }
}

void ZLVPlayer::postEvent(EventHandler handler)
{
    const quint64 session = m_session.load();
    QMetaObject::invokeMethod(
        this,
        [this, handler, session] {
            if (session == m_session.load())
                (this->*handler)();
        },
        Qt::QueuedConnection);
}

void ZLVPlayer::beginNewMediaSession(State state)
{
    ++m_session;
    m_state = state;
    m_atEnd = false;
    m_pauseRequested = false;
}

void ZLVPlayer::announceState()
{
    emit stateChanged(this);
}

void ZLVPlayer::handleOpening()
{
    m_state = State::Opening;
    emit stateChanged(this);
}

void ZLVPlayer::handleStopped()
{
    // libVLC stops after an error too; the failure is what counts until the next attempt.
    if (m_state != State::Error)
        m_state = State::Stopped;
    emit stateChanged(this);
}

void ZLVPlayer::handlePlaying()
{
    m_state = State::Playing;
    applyAudioSettings();
    emit stateChanged(this);
}

void ZLVPlayer::handlePaused()
{
    // A pause that has since been undone by play() is old news.
    if (libvlc_media_player_get_state(m_player) != libvlc_Paused)
        return;
    m_state = State::Paused;
    if (m_pauseRequested) {
        m_pauseRequested = false;
        emit stateChanged(this);
        return;
    }
    // Nobody asked for it: libVLC holds the last picture of the media.
    reachEnd();
}

void ZLVPlayer::handleEndReached()
{
    reachEnd();
}

void ZLVPlayer::handleError()
{
    fail(ZLVStrings::format("viewer.file_cannot_open_fmt", mediaName()));
}

void ZLVPlayer::handleTimeChanged()
{
    emit timeChanged(this);
}

void ZLVPlayer::reachEnd()
{
    // A file that ends before anything of it played is not a recording libVLC can read.
    if (length() <= 0) {
        fail(ZLVStrings::format("viewer.file_cannot_play_fmt", mediaName()));
        return;
    }
    m_atEnd = true;
    emit stateChanged(this);
}

void ZLVPlayer::fail(const QString& message)
{
    m_state = State::Error;
    emit errorOccurred(message);
    emit stateChanged(this);
}

QString ZLVPlayer::mediaName() const
{
    return m_media ? QFileInfo(m_media->path()).fileName() : QString();
}

// --- media and transport ------------------------------------------------------------------------

// Every file passes through here on its way to libVLC, whatever asked for it (a row, the other
// camera of a moment, a swap, a dropped file): the one place where a crafted file is stopped.
bool ZLVPlayer::setMedia(const QString& path)
{
    const Mp4StructureCheck::Result check = Mp4StructureCheck::check(QFile::encodeName(path).constData());
    if (!check.passed()) {
        qCInfo(playbackLog).noquote() << path << "refused:" << QString::fromStdString(check.text());
        const char* key = check.problem == Mp4StructureCheck::Problem::Unopenable ? "viewer.file_cannot_open_fmt"
                                                                                   : "viewer.file_damaged_fmt";
        refuseMedia(ZLVStrings::format(key, QFileInfo(path).fileName()));
        return false;
    }
    libvlc_media_t* media = libvlc_media_new_location(ZLVVlcInstance::shared(), ZLVVlcInstance::locationOf(path).constData());
    if (media)
        libvlc_media_add_option(media, kPauseAtEndOption);
    // Replacing the media stops the old one before libVLC returns.
    libvlc_media_player_set_media(vlcPlayer(), media);
    if (m_vlcMedia)
        libvlc_media_release(m_vlcMedia);
    m_vlcMedia = media;
    m_media = ZLVPlayerMedia(path);
    beginNewMediaSession(State::Idle);
    return true;
}

void ZLVPlayer::releaseMedia()
{
    if (m_player) {
        libvlc_media_player_stop(m_player);
        libvlc_media_player_set_media(m_player, nullptr);
    }
    if (m_vlcMedia)
        libvlc_media_release(m_vlcMedia);
    m_vlcMedia = nullptr;
    m_media.reset();
}

void ZLVPlayer::refuseMedia(const QString& message)
{
    releaseMedia();
    beginNewMediaSession(State::Idle);
    m_refusal = message;
    postEvent(&ZLVPlayer::announceRefusal);
}

void ZLVPlayer::announceRefusal()
{
    fail(m_refusal);
}

void ZLVPlayer::clear()
{
    releaseMedia();
    beginNewMediaSession(State::Idle);
    postEvent(&ZLVPlayer::announceState);
}

const ZLVPlayerMedia* ZLVPlayer::media() const
{
    return m_media ? &*m_media : nullptr;
}

void ZLVPlayer::play()
{
    m_atEnd = false;
    m_pauseRequested = false;
    libvlc_media_player_play(vlcPlayer());
}

// Pauses asked for here (a frame step announces one too) are told apart from the pause libVLC
// makes at the end of the media. A request that libVLC never answers does no harm: the end can
// only come after the next play(), which forgets it.
void ZLVPlayer::pause()
{
    m_pauseRequested = true;
    libvlc_media_player_set_pause(vlcPlayer(), 1);
}

void ZLVPlayer::stepFrame()
{
    m_pauseRequested = true;
    libvlc_media_player_next_frame(vlcPlayer());
}

void ZLVPlayer::stop()
{
    if (m_player)
        libvlc_media_player_stop(m_player);
    beginNewMediaSession(State::Stopped);
    postEvent(&ZLVPlayer::announceState);
}

ZLVPlayer::State ZLVPlayer::state() const
{
    return m_atEnd ? State::Paused : m_state;
}

// --- position and time --------------------------------------------------------------------------

float ZLVPlayer::position() const
{
    if (m_atEnd)
        return 1.0f;
    return m_player ? std::max(0.0f, libvlc_media_player_get_position(m_player)) : 0.0f;
}

void ZLVPlayer::setPosition(float position)
{
    if (position >= 1.0f) {
        setTime(length());
        return;
    }
    m_atEnd = false;
    libvlc_media_player_set_position(vlcPlayer(), std::max(0.0f, position));
}

qint64 ZLVPlayer::time() const
{
    if (m_atEnd)
        return length();
    return m_player ? std::max<qint64>(0, libvlc_media_player_get_time(m_player)) : 0;
}

void ZLVPlayer::setTime(qint64 milliseconds)
{
    const qint64 total = length();
    const bool toEnd = total > 0 && milliseconds >= total;
    const qint64 target = total > 0 ? std::clamp<qint64>(milliseconds, 0, total) : std::max<qint64>(milliseconds, 0);
    libvlc_media_player_set_time(vlcPlayer(), target);
    // libVLC may never get closer to the end than a few hundred milliseconds; a seek to the end
    // is the end.
    m_atEnd = toEnd;
    if (toEnd)
        postEvent(&ZLVPlayer::announceState);
}

qint64 ZLVPlayer::length() const
{
    const qint64 playerLength = m_player ? libvlc_media_player_get_length(m_player) : 0;
    if (playerLength > 0)
        return playerLength;
    // After the input has closed the player forgets the length; the media still knows it.
    return m_vlcMedia ? std::max<qint64>(0, libvlc_media_get_duration(m_vlcMedia)) : 0;
}

qint64 ZLVPlayer::remainingTime() const
{
    return std::min<qint64>(0, time() - length());
}

void ZLVPlayer::jumpForward(int seconds)
{
    setTime(time() + qint64(seconds) * 1000);
}

void ZLVPlayer::jumpBackward(int seconds)
{
    setTime(std::max<qint64>(0, time() - qint64(seconds) * 1000));
}

QString ZLVPlayer::timeText(qint64 milliseconds)
{
    const bool countdown = milliseconds < 0;
    const qint64 magnitude = countdown ? -milliseconds : milliseconds;
    const qint64 seconds = countdown ? (magnitude + 999) / 1000 : magnitude / 1000;
    const QString text = QStringLiteral("%1:%2")
                             .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return countdown && seconds > 0 ? QLatin1Char('-') + text : text;
}

// --- rate and sound -----------------------------------------------------------------------------

float ZLVPlayer::rate() const
{
    return m_player ? libvlc_media_player_get_rate(m_player) : 1.0f;
}

void ZLVPlayer::setRate(float rate)
{
    libvlc_media_player_set_rate(vlcPlayer(), rate);
}

// The player's own choice is the answer: audio outputs without a mixer of their own (the dummy
// output, some sinks) report neither volume nor mute back.
bool ZLVPlayer::isMuted() const
{
    return m_muted;
}

void ZLVPlayer::setMuted(bool muted)
{
    m_muted = muted;
    if (m_player)
        libvlc_audio_set_mute(m_player, muted ? 1 : 0);
}

int ZLVPlayer::volume() const
{
    return m_volume;
}

void ZLVPlayer::setVolume(int volume)
{
    m_volume = std::clamp(volume, 0, kMaxVolume);
    if (m_player)
        libvlc_audio_set_volume(m_player, m_volume);
}

// The audio output may be replaced when a media starts: it gets this player's choice again.
void ZLVPlayer::applyAudioSettings()
{
    libvlc_audio_set_volume(m_player, m_volume);
    libvlc_audio_set_mute(m_player, m_muted ? 1 : 0);
}

QList<ZLVPlayer::AudioTrack> ZLVPlayer::audioTracks() const
{
    QList<AudioTrack> tracks;
    if (!m_player)
        return tracks;
    libvlc_track_description_t* list = libvlc_audio_get_track_description(m_player);
    for (const libvlc_track_description_t* track = list; track; track = track->p_next) {
        // libVLC lists "Disable" as a track of its own, with a negative id.
        if (track->i_id >= 0)
            tracks.append({track->i_id, QString::fromUtf8(track->psz_name)});
    }
    libvlc_track_description_list_release(list);
    return tracks;
}

// --- picture ------------------------------------------------------------------------------------

bool ZLVPlayer::hasVideoOut() const
{
    return m_player && libvlc_media_player_has_vout(m_player) > 0;
}

QSize ZLVPlayer::videoSize() const
{
    unsigned width = 0;
    unsigned height = 0;
    if (!m_player || libvlc_video_get_size(m_player, 0, &width, &height) != 0)
        return {};
    return QSize(int(width), int(height));
}

bool ZLVPlayer::saveSnapshot(const QString& path, unsigned width, unsigned height, QString* errorMessage)
{
    if (!hasVideoOut())
        return report(errorMessage, ZLVStrings::text("viewer.no_picture"));
    // libVLC writes PNG whatever the name says; it writes into a private folder, and the image is
    // then written under its real name in the format that name asks for.
    QTemporaryDir folder;
    if (!folder.isValid())
        return report(errorMessage, ZLVStrings::format("viewer.no_temp_folder_fmt", folder.errorString()));
    const QString tempPath = folder.filePath(QStringLiteral("snapshot.png"));
    if (!takeSnapshotFile(tempPath, width, height, errorMessage))
        return false;
    const QImage image(tempPath, "png");
    if (image.isNull())
        return report(errorMessage, ZLVStrings::text("viewer.picture_unreadable"));
    const QString failure = writeImageFile(path, image);
    if (!failure.isEmpty())
        return report(errorMessage, ZLVStrings::format("viewer.picture_write_fmt", path, failure));
    emit snapshotTaken(path);
    return true;
}

bool ZLVPlayer::takeSnapshotFile(const QString& tempPath, unsigned width, unsigned height, QString* errorMessage)
{
    const QByteArray encodedPath = QFile::encodeName(tempPath);
    {
        std::lock_guard<std::mutex> guard(m_snapshotMutex);
        m_pendingSnapshot = encodedPath;
        m_snapshotDone = false;
    }
    const bool requested = libvlc_video_take_snapshot(vlcPlayer(), 0, encodedPath.constData(), width, height) == 0;
    std::unique_lock<std::mutex> lock(m_snapshotMutex);
    const bool written = requested && m_snapshotWritten.wait_for(lock, kSnapshotTimeout, [this] { return m_snapshotDone; });
    m_pendingSnapshot.clear();
    if (!written || !QFileInfo::exists(tempPath))
        return report(errorMessage, ZLVStrings::text("viewer.snapshot_failed"));
    return true;
}

void ZLVPlayer::noteSnapshotFile(const char* fileName)
{
    std::lock_guard<std::mutex> guard(m_snapshotMutex);
    if (!m_pendingSnapshot.isEmpty() && fileName && m_pendingSnapshot == fileName) {
        m_snapshotDone = true;
        m_snapshotWritten.notify_all();
    }
}

ZLVPlayer::Statistics ZLVPlayer::statistics() const
{
    libvlc_media_stats_t stats {};
    if (!m_vlcMedia || !libvlc_media_get_stats(m_vlcMedia, &stats))
        return {};
    return {stats.i_decoded_video, stats.i_displayed_pictures, stats.i_lost_pictures};
}

ZLVVideoView* ZLVPlayer::videoView() const
{
    return m_view;
}
