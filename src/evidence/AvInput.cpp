#include "AvInput.h"

#include "telemetry/Mp4StructureCheck.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cmath>

AvInput::AvInput(const std::string& path, std::function<bool()> cancelled) : m_cancelled(std::move(cancelled))
{
    // libavformat and the decoders behind it get only files whose box skeleton is sound: a file
    // from a card is hostile, and their own walks are not all bounded.
    if (const Mp4StructureCheck::Result check = Mp4StructureCheck::check(path.c_str()); !check.passed()) {
        m_error = path + ": " + check.text();
        return;
    }
    m_context = avformat_alloc_context();
    if (!m_context) {
        m_error = "out of memory";
        return;
    }
    m_context->interrupt_callback = {&AvInput::interrupted, this};
    if (const int code = avformat_open_input(&m_context, path.c_str(), nullptr, nullptr); code < 0) {
        m_error = path + ": " + errorText(code); // the context is freed by the failed open
        return;
    }
    if (const int code = avformat_find_stream_info(m_context, nullptr); code < 0) {
        m_error = path + ": " + errorText(code);
        return;
    }
    m_videoStream = av_find_best_stream(m_context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoStream < 0) {
        m_videoStream = -1;
        m_error = path + ": no video stream";
    }
}

AvInput::~AvInput()
{
    avformat_close_input(&m_context);
}

int AvInput::interrupted(void* self)
{
    const auto* input = static_cast<const AvInput*>(self);
    return input->m_cancelled && input->m_cancelled() ? 1 : 0;
}

bool AvInput::seekBefore(double seconds)
{
    return av_seek_frame(m_context, m_videoStream, videoTimestampOf(seconds), AVSEEK_FLAG_BACKWARD) >= 0;
}

std::int64_t AvInput::videoTimestampOf(double seconds) const
{
    // Far longer than any recording, and small enough for every time base's arithmetic.
    constexpr double kLongestSeconds = 1e9;
    const AVStream* stream = video();
    const double bounded = seconds > 0 ? std::min(seconds, kLongestSeconds) : 0.0;
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    return start + av_rescale_q(std::llround(bounded * AV_TIME_BASE), AV_TIME_BASE_Q, stream->time_base);
}

std::string AvInput::errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
