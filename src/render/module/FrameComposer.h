#pragma once

#include "render/ZLVRenderGeometry.h"
#include "render/ZLVVideoRenderer.h"

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

// Puts the two cameras' pictures into one 4:2:0 frame at their places and draws the overlays
// over them. The overlays change a few times a second at most, so each drawing is turned into the
// frame's colours once and only blended per frame.
class FrameComposer {
public:
    explicit FrameComposer(const ZLVRenderGeometry& geometry);
    ~FrameComposer();
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

    // The frame to draw into (black where no picture goes); null when out of memory.
    AVFrame* frame() const { return m_frame; }
    // Draws the next frame: `front` and `rear` may be null (that camera's place stays black).
    bool compose(const AVFrame* front, const AVFrame* rear, const ZLVOverlayPatches& overlays);

private:
    // An overlay patch in the frame's colours: luma and its coverage per pixel, chroma and its
    // coverage per 2x2 block.
    struct Converted {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint8_t> luma, lumaAlpha, u, v, chromaAlpha;
    };

    bool scaleInto(const AVFrame* picture, const ZLVPictureRect& place, SwsContext*& context);
    void clearRect(const ZLVPictureRect& place);
    void convert(const ZLVOverlayPatches& overlays);
    void blend(const Converted& patch);

    ZLVRenderGeometry m_geometry;
    AVFrame* m_frame = nullptr;
    SwsContext* m_frontScaler = nullptr;
    SwsContext* m_rearScaler = nullptr;
    ZLVOverlayPatches m_convertedFrom;
    std::vector<Converted> m_converted;
};
