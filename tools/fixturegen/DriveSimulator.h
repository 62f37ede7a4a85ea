#pragma once

#include "CivilTime.h"

#include <cstdint>
#include <vector>

// The state of the car at one whole second of a recording, as the camera's sensors see it.
struct DriveSample
{
    CivilTime utc;
    double latitude = 0;  // decimal degrees, north positive
    double longitude = 0; // decimal degrees, east positive
    double speedMetresPerSecond = 0;
    double courseDegrees = 0; // 0 to 360, clockwise from north
    int satellitesUsed = 0;
    double hdop = 0;
    double altitudeMetres = 0;
    int accelX = 0; // 1/256 g: lateral
    int accelY = 0; // 1/256 g: along the car
    int accelZ = 0; // 1/256 g: vertical, about 256 at rest
};

enum class DriveProfile { Driving, Parked };

// A deterministic, plausible drive: a gentle curve at 10 to 20 m/s with one braking bump,
// or a parked car that is knocked once. The same seed always gives the same samples.
class DriveSimulator
{
public:
    // The camera's clock runs on local time, nine hours ahead of UTC.
    static constexpr int kLocalUtcOffsetSeconds = 9 * 3600;

    DriveSimulator(std::uint32_t seed, DriveProfile profile);

    // One sample per second, the first at localStart.
    std::vector<DriveSample> simulate(const CivilTime& localStart, int seconds) const;

private:
    std::uint32_t m_seed;
    DriveProfile m_profile;
};
