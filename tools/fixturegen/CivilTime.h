#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A calendar date and time of day without a time zone, with exact second arithmetic.
// Works in plain proleptic Gregorian arithmetic so that generated files never depend on the
// machine's time zone or locale.
class CivilTime
{
public:
    CivilTime() = default;

    // "YYYY-MM-DD hh:mm:ss" with every field in its calendar range; nothing else is accepted.
    static std::optional<CivilTime> parse(const std::string& text);
    static CivilTime fromEpochSeconds(std::int64_t seconds);

    std::int64_t epochSeconds() const;
    CivilTime plusSeconds(std::int64_t seconds) const;

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }

    std::string fileStamp() const;     // yyyymmdd_hhmiss
    std::string clockFileText() const; // yyyy/MM/dd HH:mm:ss

private:
    bool fieldsInRange() const;
    std::string format(const char* pattern) const; // pattern over year, month, day, hour, minute, second

    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};
