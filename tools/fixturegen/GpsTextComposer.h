#pragma once

#include "DriveSimulator.h"

#include <string>

enum class NmeaTalker { Gps, Gnss };

// Writes the GPS text of one telemetry record: NMEA sentences separated by CR LF, at most
// 128 bytes, so that it fits the record's text field with room for the NUL padding.
//
// A GPS-only receiver ("GP") sends GGA and RMC every second. A GPS/GLONASS receiver ("GN")
// cannot fit all its sentences into one record, so it takes turns: GGA + RMC on even seconds,
// and on odd seconds GGA with one half of a GSA pair (GPS, then GLONASS) in the first half of
// the recording, or with GNS in the second half (after GNS the parser ignores GSA for good).
// GGA comes first in every record: the position comes from GGA alone, and a fix copied after a
// leading RMC of the first record would place the car at 0, 0.
class GpsTextComposer
{
public:
    static constexpr std::size_t kMaximumTextBytes = 128;

    GpsTextComposer(NmeaTalker talker, int recordCount);

    std::string textFor(const DriveSample& sample, int recordIndex) const;

private:
    NmeaTalker m_talker;
    int m_recordCount;
};
