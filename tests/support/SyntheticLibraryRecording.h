#pragma once

#include "archive/LibraryIndex.h"

#include <cstdio>
#include <string>

// The i-th recording of a made-up library: front and rear of a moment every 20 seconds from
// 2024-03-01, 3600 moments a day, laid out by date as an import lays them out. Its hash is its
// number, so every recording is a different one.
inline LibraryRecording syntheticLibraryRecording(std::size_t i)
{
    const int day = int(1 + i / 7200), second = int(i / 2 % 3600 * 20);
    char path[64];
    std::snprintf(path, sizeof path, "2024/03/%02d/alwa_202403%02d_%02d%02d%02d_%c.mp4", day, day, second / 3600,
                  second / 60 % 60, second % 60, i % 2 ? 'R' : 'F');
    LibraryRecording recording;
    recording.path = path;
    recording.sha256 = std::to_string(i);
    recording.start = 1709251200 + (day - 1) * 86400 + second;
    return recording;
}
