/*
 * Turns one moment of a recording into PNG bytes, in a single pass from opened input to encoded
 * picture. The input is opened and a decoder made from its video stream's parameters; the input is
 * then moved back before the wanted time and decoded forward until the right frame is known. That
 * frame is converted to RGB and encoded in memory. The seek has to come before the decoding, which
 * simply reads on from where the input stands. A step that fails ends the work with an empty still
 * instead of an error text.
 */
#include "StillGrabber.h"

#include "evidence/AvInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace {

// Larger pictures than any camera makes are taken for a damaged header.
constexpr int kLargestSide = 16384;

// These deleters let the early returns below free whatever was allocated so far. The library's
// free functions for contexts, frames and packets take the address of the pointer, hence the & on
// the local copy.
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;

Codec openDecoder(const AVStream* stream)
{
    // Null when the build of the library has no decoder for this codec; the caller treats that
    // like a decoder that fails to open.
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        return nullptr;
    // The stream's parameters have to be in the context before it is opened, as they carry the
    // setup data many codecs keep outside the packets.
    Codec context(avcodec_alloc_context3(decoder));
    if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0
        || avcodec_open2(context.get(), decoder, nullptr) < 0)
        return nullptr;
    return context;
}

bool hasUsableSize(const AVFrame& frame)
{
    return frame.width > 0 && frame.height > 0 && frame.width <= kLargestSide && frame.height <= kLargestSide;
}

// Decodes from where the input stands until the frame shown at `target` (a timestamp of the video
// stream): the last frame starting at or before it, or the first frame when all start later.
Frame frameShownAt(AvInput& input, AVCodecContext* decoder, std::int64_t target)
{
    Frame shown;
    Frame decoded(av_frame_alloc());
    Packet packet(av_packet_alloc());
    if (!decoded || !packet)
        return nullptr;
    // Set once the input has no more packets; from then on the decoder only hands out the frames
    // it still holds back.
    bool draining = false;
    while (true) {
        // Frames are taken out until the decoder asks for more input, and only then is one packet
        // fed, so it has room for that packet.
        const int received = avcodec_receive_frame(decoder, decoded.get());
        if (received == 0) {
            // With frames at 0, 40 and 80 and a target of 50, 40 replaces 0, then 80 lies past the
            // target and 40 is returned. If the first frame is already at 80, it is kept because
            // nothing is shown yet, and the next later one ends the search. A frame without a
            // timestamp cannot end it and becomes the shown one.
            const std::int64_t start = decoded->best_effort_timestamp;
            if (shown && start != AV_NOPTS_VALUE && start > target)
                return shown;
            shown.reset(av_frame_clone(decoded.get()));
            av_frame_unref(decoded.get());
            continue;
        }
        // While draining, whatever is not a frame ends the loop, so it cannot go round forever.
        // The last frame decoded is the answer then, or null if there was none.
        if (received != AVERROR(EAGAIN) || draining)
            return shown;
        const int read = av_read_frame(input.context(), packet.get());
        if (read < 0) {
            draining = true;
            // A null packet tells the decoder that the input is over, so that it releases its
            // delayed frames; without it the last pictures of a recording could not be reached.
            avcodec_send_packet(decoder, nullptr);
            continue;
        }
        if (packet->stream_index == input.videoStream())
            avcodec_send_packet(decoder, packet.get());
        av_packet_unref(packet.get());
    }
}

std::vector<std::uint8_t> pngOf(const AVFrame& frame)
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_PNG);
    Codec context(encoder ? avcodec_alloc_context3(encoder) : nullptr);
    if (!context)
        return {};
    context->width = frame.width;
    context->height = frame.height;
    context->pix_fmt = AV_PIX_FMT_RGB24;
    // A video encoder does not open without a time base; for a single picture its value has no
    // effect on the pixels.
    context->time_base = {1, 1};
    if (avcodec_open2(context.get(), encoder, nullptr) < 0)
        return {};

    Frame rgb(av_frame_alloc());
    if (!rgb)
        return {};
    // Format and size must be set before av_frame_get_buffer, which works out the planes to
    // allocate from them.
    rgb->format = AV_PIX_FMT_RGB24;
    rgb->width = frame.width;
    rgb->height = frame.height;
    // Source and target have the same size, so only the pixel format changes. A result with fewer
    // rows than the picture counts as a failure below.
    std::unique_ptr<SwsContext, ScalerFreer> scaler(
        sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                       AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler || av_frame_get_buffer(rgb.get(), 0) < 0
        || sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, rgb->data, rgb->linesize) != frame.height)
        return {};

    Packet packet(av_packet_alloc());
    // The null frame after the picture flushes the encoder, so that the one packet is ready to be
    // received at once.
    if (!packet || avcodec_send_frame(context.get(), rgb.get()) < 0 || avcodec_send_frame(context.get(), nullptr) < 0
        || avcodec_receive_packet(context.get(), packet.get()) < 0)
        return {};
    // Copies the bytes into the vector before the packet that owns them is freed.
    return {packet->data, packet->data + packet->size};
}

} // namespace

ZLVStill StillGrabber::stillAt(const std::string& source, double seconds)
{
    AvInput input(source, {});
    if (!input.error().empty())
        return {};
    Codec decoder = openDecoder(input.video());
    if (!decoder || !input.seekBefore(seconds))
        return {};
    const Frame frame = frameShownAt(input, decoder.get(), input.videoTimestampOf(seconds));
    if (!frame || !hasUsableSize(*frame))
        return {};
    ZLVStill still;
    still.png = pngOf(*frame);
    // The size is filled in only along with a picture, so an empty still keeps its default size.
    if (!still.png.empty()) {
        still.width = frame->width;
        still.height = frame->height;
    }
    return still;
}
