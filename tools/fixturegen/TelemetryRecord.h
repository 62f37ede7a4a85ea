#pragma once

#include <cstdint>
#include <string>

// One 153-byte telemetry record as the camera stores it, little-endian:
// time (u32), 4 unused bytes, X, Y, Z, T (i32; X to Z in 1/256 g), the speed unit character,
// and 128 bytes of NMEA text padded with NUL.
struct TelemetryRecord
{
    static constexpr std::size_t kEncodedSize = 153;
    static constexpr std::size_t kGpsTextSize = 128;
    static constexpr char kKilometresPerHourUnit = '9'; // the readout shows km/h for '9'
    static constexpr char kMilesPerHourUnit = '0';      // any other character means mi/h

    std::uint32_t time = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t t = 0;
    char unit = kKilometresPerHourUnit;
    std::string gpsText; // at most kGpsTextSize bytes

    std::string encode() const;
};
