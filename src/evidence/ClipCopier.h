#pragma once

#include "evidence/ZLVMediaTools.h"

#include <functional>
#include <string>

// Copies a range of a recording into a new MP4 without re-encoding: from the video key frame at
// or before the range's start to the end of the group of pictures that holds its end, every
// timestamp moved so that the copy starts at 0. Audio goes along; other tracks only when the MP4
// muxer can carry them (the camera's telemetry track it cannot).
class ClipCopier {
public:
    ClipCopier(std::function<void(double)> progress, std::function<bool()> cancelled);

    ZLVClipResult copy(const std::string& source, const std::string& target, double fromSeconds, double toSeconds) const;

private:
    std::function<void(double)> m_progress;
    std::function<bool()> m_cancelled;
};
