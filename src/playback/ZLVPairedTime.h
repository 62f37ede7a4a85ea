#pragma once

#include <algorithm>
#include <cstdint>

// The time of the second camera's recording whose picture stands beside the main recording's
// picture at `milliseconds`: the same time, not the same share of their lengths (the two files of
// one moment may differ in length by a little, and the camera started both at the same instant),
// held at the second recording's end when it is the shorter one. The players are sent there
// (ZLVDualPlayerEngine::sendBothTo) and a rendered video shows the second camera's frame of that
// time, so both show the same pair of pictures. Plain C++: the render module includes it too.
inline std::int64_t pairedTimeOf(std::int64_t milliseconds, std::int64_t secondLengthMilliseconds)
{
    return std::clamp<std::int64_t>(milliseconds, 0, std::max<std::int64_t>(secondLengthMilliseconds, 0));
}
