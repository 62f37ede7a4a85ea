#pragma once

#include "render/ZLVRenderGeometry.h"
#include "render/ZLVRenderSegment.h"
#include "render/ZLVRenderSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A picture drawn over the video at one place: premultiplied ARGB, row by row.
struct ZLVOverlayPatch {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};
// The same pointer for as long as the drawing does not change, so the renderer converts it once.
using ZLVOverlayPatches = std::shared_ptr<const std::vector<ZLVOverlayPatch>>;

struct ZLVVideoRenderInput {
    ZLVRenderSettings settings;
    std::vector<ZLVRenderSegment> segments;
    // Where the pictures go, once the renderer knows the recordings' sizes.
    std::function<ZLVRenderGeometry(ZLVPictureSize front, ZLVPictureSize rear)> geometryFor;
    // What is drawn over the frame showing `seconds` of segment `segment`'s main recording; null
    // for nothing.
    std::function<ZLVOverlayPatches(std::size_t segment, double seconds)> overlayAt;
    // The camera's clock at the video's first frame ("2024-03-07T09:00:00.000000Z").
    std::string creationTime;
};

// What a render gives: the frames written, or why it stopped. `errorNumber` is the errno of a
// failed write (ENOSPC when the disk is full), 0 for anything else.
struct ZLVVideoRenderResult {
    std::int64_t frames = 0;
    std::string error;
    int errorNumber = 0;
    bool cancelled = false;

    bool ok() const { return error.empty() && !cancelled; }
};

// One composed frame, as 32-bit ARGB rows (0xAARRGGBB); empty, with the reason, on failure.
struct ZLVPreviewFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    std::string error;
};

// What the module zelvo_render offers (its one entry point returns it): decoding, composing and
// encoding, kept out of the viewer and the command-line tool until a render needs them.
class ZLVVideoRenderer {
public:
    virtual ~ZLVVideoRenderer() = default;
    // Writes the video of the segments to `target` (an MP4). `progress(0..1)` is told and
    // `cancelled()` polled between frames; a cancelled or failed render leaves `target` for the
    // caller to remove.
    virtual ZLVVideoRenderResult render(const ZLVVideoRenderInput& input, const std::string& target,
                                        const std::function<void(double)>& progress,
                                        const std::function<bool()>& cancelled) const = 0;
    // The frame the video would show at `seconds` of the first segment's main recording.
    virtual ZLVPreviewFrame previewFrame(const ZLVVideoRenderInput& input, double seconds) const = 0;
};

using ZLVVideoRendererFactory = ZLVVideoRenderer* (*)();
inline constexpr const char* kZLVVideoRendererFactoryName = "zelvoCreateVideoRenderer";
