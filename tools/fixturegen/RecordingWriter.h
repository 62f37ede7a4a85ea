#pragma once

#include "RecordingOptions.h"

#include <string>

// Writes one camera-like recording: ffmpeg's video (unless video is off) with the telemetry
// track added in the camera's layout. Returns an error message, empty on success.
class RecordingWriter
{
public:
    static std::string write(const RecordingOptions& options, const std::string& path);
};
