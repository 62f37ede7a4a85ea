#pragma once

#include <cstdint>
#include <string>

// Cell texts shared by the flash and the OBD drive-record tables. Numbers with decimals are
// written with a point whatever the process locale says, so the comma-separated export keeps
// one field per column.
namespace ZLVDriveRecordText {

// "%d" / "%ld".
std::string integer(std::int64_t value);

// "%.<decimals>f", and with forceSign "%+.<decimals>f".
std::string fixed(double value, int decimals, bool forceSign = false);

// "%4d/%02d/%02d" of year byte + 1900, month, day.
std::string date(unsigned yearSince1900, unsigned month, unsigned day);

// "%02d:%02d:%02d".
std::string time(unsigned hour, unsigned minute, unsigned second);

// "SUN" .. "SAT" for 0 .. 6, "-" for any other value.
std::string dayOfWeek(unsigned day);

// "%04d.%04d" (latitude) or "%05d.%04d" (longitude) of the degree-minute word and the fraction word.
std::string latitude(unsigned degreesMinutes, unsigned fraction);
std::string longitude(unsigned degreesMinutes, unsigned fraction);

// Acceleration in 1/256 g: the value as a 32-bit float times 1/256, by "%+.2f".
std::string acceleration(std::int16_t value);

// The text shown for a missing or out-of-range value.
extern const char* const kMissing;

} // namespace ZLVDriveRecordText
