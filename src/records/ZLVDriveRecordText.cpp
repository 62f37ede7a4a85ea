/*
 * Turns raw record values into cell texts. Decimals go through to_chars and snprintf is given only
 * whole numbers, so the locale's decimal sign never enters a text. The functions share no changing
 * state.
 */
#include "ZLVDriveRecordText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace ZLVDriveRecordText {

const char* const kMissing = "-";

std::string integer(std::int64_t value)
{
    return std::to_string(value);
}

std::string fixed(double value, int decimals, bool forceSign)
{
    // to_chars rounds exactly as printf does in the C locale; the buffer holds any double.
    char buffer[512];
    char* cursor = buffer;
    // to_chars writes a minus itself, also for -0.0, so the plus is added only when the sign bit
    // is clear.
    if (forceSign && !std::signbit(value))
        *cursor++ = '+';
    const auto result = std::to_chars(cursor, std::end(buffer), value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string date(unsigned yearSince1900, unsigned month, unsigned day)
{
    char buffer[32];
    // The values 124, 3 and 7 give "2024/03/07".
    std::snprintf(buffer, sizeof buffer, "%4u/%02u/%02u", yearSince1900 + 1900, month, day);
    return buffer;
}

std::string time(unsigned hour, unsigned minute, unsigned second)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", hour, minute, second);
    return buffer;
}

std::string dayOfWeek(unsigned day)
{
    static const char* const kDays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    return day < std::size(kDays) ? kDays[day] : kMissing;
}

std::string latitude(unsigned degreesMinutes, unsigned fraction)
{
    char buffer[32];
    // The fraction holds the digits after the point, so its leading zeros must stay: 3730 and 56
    // give "3730.0056".
    std::snprintf(buffer, sizeof buffer, "%04u.%04u", degreesMinutes, fraction);
    return buffer;
}

std::string longitude(unsigned degreesMinutes, unsigned fraction)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%05u.%04u", degreesMinutes, fraction);
    return buffer;
}

std::string acceleration(std::int16_t value)
{
    // 256 gives "+1.00" and -64 gives "-0.25"; the product is exact in a float.
    const float g = static_cast<float>(value) * 0.00390625f;
    return fixed(static_cast<double>(g), 2, true);
}

} // namespace ZLVDriveRecordText
