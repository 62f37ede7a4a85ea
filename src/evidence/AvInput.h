#pragma once

#include <cstdint>
#include <functional>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

// A recording opened for reading with libavformat, its streams probed, once its box skeleton has
// passed Mp4StructureCheck. Reading gives up when `cancelled()` says so, also inside a slow read.
class AvInput {
public:
    AvInput(const std::string& path, std::function<bool()> cancelled);
    ~AvInput();
    AvInput(const AvInput&) = delete;
    AvInput& operator=(const AvInput&) = delete;

    // Empty when the file was opened; else why not.
    const std::string& error() const { return m_error; }
    AVFormatContext* context() const { return m_context; }
    // The video stream's index, or -1.
    int videoStream() const { return m_videoStream; }
    AVStream* video() const { return m_videoStream >= 0 ? m_context->streams[m_videoStream] : nullptr; }

    // Moves to the key frame at or before `seconds` of the video stream.
    bool seekBefore(double seconds);
    // A time of the video stream, in its time base; times before the start (or not a number) give
    // the start, times beyond any recording are cut down.
    std::int64_t videoTimestampOf(double seconds) const;

    static std::string errorText(int code);

private:
    static int interrupted(void* self);

    std::function<bool()> m_cancelled;
    AVFormatContext* m_context = nullptr;
    int m_videoStream = -1;
    std::string m_error;
};
