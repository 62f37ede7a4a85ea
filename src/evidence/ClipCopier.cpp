#include "ClipCopier.h"

#include "evidence/AvInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// libav's errors that are errno values (AVERROR(ENOSPC) and the like) give that errno.
int errnoOf(int code)
{
    constexpr int kLargestErrno = 4095;
    return code < 0 && code >= -kLargestErrno ? -code : 0;
}

ZLVClipResult failure(const std::string& what, int code)
{
    ZLVClipResult result;
    result.error = what + ": " + AvInput::errorText(code);
    result.errorNumber = errnoOf(code);
    return result;
}

ZLVClipResult failure(const std::string& what)
{
    ZLVClipResult result;
    result.error = what;
    return result;
}

ZLVClipResult cancelledResult()
{
    ZLVClipResult result;
    result.cancelled = true;
    return result;
}

struct OutputCloser {
    void operator()(AVFormatContext* context) const
    {
        if (context->pb)
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
using Output = std::unique_ptr<AVFormatContext, OutputCloser>;

struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

bool isCopied(const AVStream* stream, const AVOutputFormat* format)
{
    const AVMediaType type = stream->codecpar->codec_type;
    if (type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO)
        return true;
    return stream->codecpar->codec_id != AV_CODEC_ID_NONE
        && avformat_query_codec(format, stream->codecpar->codec_id, FF_COMPLIANCE_NORMAL) == 1;
}

// Where the copy is in a recording's stream, in seconds from the stream's start.
double secondsOf(std::int64_t timestamp, const AVStream* stream)
{
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    return static_cast<double>(timestamp - start) * av_q2d(stream->time_base);
}

// One packet's way from the source to the copy: which copies go on, and by how much each
// timestamp moves so that the first key frame lands on 0.
class PacketRoute {
public:
    PacketRoute(AVFormatContext* input, AVFormatContext* output, int videoStream)
        : m_input(input), m_output(output), m_videoStream(videoStream)
    {
    }

    // Adds the output streams; false when one cannot be made.
    bool addStreams()
    {
        for (unsigned index = 0; index < m_input->nb_streams; ++index) {
            const AVStream* source = m_input->streams[index];
            int target = -1;
            if (isCopied(source, m_output->oformat)) {
                AVStream* copy = avformat_new_stream(m_output, nullptr);
                if (!copy || avcodec_parameters_copy(copy->codecpar, source->codecpar) < 0)
                    return false;
                copy->codecpar->codec_tag = 0;
                copy->time_base = source->time_base;
                target = copy->index;
            }
            m_targets.push_back(target);
        }
        return true;
    }

    int targetOf(const AVPacket& packet) const
    {
        return packet.stream_index >= 0 && static_cast<std::size_t>(packet.stream_index) < m_targets.size()
            ? m_targets[static_cast<std::size_t>(packet.stream_index)]
            : -1;
    }

    void startAt(std::int64_t videoTimestamp) { m_start = videoTimestamp; }

    // Moves the packet's timestamps to the copy's clock and time base; false for a packet that
    // would come before the copy's start.
    bool rebase(AVPacket& packet) const
    {
        const AVStream* source = m_input->streams[packet.stream_index];
        const std::int64_t offset
            = av_rescale_q(m_start, m_input->streams[m_videoStream]->time_base, source->time_base);
        if (packet.pts != AV_NOPTS_VALUE)
            packet.pts -= offset;
        if (packet.dts != AV_NOPTS_VALUE)
            packet.dts -= offset;
        if ((packet.dts != AV_NOPTS_VALUE ? packet.dts : packet.pts) < 0)
            return false;
        const int target = targetOf(packet);
        av_packet_rescale_ts(&packet, source->time_base, m_output->streams[target]->time_base);
        packet.stream_index = target;
        packet.pos = -1;
        return true;
    }

private:
    AVFormatContext* m_input;
    AVFormatContext* m_output;
    int m_videoStream;
    std::vector<int> m_targets;
    std::int64_t m_start = 0;
};

// Where the copy stands in the source: not started until the first video key frame, ended at
// the key frame that starts the group after the range.
struct CutProgress {
    bool started = false;
    bool ended = false;
    double videoEnd = 0;
    ZLVClipCut cut;
};

// Whether the copy takes a packet, and moves the cut along. Audio and other tracks go along once
// the video has started; packets before that, or without a time, are left out.
bool takesPacket(const AVPacket& packet, const AvInput& input, double toSeconds, PacketRoute& route, CutProgress& progress)
{
    const std::int64_t timestamp = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (route.targetOf(packet) < 0 || timestamp == AV_NOPTS_VALUE)
        return false;
    if (packet.stream_index != input.videoStream())
        return progress.started;
    const bool isKey = (packet.flags & AV_PKT_FLAG_KEY) != 0;
    const double seconds = secondsOf(timestamp, input.video());
    if (!progress.started) {
        if (!isKey)
            return false;
        progress.started = true;
        progress.cut.firstSeconds = seconds;
        route.startAt(packet.dts != AV_NOPTS_VALUE ? std::min(packet.dts, timestamp) : timestamp);
    } else if (isKey && seconds > toSeconds) {
        progress.cut.lastSeconds = seconds;
        progress.ended = true;
        return false;
    }
    progress.videoEnd = std::max(progress.videoEnd, secondsOf(timestamp + packet.duration, input.video()));
    return true;
}

// The output's first write error, else `code`.
int writeErrorOr(const AVFormatContext& output, int code)
{
    return output.pb && output.pb->error < 0 ? output.pb->error : code;
}

// Writes what the muxer still holds and closes the file, every step checked: a full disk often
// shows only here.
int finishOutput(AVFormatContext& output)
{
    if (const int code = av_write_trailer(&output); code < 0)
        return writeErrorOr(output, code);
    avio_flush(output.pb);
    if (output.pb->error < 0)
        return output.pb->error;
    return avio_closep(&output.pb);
}

} // namespace

ClipCopier::ClipCopier(std::function<void(double)> progress, std::function<bool()> cancelled)
    : m_progress(std::move(progress)), m_cancelled(std::move(cancelled))
{
}

ZLVClipResult ClipCopier::copy(const std::string& source, const std::string& target, double fromSeconds,
                               double toSeconds) const
{
    const auto isCancelled = [this] { return m_cancelled && m_cancelled(); };
    AvInput input(source, isCancelled);
    if (!input.error().empty())
        return isCancelled() ? cancelledResult() : failure(input.error());

    AVFormatContext* outputContext = nullptr;
    if (const int code = avformat_alloc_output_context2(&outputContext, nullptr, "mp4", target.c_str()); code < 0)
        return failure(target, code);
    Output output(outputContext);
    PacketRoute route(input.context(), output.get(), input.videoStream());
    if (!route.addStreams())
        return failure(target + ": cannot add a stream");
    if (const int code = avio_open(&output->pb, target.c_str(), AVIO_FLAG_WRITE); code < 0)
        return failure(target, code);
    if (const int code = avformat_write_header(output.get(), nullptr); code < 0)
        return failure(target, writeErrorOr(*output, code));
    if (!input.seekBefore(fromSeconds))
        return failure(source + ": cannot seek to " + std::to_string(fromSeconds) + " s");

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    CutProgress progress;
    while (!progress.ended) {
        if (isCancelled())
            return cancelledResult();
        const int read = av_read_frame(input.context(), packet.get());
        if (read == AVERROR_EOF)
            break;
        if (read < 0)
            return isCancelled() ? cancelledResult() : failure(source, read);
        std::unique_ptr<AVPacket, decltype(&av_packet_unref)> unref(packet.get(), &av_packet_unref);
        if (!takesPacket(*packet, input, toSeconds, route, progress) || !route.rebase(*packet))
            continue;
        if (const int code = av_interleaved_write_frame(output.get(), packet.get()); code < 0 || output->pb->error < 0)
            return failure(target, writeErrorOr(*output, code));
        if (m_progress && toSeconds > progress.cut.firstSeconds)
            m_progress(std::clamp((progress.videoEnd - progress.cut.firstSeconds) / (toSeconds - progress.cut.firstSeconds),
                                  0.0, 1.0));
    }
    if (!progress.started)
        return failure(source + ": no key frame from " + std::to_string(fromSeconds) + " s on");
    if (!progress.ended)
        progress.cut.lastSeconds = progress.videoEnd;
    if (const int code = finishOutput(*output); code < 0)
        return failure(target, code);
    if (m_progress)
        m_progress(1.0);
    ZLVClipResult result;
    result.cut = progress.cut;
    return result;
}
