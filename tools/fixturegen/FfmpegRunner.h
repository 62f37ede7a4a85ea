#pragma once

#include "RecordingOptions.h"

#include <string>
#include <vector>

// Encodes a synthetic camera picture (and optionally a tone) with ffmpeg: H.264 in MP4,
// a keyframe every second. Front and rear get different test patterns and tones so that
// the two players of a moment are told apart at a glance and by ear.
class FfmpegRunner
{
public:
    explicit FfmpegRunner(std::string program = "ffmpeg");

    std::vector<std::string> arguments(const RecordingOptions& options, const std::string& output) const;

    // Returns an error message, empty on success.
    std::string encode(const RecordingOptions& options, const std::string& output) const;

private:
    std::string m_program;
};
