/*
 * Converts between calendar fields and seconds since 1970-01-01 00:00:00 by integer arithmetic
 * alone. Adding seconds goes through that count and back, so carries over days, months and leap
 * years need no code of their own. Text comes in through a parser that checks the ranges, and goes
 * out through one shared helper that prints the fields in a fixed order.
 */
#include "CivilTime.h"

#include <cstdio>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a Gregorian date, and back (H. Hinnant's civil calendar algorithms).
std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    // Years are counted from March so that the leap day falls last. For 2024-03-07 era is 5,
    // yearOfEra 24 and dayOfYear 6, giving dayOfEra 8772 and a result of 730485 + 8772 - 719468 =
    // 19789.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    // Month index 0 is March; 10 and 11 are January and February, which belong to the next
    // calendar year.
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

int daysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace

std::optional<CivilTime> CivilTime::parse(const std::string& text)
{
    CivilTime time;
    int consumed = 0;
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &time.m_year, &time.m_month,
                                   &time.m_day, &time.m_hour, &time.m_minute, &time.m_second, &consumed);
    // A one-digit month still yields six fields but one character fewer, and trailing text makes
    // the size exceed 19, so both are refused.
    const bool exactText = fields == 6 && consumed == 19 && text.size() == 19;
    if (!exactText || !time.fieldsInRange())
        return std::nullopt;
    return time;
}

bool CivilTime::fieldsInRange() const
{
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // The month is tested before daysInMonth uses it as an array index.
    return within(m_year, 1970, 9999) && within(m_month, 1, 12) && within(m_day, 1, daysInMonth(m_year, m_month))
        && within(m_hour, 0, 23) && within(m_minute, 0, 59) && within(m_second, 0, 59);
}

CivilTime CivilTime::fromEpochSeconds(std::int64_t seconds)
{
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t secondOfDay = seconds % kSecondsPerDay;
    // Division truncates toward zero, so -1 gives day 0 and second -1; the shift turns that into
    // day -1, second 86399, which is 1969-12-31 23:59:59.
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    CivilTime time;
    civilFromDays(days, time.m_year, time.m_month, time.m_day);
    time.m_hour = static_cast<int>(secondOfDay / 3600);
    time.m_minute = static_cast<int>(secondOfDay / 60 % 60);
    time.m_second = static_cast<int>(secondOfDay % 60);
    return time;
}

std::int64_t CivilTime::epochSeconds() const
{
    return daysFromCivil(m_year, m_month, m_day) * kSecondsPerDay + m_hour * 3600 + m_minute * 60 + m_second;
}

CivilTime CivilTime::plusSeconds(std::int64_t seconds) const
{
    return fromEpochSeconds(epochSeconds() + seconds);
}

std::string CivilTime::format(const char* pattern) const
{
    char buffer[64];
    // A pattern must take exactly six ints, in this order.
    std::snprintf(buffer, sizeof buffer, pattern, m_year, m_month, m_day, m_hour, m_minute, m_second);
    return buffer;
}

std::string CivilTime::fileStamp() const
{
    return format("%04d%02d%02d_%02d%02d%02d");
}

std::string CivilTime::clockFileText() const
{
    return format("%04d/%02d/%02d %02d:%02d:%02d");
}
