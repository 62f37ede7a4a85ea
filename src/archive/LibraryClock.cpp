/*
 * Converts typed dates and times to seconds since 1970 on a clock without a time zone by counting
 * calendar days, so the machine's own zone setting does not enter the result, and hands the way
 * back to text to the trip grouper.
 */
#include "LibraryClock.h"

#include "library/ZLVMedia.h"
#include "library/ZLVTripGrouper.h"

#include <cstdio>

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int year, int month, int day)
{
    // January and February count as the end of the year before, which puts the leap day last:
    // 1970-01-01 is day 306 of 1969.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - static_cast<int>(era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

std::optional<std::int64_t> LibraryClock::secondsOf(const std::string& text, bool endOfDay)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                                   &second, &tail);
    // The length refuses what sscanf alone lets through, such as "2024-1-5".
    const bool dayOnly = fields == 3 && text.size() == 10;
    if (!dayOnly && !(fields == 6 && text.size() == 19))
        return std::nullopt;
    if (!ZLVMedia::isRealDate(year, month, day, hour, minute, second))
        return std::nullopt;
    if (dayOnly && endOfDay) {
        hour = 23;
        minute = 59;
        second = 59;
    }
    return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::string LibraryClock::textOf(std::int64_t seconds)
{
    return ZLVTripGrouper::clockText(seconds);
}
