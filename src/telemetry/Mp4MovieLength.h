#pragma once

#include <optional>

class TelemetryFile;

// How long a recording plays, as its movie header ("mvhd", the first child of "moov") states it:
// the duration divided by the time scale. Only the box headers on the way there and the header
// itself are read, never the media data, so a card's lengths cost a few small reads per file.
class Mp4MovieLength {
public:
    // Longer than any recording the camera cuts (it cuts drives into files of a few minutes): a
    // header claiming more is damaged, and a trip would swallow every later recording.
    static constexpr double kLongestSeconds = 24.0 * 3600.0;

    // Seconds, or nothing when the file cannot be opened (regular files only, never waiting on a
    // FIFO or a device), is not laid out as the camera writes recordings, has no movie header
    // where it belongs, states no time scale, an unknown duration or one above kLongestSeconds.
    static std::optional<double> secondsOf(const char* path);
    static std::optional<double> secondsOf(TelemetryFile& file);
};
