/*
 * Builds the bytes of drive-record files from record structs and moves bytes to and from disk, so
 * that a test can state the whole content of a file. A test takes a typical record, changes the
 * fields it is about, joins the records with driveRecordFileBytes, and stores the result with
 * writeBytes or reads it through a stream.
 */
#pragma once

#include "records/DriveRecordLayouts.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The bytes of a drive-record file: a header announcing `count` records, then the records given.
template <class Record>
std::string driveRecordFileBytes(std::uint32_t count, const std::vector<Record>& records)
{
    // Header and records are appended as they lie in memory, so the layout structs alone decide
    // offsets and sizes.
    _DRIVERECORDHEADER header{};
    header.recordCount = count;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
    return bytes;
}

// Announces exactly the records given; the other overload is for headers that disagree with them.
template <class Record>
std::string driveRecordFileBytes(const std::vector<Record>& records)
{
    return driveRecordFileBytes(static_cast<std::uint32_t>(records.size()), records);
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, so the file is closed when the statement ends and can be read at
    // once.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    // A path that cannot be opened gives an empty string, just as an empty file does.
    all << in.rdbuf();
    return all.str();
}

// Records as a camera writes them on an ordinary drive, for the cases to vary one field of.
inline _FLASHDRIVERECORD typicalFlashRecord()
{
    _FLASHDRIVERECORD r{};
    r.sequence = 7;
    r.dayOfWeek = 5;
    r.status = 1;
    // Counted from 1900: 124 is 2024.
    r.yearSince1900 = 124;
    r.month = 5;
    r.day = 17;
    r.hour = 8;
    r.minute = 30;
    r.second = 5;
    r.latitudeDegreesMinutes = 4808;
    r.latitudeMinuteFraction = 1234;
    r.longitudeDegreesMinutes = 1134;
    r.longitudeMinuteFraction = 5678;
    r.currentSpeed = 52;
    r.distanceTenths = 12345;
    r.maximumSpeed = 61;
    r.accelerationX = -128;
    r.accelerationY = 0;
    r.accelerationZ = 256;
    r.batteryTenthsOfVolt = 124;
    return r;
}

inline _OBDDRIVERECORD typicalObdRecord()
{
    _OBDDRIVERECORD r{};
    r.sequence = 7;
    r.yearSince1900 = 124;
    r.month = 5;
    r.day = 17;
    r.hour = 8;
    r.minute = 30;
    r.second = 5;
    r.dayOfWeek = 5;
    r.latitudeDegreesMinutes = 4808;
    r.latitudeMinuteFraction = 1234;
    r.longitudeDegreesMinutes = 1134;
    r.longitudeMinuteFraction = 5678;
    r.gpsSpeed = 51;
    r.vehicleSpeed = 52;
    r.engineRpm = 2300;
    r.distanceThousandths = 1234567;
    r.batteryMillivolts = 12650;
    r.acp = 12;
    r.fbk = 0;
    r.rll = 0;
    r.lll = 1;
    r.swa = -45;
    r.sbt = 1;
    r.gel = 40;
    // Position 4 prints as D and 1 as P.
    r.gearPosition = 4;
    r.sbk = 0;
    r.tpa = 33;
    r.abtHundredths = 2350;
    r.accelerationX = -128;
    r.accelerationY = 0;
    r.accelerationZ = 256;
    return r;
}
