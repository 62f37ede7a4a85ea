#pragma once

#include "ZLVVideoFrame.h"

#include <QSize>

#include <functional>
#include <memory>
#include <mutex>

struct libvlc_media_player_t;

// Receives a player's decoded pictures through libVLC's video callbacks and hands the newest one
// to the GUI thread. Three frames rotate: libVLC fills one, the newest complete one waits, and the
// GUI converts the one it took last, so neither side ever waits for the other's copy or conversion.
// libVLC 3 cannot decode into these frames: its memory output copies every picture into the frame
// lock hands out, from a picture of its own that it first cut to the visible size (the decoder's
// are a few lines taller), so frames lent to the decoder would save no copy.
class ZLVVideoFrameSink {
public:
    ZLVVideoFrameSink() = default;
    ZLVVideoFrameSink(const ZLVVideoFrameSink&) = delete;
    ZLVVideoFrameSink& operator=(const ZLVVideoFrameSink&) = delete;

    // Routes the player's pictures here. The sink must outlive the player's playback.
    void attach(libvlc_media_player_t* player);

    // Called on libVLC's video thread when a new picture is ready, at most once until the GUI has
    // acknowledged it (acknowledgeFrameReady); it must only post work to the GUI thread.
    void setFrameReadyHandler(std::function<void()> handler);
    void acknowledgeFrameReady();

    // The newest picture (the same one again when nothing newer came), or nullptr before the first.
    std::shared_ptr<const ZLVVideoFrame> takeLatestFrame();
    bool hasFrame() const;

private:
    static unsigned setup(void** opaque, char* chroma, unsigned* width, unsigned* height,
        unsigned* pitches, unsigned* lines);
    static void cleanup(void* opaque);
    static void* lock(void* opaque, void** planes);
    static void display(void* opaque, void* picture);

    unsigned configure(char* chroma, unsigned* width, unsigned* height, unsigned* pitches, unsigned* lines);
    QSize pictureSizeOfPlayingMedia() const;
    void fillPlanes(void** planes);
    void publishFilledFrame();

    mutable std::mutex m_mutex;
    std::shared_ptr<ZLVVideoFrame> m_filling;
    std::shared_ptr<ZLVVideoFrame> m_ready;
    std::shared_ptr<ZLVVideoFrame> m_taken;
    bool m_readyIsNew = false;
    bool m_hasFrame = false;
    bool m_notificationPending = false;
    quint64 m_sequence = 0;
    libvlc_media_player_t* m_player = nullptr;
    std::function<void()> m_frameReadyHandler;
};
