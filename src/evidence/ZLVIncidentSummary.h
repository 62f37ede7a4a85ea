#pragma once

#include "telemetry/ZLVTelemetryCursor.h"

#include <cstdint>
#include <optional>
#include <string>

class ZLVBlackBoxData;

// What the telemetry says about a range of a recording.
struct ZLVIncidentSummary {
    // The range's most severe G-sensor peak, with the resting value removed as the event markers do.
    std::optional<double> peakSeconds;
    double peakG = 0;
    // Where the range starts and ends.
    std::optional<ZLVGeoPosition> firstPosition, lastPosition;
    // In the recording's unit.
    double maxSpeed = 0;
    double meanSpeed = 0;
    ZLVSpeedUnit unit = ZLVSpeedUnit::KilometresPerHour;
    // "YYYY-MM-DD hh:mm:ss" of the range's start on the camera's clock (the one burned into the
    // picture and the file name), from `recordingStart`. Without it, the time of the range's first
    // dated fix on the GPS receiver's clock, followed by " UTC"; empty when the range has none.
    std::string startClock;

    // `recordingStart`: seconds since 1970 of the camera's clock when the recording began, as its
    // name gives it.
    static ZLVIncidentSummary of(const ZLVBlackBoxData& data, double lengthSeconds, double fromSeconds, double toSeconds,
                                 std::optional<int64_t> recordingStart = std::nullopt);
};
