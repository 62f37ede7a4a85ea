#pragma once

#include "evidence/AvInput.h"

#include <functional>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
}

// The pictures of one recording's video stream, decoded in order from a time on. Every other
// packet read on the way (the sound) is handed to `otherPacket`, so one pass reads the file once.
class VideoDecoder {
public:
    VideoDecoder(const std::string& path, std::function<bool()> cancelled);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    const std::string& error() const { return m_error.empty() ? m_input.error() : m_error; }
    bool ok() const { return error().empty(); }
    AvInput& input() { return m_input; }
    int width() const { return m_codec ? m_codec->width : 0; }
    int height() const { return m_codec ? m_codec->height : 0; }

    // Starts decoding at the key frame at or before `seconds`.
    bool startAt(double seconds);
    // The next picture, or null at the end of the stream or on an error (see error()). The
    // picture stays valid until the next call.
    AVFrame* next(const std::function<void(AVPacket*)>& otherPacket = {});
    // Seconds of the recording the picture shows, from the stream's start.
    double secondsOf(const AVFrame* frame) const;

private:
    AvInput m_input;
    AVCodecContext* m_codec = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    bool m_draining = false;
    std::string m_error;
};
