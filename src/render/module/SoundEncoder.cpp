#include "SoundEncoder.h"

#include "Mp4VideoWriter.h"

#include "evidence/AvInput.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// About what the camera's own AAC takes, per channel.
constexpr std::int64_t kBitRatePerChannel = 64000;
constexpr int kFallbackRate = 48000;
// Sound that starts within a millisecond of where the last left off goes on from there: the
// times' rounding, not a gap.
constexpr double kSlackSeconds = 0.001;

int rateFor(const AVCodec& codec, int wanted)
{
    for (const int* rate = codec.supported_samplerates; rate && *rate; ++rate) {
        if (*rate == wanted)
            return wanted;
    }
    return kFallbackRate;
}

// An empty frame of the encoder's kind, for libswresample or av_frame_get_buffer to fill.
void shapeLike(AVFrame& frame, const AVCodecContext& encoder, int samples)
{
    av_frame_unref(&frame);
    frame.format = encoder.sample_fmt;
    frame.sample_rate = encoder.sample_rate;
    frame.nb_samples = samples;
    av_channel_layout_copy(&frame.ch_layout, &encoder.ch_layout);
}

} // namespace

SoundEncoder::SoundEncoder(const AVCodecParameters& first)
{
    m_packet = av_packet_alloc();
    m_decoded = av_frame_alloc();
    m_converted = av_frame_alloc();
    m_chunk = av_frame_alloc();
    const AVCodec* codec = avcodec_find_encoder_by_name("aac");
    if (!codec) {
        m_error = "No AAC encoder in this libavcodec";
        return;
    }
    m_encoder = avcodec_alloc_context3(codec);
    if (!m_encoder || !m_packet || !m_decoded || !m_converted || !m_chunk) {
        m_error = "Out of memory";
        return;
    }
    m_encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_encoder->sample_rate = rateFor(*codec, first.sample_rate);
    av_channel_layout_default(&m_encoder->ch_layout, first.ch_layout.nb_channels >= 2 ? 2 : 1);
    m_encoder->bit_rate = kBitRatePerChannel * m_encoder->ch_layout.nb_channels;
    m_encoder->time_base = {1, m_encoder->sample_rate};
    // MP4 keeps the decoder's set-up in the stream's header.
    m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int code = avcodec_open2(m_encoder, codec, nullptr); code < 0) {
        fail(code, "Cannot start the AAC encoder");
        return;
    }
    m_queue = av_audio_fifo_alloc(m_encoder->sample_fmt, m_encoder->ch_layout.nb_channels, m_encoder->frame_size);
    if (!m_queue)
        m_error = "Out of memory";
}

SoundEncoder::~SoundEncoder()
{
    closeRecording();
    av_audio_fifo_free(m_queue);
    avcodec_free_context(&m_encoder);
    av_frame_free(&m_decoded);
    av_frame_free(&m_converted);
    av_frame_free(&m_chunk);
    av_packet_free(&m_packet);
}

bool SoundEncoder::fail(int code, const std::string& what)
{
    if (m_error.empty())
        m_error = what + ": " + AvInput::errorText(code);
    return false;
}

std::int64_t SoundEncoder::samplesAt(double seconds) const
{
    return std::llround(seconds * m_encoder->sample_rate);
}

void SoundEncoder::closeRecording()
{
    swr_free(&m_converter);
    avcodec_free_context(&m_decoder);
}

bool SoundEncoder::begin(const AVStream& stream, double offsetSeconds, double fromSeconds, double toSeconds)
{
    if (!m_error.empty())
        return false;
    closeRecording();
    SoundSink::begin(stream, offsetSeconds, fromSeconds, toSeconds);
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    m_decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    m_converter = swr_alloc();
    if (!m_decoder || !m_converter) {
        m_error = "No decoder for the sound";
        return false;
    }
    if (const int code = avcodec_parameters_to_context(m_decoder, stream.codecpar); code < 0)
        return fail(code, "Cannot decode the sound");
    m_decoder->pkt_timebase = stream.time_base;
    if (const int code = avcodec_open2(m_decoder, codec, nullptr); code < 0)
        return fail(code, "Cannot decode the sound");
    return true;
}

bool SoundEncoder::add(AVPacket& packet)
{
    if (!m_error.empty() || !m_decoder)
        return m_error.empty();
    // A damaged packet is skipped, as a player skips it.
    avcodec_send_packet(m_decoder, &packet);
    return receiveDecoded();
}

bool SoundEncoder::end()
{
    if (!m_error.empty() || !m_decoder)
        return m_error.empty();
    avcodec_send_packet(m_decoder, nullptr);
    bool ended = receiveDecoded();
    // What the converter still holds (a rate converted keeps a few samples back) follows on.
    if (ended && swr_is_initialized(m_converter) && swr_get_out_samples(m_converter, 0) > 0) {
        shapeLike(*m_converted, *m_encoder, 0);
        if (const int code = swr_convert_frame(m_converter, m_converted, nullptr); code < 0)
            ended = fail(code, "Cannot convert the sound");
        else
            ended = place(m_queuedUpTo, m_converted->nb_samples);
    }
    closeRecording();
    return ended;
}

bool SoundEncoder::receiveDecoded()
{
    for (;;) {
        // Nothing more for now, the end, or a damaged packet: each ends this turn.
        if (avcodec_receive_frame(m_decoder, m_decoded) < 0)
            return true;
        const bool converted = m_decoded->nb_samples <= 0 || convert(m_decoded);
        av_frame_unref(m_decoded);
        if (!converted)
            return false;
    }
}

