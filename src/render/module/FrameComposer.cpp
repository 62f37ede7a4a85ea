#include "FrameComposer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint8_t kBlackLuma = 16;
constexpr std::uint8_t kNeutralChroma = 128;

// BT.601 limited range, as the encoder's pictures are tagged by default.
struct Yuv {
    int y, u, v;
};

Yuv yuvOf(int r, int g, int b)
{
    return {16 + ((66 * r + 129 * g + 25 * b + 128) >> 8), 128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8),
            128 + ((112 * r - 94 * g - 18 * b + 128) >> 8)};
}

// Premultiplied channel back to straight colour.
int unpremultiplied(int channel, int alpha)
{
    return alpha == 0 ? 0 : std::min(255, channel * 255 / alpha);
}

std::uint8_t mix(std::uint8_t under, std::uint8_t over, std::uint8_t alpha)
{
    return static_cast<std::uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

} // namespace

FrameComposer::FrameComposer(const ZLVRenderGeometry& geometry) : m_geometry(geometry)
{
    m_frame = av_frame_alloc();
    if (!m_frame)
        return;
    m_frame->format = AV_PIX_FMT_YUV420P;
    m_frame->width = geometry.canvas.width;
    m_frame->height = geometry.canvas.height;
    if (av_frame_get_buffer(m_frame, 0) < 0)
        av_frame_free(&m_frame);
    else
        clearRect({0, 0, geometry.canvas.width, geometry.canvas.height});
}

FrameComposer::~FrameComposer()
{
    sws_freeContext(m_frontScaler);
    sws_freeContext(m_rearScaler);
    av_frame_free(&m_frame);
}

void FrameComposer::clearRect(const ZLVPictureRect& place)
{
    for (int row = place.y; row < place.y + place.height; ++row)
        std::memset(m_frame->data[0] + row * m_frame->linesize[0] + place.x, kBlackLuma, place.width);
    for (int plane = 1; plane <= 2; ++plane) {
        for (int row = place.y / 2; row < (place.y + place.height) / 2; ++row)
            std::memset(m_frame->data[plane] + row * m_frame->linesize[plane] + place.x / 2, kNeutralChroma,
                        place.width / 2);
    }
}

bool FrameComposer::scaleInto(const AVFrame* picture, const ZLVPictureRect& place, SwsContext*& context)
{
    if (!picture) {
        clearRect(place);
        return true;
    }
    context = sws_getCachedContext(context, picture->width, picture->height, static_cast<AVPixelFormat>(picture->format),
                                   place.width, place.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                   nullptr);
    if (!context)
        return false;
    // The place's corner is even, so the chroma planes' corner is half of it exactly.
    std::uint8_t* target[4] = {m_frame->data[0] + place.y * m_frame->linesize[0] + place.x,
                               m_frame->data[1] + place.y / 2 * m_frame->linesize[1] + place.x / 2,
                               m_frame->data[2] + place.y / 2 * m_frame->linesize[2] + place.x / 2, nullptr};
    return sws_scale(context, picture->data, picture->linesize, 0, picture->height, target, m_frame->linesize) > 0;
}

bool FrameComposer::compose(const AVFrame* front, const AVFrame* rear, const ZLVOverlayPatches& overlays)
{
    if (!m_frame || av_frame_make_writable(m_frame) < 0)
        return false;
    // The rear picture-in-picture lies over the front picture: drawn after it.
    if (m_geometry.front && !scaleInto(front, *m_geometry.front, m_frontScaler))
        return false;
    if (m_geometry.rear && !scaleInto(rear, *m_geometry.rear, m_rearScaler))
        return false;
    if (overlays != m_convertedFrom)
        convert(overlays);
    for (const Converted& patch : m_converted)
        blend(patch);
    return true;
}

void FrameComposer::convert(const ZLVOverlayPatches& overlays)
{
    m_convertedFrom = overlays;
    m_converted.clear();
    if (!overlays)
        return;
    for (const ZLVOverlayPatch& patch : *overlays) {
        // Kept inside the frame, on even corners and sides.
        const int x = std::clamp(patch.x / 2 * 2, 0, m_geometry.canvas.width);
        const int y = std::clamp(patch.y / 2 * 2, 0, m_geometry.canvas.height);
        const int width = std::min(patch.width / 2 * 2, m_geometry.canvas.width - x);
        const int height = std::min(patch.height / 2 * 2, m_geometry.canvas.height - y);
        if (width <= 0 || height <= 0 || patch.argb.size() < std::size_t(patch.width) * patch.height)
            continue;
        Converted converted{x, y, width, height, {}, {}, {}, {}, {}};
        converted.luma.resize(std::size_t(width) * height);
        converted.lumaAlpha.resize(converted.luma.size());
        converted.u.resize(converted.luma.size() / 4);
        converted.v.resize(converted.u.size());
        converted.chromaAlpha.resize(converted.u.size());
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const std::uint32_t pixel = patch.argb[std::size_t(row) * patch.width + column];
                const int alpha = int(pixel >> 24);
                const Yuv colour = yuvOf(unpremultiplied(int(pixel >> 16) & 0xff, alpha),
                                         unpremultiplied(int(pixel >> 8) & 0xff, alpha),
                                         unpremultiplied(int(pixel) & 0xff, alpha));
                const std::size_t at = std::size_t(row) * width + column;
                converted.luma[at] = static_cast<std::uint8_t>(colour.y);
                converted.lumaAlpha[at] = static_cast<std::uint8_t>(alpha);
                if (row % 2 == 0 && column % 2 == 0) {
                    const std::size_t half = std::size_t(row / 2) * (width / 2) + column / 2;
                    converted.u[half] = static_cast<std::uint8_t>(colour.u);
                    converted.v[half] = static_cast<std::uint8_t>(colour.v);
                    converted.chromaAlpha[half] = static_cast<std::uint8_t>(alpha);
                }
            }
        }
        m_converted.push_back(std::move(converted));
    }
}

void FrameComposer::blend(const Converted& patch)
{
    for (int row = 0; row < patch.height; ++row) {
        std::uint8_t* luma = m_frame->data[0] + (patch.y + row) * m_frame->linesize[0] + patch.x;
        const std::size_t from = std::size_t(row) * patch.width;
        for (int column = 0; column < patch.width; ++column) {
            if (const std::uint8_t alpha = patch.lumaAlpha[from + column])
                luma[column] = mix(luma[column], patch.luma[from + column], alpha);
        }
    }
    const int halfWidth = patch.width / 2;
    for (int row = 0; row < patch.height / 2; ++row) {
        std::uint8_t* u = m_frame->data[1] + (patch.y / 2 + row) * m_frame->linesize[1] + patch.x / 2;
        std::uint8_t* v = m_frame->data[2] + (patch.y / 2 + row) * m_frame->linesize[2] + patch.x / 2;
        const std::size_t from = std::size_t(row) * halfWidth;
        for (int column = 0; column < halfWidth; ++column) {
            if (const std::uint8_t alpha = patch.chromaAlpha[from + column]) {
                u[column] = mix(u[column], patch.u[from + column], alpha);
                v[column] = mix(v[column], patch.v[from + column], alpha);
            }
        }
    }
}
