/*
 * Decodes one video stream with FFmpeg's send and receive loop, in which the decoder is asked for
 * a picture first and the file is read only when it wants more input. The constructor leaves any
 * failure in the error text, which startAt() and next() check through ok() before they touch the
 * codec. A picture from next() can be given to secondsOf() to place it in the recording.
 */
#include "VideoDecoder.h"

VideoDecoder::VideoDecoder(const std::string& path, std::function<bool()> cancelled)
    : m_input(path, std::move(cancelled))
{
    if (!m_input.error().empty())
        return;
    const AVStream* stream = m_input.video();
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    m_codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    if (!decoder || !m_codec || !m_packet || !m_frame) {
        m_error = path + ": no decoder for its video";
        return;
    }
    // Must come before avcodec_open2(), which needs the picture size and the codec's extra data
    // from the stream.
    avcodec_parameters_to_context(m_codec, stream->codecpar);
    m_codec->thread_count = 0; // as many as the machine has
    if (const int code = avcodec_open2(m_codec, decoder, nullptr); code < 0)
        m_error = path + ": " + AvInput::errorText(code);
}

VideoDecoder::~VideoDecoder()
{
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_codec);
}

bool VideoDecoder::startAt(double seconds)
{
    if (!ok())
        return false;
    // After a drain the codec takes no packets until it is flushed, and the flag must fall with
    // it, or next() would return null at the next failed read without draining.
    m_draining = false;
    avcodec_flush_buffers(m_codec);
    return m_input.seekBefore(seconds);
}

AVFrame* VideoDecoder::next(const std::function<void(AVPacket*)>& otherPacket)
{
    if (!ok())
        return nullptr;
    for (;;) {
        const int received = avcodec_receive_frame(m_codec, m_frame);
        if (received == 0)
            return m_frame;
        if (received == AVERROR_EOF)
            return nullptr;
        if (received != AVERROR(EAGAIN)) {
            m_error = AvInput::errorText(received);
            return nullptr;
        }
        const int read = av_read_frame(m_input.context(), m_packet);
        if (read == AVERROR_EXIT) {
            m_error = "cancelled";
            return nullptr;
        }
        if (read < 0) {
            // The end of the file (or a damaged tail): the decoder gives what it still holds.
            if (m_draining)
                return nullptr;
            // The null packet starts the drain: the following rounds hand out the pictures still
            // held until AVERROR_EOF. The flag keeps it from being sent twice.
            m_draining = true;
            avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        if (m_packet->stream_index == m_input.videoStream()) {
            // A damaged packet is skipped, as a player skips it.
            avcodec_send_packet(m_codec, m_packet);
        } else if (otherPacket) {
            otherPacket(m_packet);
        }
        av_packet_unref(m_packet);
    }
}

double VideoDecoder::secondsOf(const AVFrame* frame) const
{
    const AVStream* stream = m_input.video();
    std::int64_t timestamp = frame->best_effort_timestamp;
    if (timestamp == AV_NOPTS_VALUE)
        timestamp = frame->pts;
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // With a start of 9000, a timestamp of 99000 and a time base of 1/90000 this gives 1 second.
    return static_cast<double>(timestamp - start) * av_q2d(stream->time_base);
}
