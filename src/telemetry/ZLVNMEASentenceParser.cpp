#include "ZLVNMEASentenceParser.h"

#include "NMEANumber.h"
#include "Utf8Validation.h"

#include <algorithm>
#include <cstdio>

namespace {

using FieldParser = bool (ZLVNMEASentenceParser::*)(const NMEAFields&);

struct SentenceKind {
    std::string_view identifier;
    FieldParser parser;
};

const SentenceKind kSentenceKinds[] = {
    {"$GPRMC", &ZLVNMEASentenceParser::parseGPRMC},
    {"$GNRMC", &ZLVNMEASentenceParser::parseGPRMC},
    {"$GPGGA", &ZLVNMEASentenceParser::parseGPGGA},
    {"$GNGGA", &ZLVNMEASentenceParser::parseGPGGA},
    {"$GNGSA", &ZLVNMEASentenceParser::parseGNGSA},
    {"$GNGNS", &ZLVNMEASentenceParser::parseGNGNS},
};

// Field `index`, or empty text when the sentence ends before it.
std::string_view field(const NMEAFields& fields, std::size_t index)
{
    return index < fields.size() ? fields[index] : std::string_view();
}

void splitFields(std::string_view body, NMEAFields& fields)
{
    fields.clear();
    std::size_t start = 0;
    for (std::size_t comma = body.find(','); comma != std::string_view::npos; comma = body.find(',', start)) {
        fields.push_back(body.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(body.substr(start));
}

// sscanf needs terminated text; the fields it reads are at most 10 characters long.
template <typename... Values>
int scanField(std::string_view text, const char* format, Values*... values)
{
    char terminated[16] = {};
    text.copy(terminated, std::min(text.size(), sizeof terminated - 1));
    return std::sscanf(terminated, format, values...);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int twoDigits(std::string_view text, std::size_t at)
{
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The common form of the time and date, all digits, read without sscanf; it gives the same
// numbers sscanf would.
bool readPlainTimeAndDate(std::string_view time, std::string_view date, int (&values)[7])
{
    for (std::size_t i = 0; i < time.size(); ++i) {
        if (!(i == 6 ? time[i] == '.' : isDigit(time[i])))
            return false;
    }
    if (!std::all_of(date.begin(), date.end(), isDigit))
        return false;
    values[0] = twoDigits(time, 0);
    values[1] = twoDigits(time, 2);
    values[2] = twoDigits(time, 4);
    values[3] = twoDigits(time, 7) * 10 + (time[9] - '0');
    values[4] = twoDigits(date, 0);
    values[5] = twoDigits(date, 2);
    values[6] = twoDigits(date, 4);
    return true;
}

bool scanTimeAndDate(std::string_view time, std::string_view date, int (&values)[7])
{
    return scanField(time, "%02d%02d%02d.%03d", &values[0], &values[1], &values[2], &values[3]) == 4
        && scanField(date, "%02d%02d%02d", &values[4], &values[5], &values[6]) == 3;
}

} // namespace

bool ZLVNMEASentenceParser::parse(const char* sentence)
{
    if (!sentence)
        return false;
    const std::string_view text(sentence);
    if (!isValidUtf8(text) || std::count(text.begin(), text.end(), '*') != 1)
        return false;
    splitFields(text.substr(0, text.find('*')), m_fields);
    for (const SentenceKind& kind : kSentenceKinds) {
        if (m_fields.front() == kind.identifier)
            return (this->*kind.parser)(m_fields);
    }
    return false;
}

bool ZLVNMEASentenceParser::parseGPRMC(const NMEAFields& fields)
{
    m_Current_.setSpeedOverGround(nmeaFloat(field(fields, 7)));
    m_Current_.setCourseOverGround(nmeaFloat(field(fields, 8)));
    readTimeAndDate(field(fields, 1), field(fields, 9));
    m_Current_.setCnt_GNGSA(0);
    return true;
}

// Time "hhmmss.sss" and date "ddmmyy"; the two-digit year counts from 2000. Fields of another
// length leave the time as it was, and so do fields whose numbers do not all read (rather than
// filling the time with values that were never read).
void ZLVNMEASentenceParser::readTimeAndDate(std::string_view time, std::string_view date)
{
    if (time.size() != 10 || date.size() != 6)
        return;
    // hour, minute, second, millisecond, day, month, two-digit year
    int values[7] = {};
    if (!readPlainTimeAndDate(time, date, values) && !scanTimeAndDate(time, date, values))
        return;
    _SYSTEMTIME now;
    now.wYear = static_cast<uint16_t>(2000 + values[6]);
    now.wMonth = static_cast<uint16_t>(values[5]);
    now.wDayOfWeek = 0;
    now.wDay = static_cast<uint16_t>(values[4]);
    now.wHour = static_cast<uint16_t>(values[0]);
    now.wMinute = static_cast<uint16_t>(values[1]);
    now.wSecond = static_cast<uint16_t>(values[2]);
    now.wMilliseconds = static_cast<uint16_t>(values[3]);
    m_Current_.setNow(now);
}

// Time "hhmmss" with up to three decimals of seconds (receivers write ".ss" or ".sss" in GGA);
// anything else gives no time.
void ZLVNMEASentenceParser::readPositionTime(std::string_view time)
{
    const bool wellFormed = time.size() >= 6 && time.size() <= 10 && time.size() != 7
        && std::all_of(time.begin(), time.begin() + 6, isDigit)
        && (time.size() == 6 || (time[6] == '.' && std::all_of(time.begin() + 7, time.end(), isDigit)));
    if (!wellFormed) {
        m_Current_.setPositionTimeOfDay(-1);
        return;
    }
    const int hour = twoDigits(time, 0), minute = twoDigits(time, 2), second = twoDigits(time, 4);
    int milliseconds = 0;
    for (std::size_t i = 7, scale = 100; i < time.size(); ++i, scale /= 10)
        milliseconds += (time[i] - '0') * static_cast<int>(scale);
    const bool exists = hour < 24 && minute < 60 && second < 60;
    m_Current_.setPositionTimeOfDay(exists ? ((hour * 60 + minute) * 60 + second) * 1000 + milliseconds : -1);
}

bool ZLVNMEASentenceParser::parseGPGGA(const NMEAFields& fields)
{
    // The position's own time goes with it, and stays with a position a fixless GGA leaves in place.
    if (!field(fields, 2).empty() || !field(fields, 4).empty())
        readPositionTime(field(fields, 1));
    if (!field(fields, 2).empty())
        m_Current_.setLatitude(nmeaFloat(field(fields, 2)));
    if (!field(fields, 3).empty())
        m_Current_.setNS(field(fields, 3).front());
    if (!field(fields, 4).empty())
        m_Current_.setLongitude(nmeaFloat(field(fields, 4)));
    if (!field(fields, 5).empty())
        m_Current_.setEW(field(fields, 5).front());
    // Receivers that send GNS or GSA report the satellites used there; GGA only counts for GPS alone.
    if (field(fields, 0) == "$GPGGA" && !m_Current_.Enable_GNGNS() && !m_Current_.Enable_GNGSA())
        m_Current_.setSatelliteUsedCount(static_cast<uint32_t>(nmeaInt(field(fields, 7))));
    if (!m_Current_.Enable_GNGNS() && !field(fields, 8).empty())
        m_Current_.setHDOP(nmeaFloat(field(fields, 8)));
    m_Current_.setCnt_GNGSA(0);
    return true;
}

bool ZLVNMEASentenceParser::parseGNGSA(const NMEAFields& fields)
{
    m_Current_.setEnable_GNGSA(1);
    if (!m_Current_.Enable_GNGNS())
        countUsedSatellites(fields);
    return true;
}

// A GPS/GLONASS receiver sends one GSA per constellation each second; the pair's two counts add up
// to the satellites used. The first satellite number tells which half this is (65 and above are
// GLONASS); an empty list takes the half that is due next.
void ZLVNMEASentenceParser::countUsedSatellites(const NMEAFields& fields)
{
    uint32_t used = 0;
    for (int k = 0; k < ZLVGpsData::kChannelCount; ++k) {
        const std::string_view text = field(fields, 3 + k);
        const auto number = static_cast<uint8_t>(text.empty() ? 0 : nmeaInt(text));
        m_Current_.setSatelliteUsed(number, k);
        used += number != 0;
    }
    const uint8_t firstSatellite = m_Current_.SatelliteUsedAtIndex(0);
    if (firstSatellite >= 1 && firstSatellite <= 64)
        m_Current_.setCnt_GNGSA(0);
    else if (firstSatellite >= 65)
        m_Current_.setCnt_GNGSA(1);

    if (m_Current_.Cnt_GNGSA() == 0) {
        m_Current_.setSatelliteUsedCount_GPS(used);
        m_Current_.setCnt_GNGSA(1);
    } else {
        m_Current_.setSatelliteUsedCount_GLONASS(used);
        m_Current_.setCnt_GNGSA(0);
        m_Current_.setSatelliteUsedCount(m_Current_.SatelliteUsedCount_GPS()
                                         + m_Current_.SatelliteUsedCount_GLONASS());
    }
}

bool ZLVNMEASentenceParser::parseGNGNS(const NMEAFields& fields)
{
    m_Current_.setEnable_GNGNS(1);
    m_Current_.setSatelliteUsedCount(static_cast<uint32_t>(nmeaInt(field(fields, 7))));
    if (!field(fields, 8).empty())
        m_Current_.setHDOP(nmeaFloat(field(fields, 8)));
    return true;
}

void ZLVNMEASentenceParser::clear()
{
    m_Current_.clear();
}
