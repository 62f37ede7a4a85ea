#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

// The camera's drive-record files, byte for byte: a 12-byte header holding the record count,
// then that many fixed-size records, all little-endian. The records are read by copying their
// bytes into these structures, which therefore only work on a little-endian host.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "drive records are copied as little-endian bytes");

#pragma pack(push, 1)

struct _DRIVERECORDHEADER {
    std::uint32_t recordCount;
    std::uint8_t unused[8];
};

// One logged moment of a flash drive-record file (".drv").
struct _FLASHDRIVERECORD {
    std::uint16_t sequence;
    std::uint8_t dayOfWeek;          // 0 = Sunday .. 6 = Saturday
    std::uint8_t status;             // shown as "A" for 1, "F" for 2, "V" otherwise
    std::uint8_t yearSince1900;
    std::uint8_t month;
    std::uint8_t day;
    std::uint8_t hour;
    std::uint8_t minute;
    std::uint8_t second;
    std::uint16_t latitudeDegreesMinutes;    // ddmm
    std::uint16_t latitudeMinuteFraction;    // ten-thousandths of a minute
    std::uint16_t longitudeDegreesMinutes;   // dddmm
    std::uint16_t longitudeMinuteFraction;   // ten-thousandths of a minute
    std::uint16_t currentSpeed;
    std::uint32_t distanceTenths;
    std::uint8_t unused24[4];
    std::uint16_t maximumSpeed;
    std::uint8_t unused30[2];
    std::int16_t accelerationX;      // 1/256 g
    std::int16_t accelerationY;
    std::int16_t accelerationZ;
    std::int16_t batteryTenthsOfVolt;
};

// One logged moment of an OBD drive-record file (".obd"): the car's own data beside time and position.
struct _OBDDRIVERECORD {
    std::uint32_t sequence;
    std::uint8_t unused4;
    std::uint8_t yearSince1900;
    std::uint8_t month;
    std::uint8_t day;
    std::uint8_t hour;
    std::uint8_t minute;
    std::uint8_t second;
    std::uint8_t dayOfWeek;          // 0 = Sunday .. 6 = Saturday
    std::uint16_t latitudeDegreesMinutes;
    std::uint16_t latitudeMinuteFraction;
    std::uint16_t longitudeDegreesMinutes;
    std::uint16_t longitudeMinuteFraction;
    std::int16_t gpsSpeed;
    std::uint8_t unused22[2];
    std::int16_t vehicleSpeed;
    std::int16_t engineRpm;
    std::int32_t distanceThousandths;
    std::int16_t batteryMillivolts;
    // The vehicle values below carry the names of their column titles.
    std::int16_t acp;
    std::int16_t fbk;                // on/off states: negative means no value
    std::int16_t rll;
    std::int16_t lll;
    std::int16_t swa;                // 9999 means no value
    std::int16_t sbt;
    std::int16_t gel;
    std::uint16_t gearPosition;      // 1 P, 2 R, 3 N, 4 D
    std::uint16_t sbk;               // 0 off, 1 on
    std::int16_t tpa;
    std::int16_t abtHundredths;      // 9999 means no value
    std::uint8_t unused56[4];
    std::int16_t accelerationX;      // 1/256 g
    std::int16_t accelerationY;
    std::int16_t accelerationZ;
    std::uint8_t unused66[2];
};

#pragma pack(pop)

static_assert(sizeof(_DRIVERECORDHEADER) == 12, "header layout");

static_assert(sizeof(_FLASHDRIVERECORD) == 40, "flash record layout");
static_assert(offsetof(_FLASHDRIVERECORD, status) == 3, "flash record layout");
static_assert(offsetof(_FLASHDRIVERECORD, yearSince1900) == 4, "flash record layout");
static_assert(offsetof(_FLASHDRIVERECORD, second) == 9, "flash record layout");
static_assert(offsetof(_FLASHDRIVERECORD, latitudeDegreesMinutes) == 10, "flash record layout");
static_assert(offsetof(_FLASHDRIVERECORD, longitudeMinuteFraction) == 16, "flash record layout");
static_assert(offsetof(_FLASHDRIVERECORD, currentSpeed) == 18, "flash record layout");
static_assert(offsetof(_FLASHDRIVERECORD, distanceTenths) == 20, "flash record layout");
static_assert(offsetof(_FLASHDRIVERECORD, maximumSpeed) == 28, "flash record layout");
static_assert(offsetof(_FLASHDRIVERECORD, accelerationX) == 32, "flash record layout");
static_assert(offsetof(_FLASHDRIVERECORD, batteryTenthsOfVolt) == 38, "flash record layout");

static_assert(sizeof(_OBDDRIVERECORD) == 68, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, yearSince1900) == 5, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, dayOfWeek) == 11, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, latitudeDegreesMinutes) == 12, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, longitudeMinuteFraction) == 18, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, gpsSpeed) == 20, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, vehicleSpeed) == 24, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, distanceThousandths) == 28, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, batteryMillivolts) == 32, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, swa) == 42, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, gearPosition) == 48, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, abtHundredths) == 54, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, accelerationX) == 60, "OBD record layout");
static_assert(offsetof(_OBDDRIVERECORD, accelerationZ) == 64, "OBD record layout");
