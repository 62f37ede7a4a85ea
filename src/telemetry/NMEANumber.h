#pragma once

#include <cstdint>
#include <string_view>

// Numbers in NMEA fields are read from the field's leading text: blanks are skipped, then an
// optional sign and a decimal number (with optional fraction and exponent) are taken and the rest
// ignored. A field that does not start with a number reads as 0. Only plain decimal text counts:
// "inf", "nan" and hexadecimal forms read as 0, and the result never depends on the C locale.

// Fractional fields: the value rounded to a 32-bit float (out of range gives +-infinity).
float nmeaFloat(std::string_view field);

// Integer fields: the value as a 32-bit integer, saturated at the type's limits.
int32_t nmeaInt(std::string_view field);
