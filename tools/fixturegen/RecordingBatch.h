#pragma once

#include "RecordingOptions.h"

#include <string>
#include <vector>

struct RecordingJob
{
    RecordingOptions options;
    std::string path;
};

// Writes several recordings, a few at a time: encoding is the slow part and each ffmpeg
// keeps about one core busy. Returns the errors, one line per failed recording.
class RecordingBatch
{
public:
    static constexpr int kDefaultWorkers = 2;

    static std::vector<std::string> writeAll(const std::vector<RecordingJob>& jobs, int workers = kDefaultWorkers);
};
