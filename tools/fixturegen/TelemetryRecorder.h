#pragma once

#include "CivilTime.h"
#include "DriveSimulator.h"
#include "GpsTextComposer.h"
#include "TelemetryRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TelemetryOptions
{
    CivilTime localStart;
    int seconds = 10;
    std::uint32_t seed = 1;
    DriveProfile profile = DriveProfile::Driving;
    NmeaTalker talker = NmeaTalker::Gps;
    char unit = TelemetryRecord::kKilometresPerHourUnit;
    // The recording goes on with a drive of the same seed that began then (not after
    // localStart): consecutive moments given the same drive start follow one road.
    std::optional<CivilTime> driveStart;
};

// Turns a simulated drive into the records the camera would have written: one per second,
// stamped with the UTC time in epoch seconds, T counting milliseconds since the start.
class TelemetryRecorder
{
public:
    static std::vector<TelemetryRecord> record(const TelemetryOptions& options);
};
