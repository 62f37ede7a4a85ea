#pragma once

#include <cstdint>
#include <string>

// One recording's part of a rendered video: the front and the rear file of one moment (either may
// be empty) and the stretch of it, in seconds of the recording, that goes into the video.
struct ZLVRenderSegment {
    std::string frontPath;
    std::string rearPath;
    // The recording's name, the title of its chapter.
    std::string title;
    // The camera's clock at the recording's start, seconds since 1970 (from its file name).
    std::int64_t clockStart = 0;
    // The main recording's length (the front one's when there is one): the readout's positions
    // are shares of it, as the viewer's are of its main player's length.
    double lengthSeconds = 0;
    double fromSeconds = 0;
    double toSeconds = 0;

    const std::string& mainPath() const { return frontPath.empty() ? rearPath : frontPath; }
};
