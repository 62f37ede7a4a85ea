#pragma once

#include "evidence/ZLVMediaTools.h"

// The module's media tools, over libavformat, libavcodec and libswscale.
class AvMediaTools : public ZLVMediaTools {
public:
    ZLVClipResult copyClip(const std::string& source, const std::string& target, double fromSeconds, double toSeconds,
                           const std::function<void(double)>& progress,
                           const std::function<bool()>& cancelled) const override;
    ZLVStill stillAt(const std::string& source, double seconds) const override;
};

// The module's one entry point (kZLVMediaToolsFactoryName): a new tools object for the caller to own.
extern "C" __attribute__((visibility("default"))) ZLVMediaTools* zelvoCreateMediaTools();
