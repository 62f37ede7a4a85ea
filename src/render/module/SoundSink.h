#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdint>
#include <string>

// Where the chosen camera's sound goes on its way into the video, one recording after another:
// copied as it is (SoundCopy) or encoded again (SoundEncoder).
class SoundSink {
public:
    virtual ~SoundSink() = default;

    // One recording's sound begins: its stream (which lives until end()), the second of the video
    // at which the stream's own start lies, and the part of the video [fromSeconds, toSeconds)
    // that this recording fills.
    virtual bool begin(const AVStream& stream, double offsetSeconds, double fromSeconds, double toSeconds)
    {
        m_stream = &stream;
        m_offsetSeconds = offsetSeconds;
        m_fromSeconds = fromSeconds;
        m_toSeconds = toSeconds;
        return true;
    }
    // A packet of that stream (the sink may change it).
    virtual bool add(AVPacket& packet) = 0;
    // The recording's sound is over.
    virtual bool end() { return true; }
    // After the last recording: the video ends at `endSeconds`.
    virtual bool finish(double endSeconds) = 0;

    // Empty while all is well (a failed write is the writer's to tell); else why not.
    const std::string& error() const { return m_error; }

protected:
    // The second of the video a time of the current stream (in its time base) falls on; far-off
    // times (of a damaged file) are held to a range every caller can count in.
    double videoSecondsOf(std::int64_t timestamp) const
    {
        constexpr double kFarthestSeconds = 1e9;
        const std::int64_t start = m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time;
        const double seconds = (static_cast<double>(timestamp) - static_cast<double>(start)) * av_q2d(m_stream->time_base);
        return std::clamp(seconds, -kFarthestSeconds, kFarthestSeconds) + m_offsetSeconds;
    }

    const AVStream* m_stream = nullptr;
    double m_offsetSeconds = 0;
    double m_fromSeconds = 0;
    double m_toSeconds = 0;
    std::string m_error;
};
