#pragma once

#include "evidence/ZLVMediaTools.h"

#include <string>

// The picture a player shows at a moment of a recording, as PNG: decoded from the key frame
// before it up to the last frame that starts at or before it.
class StillGrabber {
public:
    static ZLVStill stillAt(const std::string& source, double seconds);
};