bool SoundEncoder::convert(AVFrame* decoded)
{
    // A decoder that knows only how many channels there are: take them in their usual order.
    if (decoded->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        const int channels = decoded->ch_layout.nb_channels;
        av_channel_layout_uninit(&decoded->ch_layout);
        av_channel_layout_default(&decoded->ch_layout, channels);
    }
    const std::int64_t timestamp = decoded->best_effort_timestamp;
    // The converter gives first what it held back from earlier frames.
    const std::int64_t heldBack = swr_is_initialized(m_converter) ? swr_get_delay(m_converter, m_encoder->sample_rate) : 0;
    shapeLike(*m_converted, *m_encoder, 0);
    int code = swr_convert_frame(m_converter, m_converted, decoded);
    if (code == AVERROR_INPUT_CHANGED) {
        // The sound changed its kind midway: a new converter for the new kind.
        swr_close(m_converter);
        shapeLike(*m_converted, *m_encoder, 0);
        code = swr_convert_frame(m_converter, m_converted, decoded);
    }
    if (code < 0)
        return fail(code, "Cannot convert the sound");
    const std::int64_t position = timestamp == AV_NOPTS_VALUE ? m_queuedUpTo
                                                              : samplesAt(videoSecondsOf(timestamp)) - heldBack;
    return place(position, m_converted->nb_samples);
}

bool SoundEncoder::place(std::int64_t position, int count)
{
    const std::int64_t slack = samplesAt(kSlackSeconds);
    if (std::llabs(position - m_queuedUpTo) <= slack)
        position = m_queuedUpTo;
    // Samples before the recording's part of the video, or where sound already is, are dropped;
    // so are those after its part.
    const std::int64_t first = std::max({position, samplesAt(m_fromSeconds), m_queuedUpTo});
    const std::int64_t end = std::min(position + count, samplesAt(m_toSeconds));
    if (end <= first)
        return true;
    if (first > m_queuedUpTo && !appendSilence(first - m_queuedUpTo))
        return false;
    const int skipped = static_cast<int>(first - position);
    const int bytesPerSample = av_get_bytes_per_sample(m_encoder->sample_fmt);
    void* planes[AV_NUM_DATA_POINTERS] = {};
    for (int channel = 0; channel < m_encoder->ch_layout.nb_channels; ++channel)
        planes[channel] = m_converted->extended_data[channel] + std::size_t(skipped) * bytesPerSample;
    const int wanted = static_cast<int>(end - first);
    if (const int written = av_audio_fifo_write(m_queue, planes, wanted); written < wanted)
        return fail(written < 0 ? written : AVERROR(ENOMEM), "Cannot queue the sound");
    m_queuedUpTo = end;
    return encodeWhole(false);
}

bool SoundEncoder::appendSilence(std::int64_t count)
{
    // A frame at a time, each encoded before the next: a long gap takes no more memory than a short one.
    while (count > 0) {
        const int now = static_cast<int>(std::min<std::int64_t>(count, m_encoder->frame_size));
        shapeLike(*m_chunk, *m_encoder, now);
        if (const int code = av_frame_get_buffer(m_chunk, 0); code < 0)
            return fail(code, "Cannot encode the sound");
        av_samples_set_silence(m_chunk->extended_data, 0, now, m_encoder->ch_layout.nb_channels, m_encoder->sample_fmt);
        if (const int written = av_audio_fifo_write(m_queue, reinterpret_cast<void**>(m_chunk->extended_data), now);
            written < now)
            return fail(written < 0 ? written : AVERROR(ENOMEM), "Cannot queue the sound");
        m_queuedUpTo += now;
        count -= now;
        if (!encodeWhole(false))
            return false;
    }
    return true;
}

bool SoundEncoder::encodeWhole(bool toTheEnd)
{
    // The encoder takes whole frames of its size; only the very last one may be shorter.
    const int frameSize = m_encoder->frame_size;
    while (av_audio_fifo_size(m_queue) >= frameSize || (toTheEnd && av_audio_fifo_size(m_queue) > 0)) {
        const int now = std::min(av_audio_fifo_size(m_queue), frameSize);
        shapeLike(*m_chunk, *m_encoder, now);
        if (const int code = av_frame_get_buffer(m_chunk, 0); code < 0)
            return fail(code, "Cannot encode the sound");
        av_audio_fifo_read(m_queue, reinterpret_cast<void**>(m_chunk->extended_data), now);
        m_chunk->pts = m_encodedUpTo;
        m_encodedUpTo += now;
        if (const int code = avcodec_send_frame(m_encoder, m_chunk); code < 0)
            return fail(code, "Cannot encode the sound");
        if (!drainEncoder())
            return false;
    }
    return true;
}

bool SoundEncoder::drainEncoder()
{
    for (;;) {
        const int received = avcodec_receive_packet(m_encoder, m_packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return fail(received, "Cannot encode the sound");
        const double seconds = static_cast<double>(m_packet->pts) * av_q2d(m_encoder->time_base);
        const bool written = m_writer && m_writer->writeSound(m_packet, m_encoder->time_base, seconds);
        av_packet_unref(m_packet);
        if (!written)
            return false;
    }
}

bool SoundEncoder::finish(double endSeconds)
{
    if (!m_error.empty())
        return false;
    // A last recording without sound, or whose sound stops early: silence to the video's end.
    const std::int64_t end = samplesAt(endSeconds);
    if (end > m_queuedUpTo && !appendSilence(end - m_queuedUpTo))
        return false;
    if (!encodeWhole(true))
        return false;
    if (const int code = avcodec_send_frame(m_encoder, nullptr); code < 0)
        return fail(code, "Cannot encode the sound");
    return drainEncoder();
}
