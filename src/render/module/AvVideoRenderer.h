#pragma once

#include "render/ZLVVideoRenderer.h"

// The module's renderer, over libavformat, libavcodec (libx264 and the AAC encoder), libswscale and
// libswresample.
class AvVideoRenderer : public ZLVVideoRenderer {
public:
    ZLVVideoRenderResult render(const ZLVVideoRenderInput& input, const std::string& target,
                                const std::function<void(double)>& progress,
                                const std::function<bool()>& cancelled) const override;
    ZLVPreviewFrame previewFrame(const ZLVVideoRenderInput& input, double seconds) const override;
};

// The module's one entry point (kZLVVideoRendererFactoryName): a new renderer for the caller to own.
extern "C" __attribute__((visibility("default"))) ZLVVideoRenderer* zelvoCreateVideoRenderer();
