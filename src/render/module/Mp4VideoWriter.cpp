#include "Mp4VideoWriter.h"

#include "evidence/AvInput.h"

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
}

#include <cmath>

namespace {

// x264's "veryfast": about twice the speed of "fast" at a size a few percent larger, which keeps a
// two-camera render quicker than the drive itself on a small machine; quality 21 on x264's
// constant-quality scale looks like the source at dash-cam bit rates.
constexpr const char* kPreset = "veryfast";
constexpr const char* kQuality = "21";
constexpr int kChapterTimeBase = 1000;

} // namespace

Mp4VideoWriter::Mp4VideoWriter(const std::string& path, const Options& options)
{
    m_packet = av_packet_alloc();
    if (int code = avformat_alloc_output_context2(&m_output, nullptr, "mp4", path.c_str()); code < 0 || !m_packet) {
        fail(code, "Cannot make the video");
        return;
    }
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) {
        m_error = "No H.264 encoder (libx264) in this libavcodec";
        return;
    }
    m_encoder = avcodec_alloc_context3(codec);
    m_encoder->width = options.width;
    m_encoder->height = options.height;
    m_encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    m_encoder->framerate = options.frameRate;
    m_encoder->time_base = av_inv_q(options.frameRate);
    m_encoder->sample_aspect_ratio = {1, 1};
    m_encoder->thread_count = 0;
    // Two seconds between key frames: a seek in a player or a cut on a site lands near its place.
    m_encoder->gop_size = static_cast<int>(std::lround(2 * av_q2d(options.frameRate)));
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(m_encoder->priv_data, "preset", kPreset, 0);
    av_opt_set(m_encoder->priv_data, "crf", kQuality, 0);
    if (int code = avcodec_open2(m_encoder, codec, nullptr); code < 0) {
        fail(code, "Cannot start the H.264 encoder");
        return;
    }
    m_videoStream = avformat_new_stream(m_output, nullptr);
    avcodec_parameters_from_context(m_videoStream->codecpar, m_encoder);
    m_videoStream->time_base = m_encoder->time_base;
    m_videoStream->avg_frame_rate = options.frameRate;
    if (options.sound) {
        m_soundStream = avformat_new_stream(m_output, nullptr);
        avcodec_parameters_copy(m_soundStream->codecpar, options.sound);
        m_soundStream->codecpar->codec_tag = 0;
        m_soundStream->time_base = options.soundTimeBase;
    }
    if (!options.creationTime.empty())
        av_dict_set(&m_output->metadata, "creation_time", options.creationTime.c_str(), 0);
    for (std::size_t index = 0; index < options.chapters.size(); ++index) {
        const Chapter& chapter = options.chapters[index];
        auto* entry = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        entry->id = static_cast<std::int64_t>(index);
        entry->time_base = {1, kChapterTimeBase};
        entry->start = std::llround(chapter.startSeconds * kChapterTimeBase);
        entry->end = std::llround(chapter.endSeconds * kChapterTimeBase);
        av_dict_set(&entry->metadata, "title", chapter.title.c_str(), 0);
        av_dynarray_add(&m_output->chapters, reinterpret_cast<int*>(&m_output->nb_chapters), entry);
    }
    if (int code = avio_open(&m_output->pb, path.c_str(), AVIO_FLAG_WRITE); code < 0) {
        fail(code, "Cannot create " + path);
        return;
    }
    AVDictionary* muxing = nullptr;
    av_dict_set(&muxing, "movflags", "+faststart", 0);
    const int code = avformat_write_header(m_output, &muxing);
    av_dict_free(&muxing);
    if (code < 0) {
        fail(code, "Cannot write " + path);
        return;
    }
    m_headerWritten = true;
}

Mp4VideoWriter::~Mp4VideoWriter()
{
    avcodec_free_context(&m_encoder);
    if (m_output && m_output->pb)
        avio_closep(&m_output->pb);
    avformat_free_context(m_output);
    av_packet_free(&m_packet);
}

bool Mp4VideoWriter::fail(int code, const std::string& what)
{
    if (m_error.empty()) {
        m_error = what + ": " + AvInput::errorText(code);
        // libavformat's write errors are negated errno values (ENOSPC, EFBIG, EDQUOT...).
        m_errorNumber = code < 0 && code > -4096 ? AVUNERROR(code) : 0;
    }
    return false;
}

bool Mp4VideoWriter::drainEncoder()
{
    for (;;) {
        const int received = avcodec_receive_packet(m_encoder, m_packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return fail(received, "Cannot encode");
        av_packet_rescale_ts(m_packet, m_encoder->time_base, m_videoStream->time_base);
        m_packet->stream_index = m_videoStream->index;
        if (const int code = av_interleaved_write_frame(m_output, m_packet); code < 0)
            return fail(code, "Cannot write the video");
    }
}

bool Mp4VideoWriter::writePicture(AVFrame* picture)
{
    if (!m_error.empty())
        return false;
    picture->pts = m_pictures++;
    if (const int code = avcodec_send_frame(m_encoder, picture); code < 0)
        return fail(code, "Cannot encode");
    return drainEncoder();
}

bool Mp4VideoWriter::writeSound(AVPacket* packet, AVRational packetTimeBase, double seconds)
{
    if (!m_error.empty() || !m_soundStream)
        return m_error.empty();
    const std::int64_t timestamp = std::llround(seconds / av_q2d(m_soundStream->time_base));
    packet->duration = av_rescale_q(packet->duration, packetTimeBase, m_soundStream->time_base);
    packet->pts = timestamp;
    packet->dts = timestamp;
    packet->pos = -1;
    packet->stream_index = m_soundStream->index;
    if (const int code = av_interleaved_write_frame(m_output, packet); code < 0)
        return fail(code, "Cannot write the sound");
    return true;
}

bool Mp4VideoWriter::finish()
{
    if (!m_error.empty() || !m_headerWritten)
        return false;
    if (const int code = avcodec_send_frame(m_encoder, nullptr); code < 0)
        return fail(code, "Cannot encode");
    if (!drainEncoder())
        return false;
    if (const int code = av_write_trailer(m_output); code < 0)
        return fail(code, "Cannot write the video's index");
    if (m_output->pb->error < 0)
        return fail(m_output->pb->error, "Cannot write the video");
    avio_flush(m_output->pb);
    if (const int code = avio_closep(&m_output->pb); code < 0)
        return fail(code, "Cannot close the video");
    return true;
}
