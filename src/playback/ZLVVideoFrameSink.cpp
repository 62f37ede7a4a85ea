#include "ZLVVideoFrameSink.h"

#include <vlc/vlc.h>

#include <cstring>

namespace {
constexpr char kPlanarChroma[] = "I420";
} // namespace

void ZLVVideoFrameSink::attach(libvlc_media_player_t* player)
{
    m_player = player;
    libvlc_video_set_callbacks(player, &ZLVVideoFrameSink::lock, nullptr, &ZLVVideoFrameSink::display, this);
    libvlc_video_set_format_callbacks(player, &ZLVVideoFrameSink::setup, &ZLVVideoFrameSink::cleanup);
}

void ZLVVideoFrameSink::setFrameReadyHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_frameReadyHandler = std::move(handler);
}

void ZLVVideoFrameSink::acknowledgeFrameReady()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_notificationPending = false;
}

std::shared_ptr<const ZLVVideoFrame> ZLVVideoFrameSink::takeLatestFrame()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_readyIsNew) {
        std::swap(m_ready, m_taken);
        m_readyIsNew = false;
    }
    return m_hasFrame ? m_taken : nullptr;
}

bool ZLVVideoFrameSink::hasFrame() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_hasFrame;
}

// libVLC calls this once per decoder it tries (hardware ones first), each time followed by
// cleanup when that attempt is dropped; the answer is always planar YUV in our own frames.
unsigned ZLVVideoFrameSink::setup(void** opaque, char* chroma, unsigned* width, unsigned* height,
    unsigned* pitches, unsigned* lines)
{
    return static_cast<ZLVVideoFrameSink*>(*opaque)->configure(chroma, width, height, pitches, lines);
}

// The size libVLC offers is the decoder's padded one (640x360 arrives as 640x386), and libVLC
// scales the picture to fill whatever size is answered. Answering the picture's own size keeps
// it whole and undistorted, and saves that scaling of every picture. This runs on libVLC's video
// thread: asking for the media takes only the player's object lock, which stopping or replacing the
// media does not hold while they wait for that thread (unlike the time or position getters).
QSize ZLVVideoFrameSink::pictureSizeOfPlayingMedia() const
{
    libvlc_media_t* media = m_player ? libvlc_media_player_get_media(m_player) : nullptr;
    if (!media)
        return {};
    QSize size;
    libvlc_media_track_t** tracks = nullptr;
    const unsigned count = libvlc_media_tracks_get(media, &tracks);
    for (unsigned index = 0; index < count && size.isEmpty(); ++index) {
        if (tracks[index]->i_type == libvlc_track_video && tracks[index]->video)
            size = QSize(int(tracks[index]->video->i_width), int(tracks[index]->video->i_height));
    }
    libvlc_media_tracks_release(tracks, count);
    libvlc_media_release(media);
    return size;
}

unsigned ZLVVideoFrameSink::configure(char* chroma, unsigned* offeredWidth, unsigned* offeredHeight,
    unsigned* pitches, unsigned* lines)
{
    const QSize picture = pictureSizeOfPlayingMedia();
    // Only ever smaller than the padded size: a track that claims more is not believed.
    if (!picture.isEmpty() && unsigned(picture.width()) <= *offeredWidth && unsigned(picture.height()) <= *offeredHeight) {
        *offeredWidth = unsigned(picture.width());
        *offeredHeight = unsigned(picture.height());
    }
    const unsigned width = *offeredWidth;
    const unsigned height = *offeredHeight;
    if (!ZLVVideoFrame::isAcceptableSize(width, height))
        return 0;
    std::memcpy(chroma, kPlanarChroma, 4);
    std::lock_guard<std::mutex> guard(m_mutex);
    // All three frames always have one size, as libVLC fills whichever comes round. A frame the
    // GUI is still converting stays valid through its shared pointer. New frames hold no picture
    // yet: the view shows black until the first one of the new size.
    const bool sameSize = m_filling && m_filling->width() == width && m_filling->height() == height;
    if (!sameSize) {
        m_filling = std::make_shared<ZLVVideoFrame>(width, height);
        m_ready = std::make_shared<ZLVVideoFrame>(width, height);
        m_taken = std::make_shared<ZLVVideoFrame>(width, height);
        m_readyIsNew = false;
        m_hasFrame = false;
    }
    for (int plane = 0; plane < ZLVVideoFrame::kPlaneCount; ++plane) {
        pitches[plane] = m_filling->pitch(plane);
        lines[plane] = m_filling->lines(plane);
    }
    return 1;
}

void ZLVVideoFrameSink::cleanup(void*)
{
    // The frames are kept: the view goes on showing the last picture after playback ends.
}

void* ZLVVideoFrameSink::lock(void* opaque, void** planes)
{
    static_cast<ZLVVideoFrameSink*>(opaque)->fillPlanes(planes);
    return nullptr;
}

void ZLVVideoFrameSink::fillPlanes(void** planes)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (int plane = 0; plane < ZLVVideoFrame::kPlaneCount; ++plane)
        planes[plane] = m_filling->plane(plane);
}

void ZLVVideoFrameSink::display(void* opaque, void*)
{
    static_cast<ZLVVideoFrameSink*>(opaque)->publishFilledFrame();
}

void ZLVVideoFrameSink::publishFilledFrame()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_filling->setSequence(++m_sequence);
    std::swap(m_filling, m_ready);
    m_readyIsNew = true;
    m_hasFrame = true;
    if (m_frameReadyHandler && !m_notificationPending) {
        m_notificationPending = true;
        m_frameReadyHandler();
    }
}
