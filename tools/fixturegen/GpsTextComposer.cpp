/*
 * Turns one drive sample into the NMEA text of one record. textFor() looks up the rules of the
 * talker, asks them which sentences this record carries, composes each through a table indexed by
 * SentenceKind and ends it with CR LF. A GPS talker sends the same pair in each record, while the
 * GNSS talker spreads its sentences over several records, so the record's index and the total
 * count decide what it sends. Text that is too long raises an exception.
 */
#include "GpsTextComposer.h"

#include "NmeaSentence.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// A knot is 1852 m per hour, so 15 m/s is printed as 29.2 knots.
constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;

enum class SentenceKind { Rmc, Gga, GsaGps, GsaGlonass, Gns }; // in the order of the composers below

// The pattern must take exactly one double; output longer than the buffer would be cut.
std::string printed(const char* pattern, double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// ddmm.mmm (or dddmm.mmm): whole degrees, then minutes to a thousandth. Rounding is done on
// the whole number of thousandths so that 59.9996 minutes never prints as "60.000".
std::string degreesAndMinutes(double degrees, int degreeDigits)
{
    // A degree is 60000 thousandths of a minute. 37.5665 degrees give 2253990, which splits into
    // 37 degrees, 33 minutes and 990 thousandths: "3733.990". The sign is dropped here and
    // expressed by the letter that position() adds.
    const long long thousandths = std::llround(std::fabs(degrees) * 60.0 * 1000.0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld%02lld.%03lld", degreeDigits, thousandths / 60000,
                  thousandths % 60000 / 1000, thousandths % 1000);
    return buffer;
}

// The fraction is fixed text, since samples fall on whole seconds; its length differs between
// sentence types.
std::string timeOfDay(const CivilTime& utc, const char* fraction)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d%s", utc.hour(), utc.minute(), utc.second(), fraction);
    return buffer;
}

std::string dateField(const CivilTime& utc)
{
    char buffer[16];
    // Day, month and two-digit year: 17 May 2024 becomes "170524".
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", utc.day(), utc.month(), utc.year() % 100);
    return buffer;
}

std::string twoDigits(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::vector<std::string> position(const DriveSample& sample)
{
    return {degreesAndMinutes(sample.latitude, 2), sample.latitude >= 0 ? "N" : "S",
            degreesAndMinutes(sample.longitude, 3), sample.longitude >= 0 ? "E" : "W"};
}

std::string rmc(const std::string& talker, const DriveSample& sample)
{
    const auto where = position(sample);
    // The empty fields at the end still produce their commas, which keep the field count that
    // readers rely on.
    return NmeaSentence::compose({talker + "RMC", timeOfDay(sample.utc, ".000"), "A", where[0], where[1], where[2],
                                  where[3], printed("%.1f", sample.speedMetresPerSecond * kKnotsPerMetrePerSecond),
                                  printed("%.1f", sample.courseDegrees), dateField(sample.utc), "", ""});
}

// Altitude and geoid fields stay empty: with them, RMC and GGA together no longer fit a record.
std::string gga(const std::string& talker, const DriveSample& sample)
{
    const auto where = position(sample);
    return NmeaSentence::compose({talker + "GGA", timeOfDay(sample.utc, ".000"), where[0], where[1], where[2],
                                  where[3], "1", twoDigits(sample.satellitesUsed), printed("%.1f", sample.hdop), "",
                                  "", "", "", "", ""});
}

int gpsShare(int satellitesUsed)
{
    // Three fifths, rounded up: of 8 satellites 28 / 5 = 5 are GPS. gsa() gives GLONASS the
    // remaining 3, so the two lists add up to the total in GGA and GNS.
    return (satellitesUsed * 3 + 4) / 5;
}

// Satellite numbers 1 to 32 are GPS, 65 to 96 GLONASS; a GSA lists the ones used in twelve slots.
std::string gsa(const DriveSample& sample, bool glonass)
{
    static const int kGpsNumbers[] = {2, 5, 9, 12, 15, 18, 21, 25, 29, 31, 32, 1};
    static const int kGlonassNumbers[] = {65, 66, 70, 72, 74, 78, 80, 81, 82, 83, 84, 85};
    const int gpsCount = gpsShare(sample.satellitesUsed);
    const int count = glonass ? sample.satellitesUsed - gpsCount : gpsCount;
    std::vector<std::string> fields{"GNGSA", "A", "3"};
    // All twelve slots are written, unused ones empty, because the three precision values after
    // them are found by position.
    for (int slot = 0; slot < 12; ++slot)
        fields.push_back(slot < count ? twoDigits(glonass ? kGlonassNumbers[slot] : kGpsNumbers[slot]) : "");
    // Position, horizontal and vertical dilution, in that order. The square of the first should be
    // the sum of the other two squared; with 1.3 for the vertical that gives about 1.64, close to
    // the 1.6 used.
    fields.push_back(printed("%.1f", sample.hdop * 1.6));
    fields.push_back(printed("%.1f", sample.hdop));
    fields.push_back(printed("%.1f", sample.hdop * 1.3));
    return NmeaSentence::compose(fields);
}

std::string gns(const DriveSample& sample)
{
    const auto where = position(sample);
    // "AA" has one letter per satellite system, GPS and then GLONASS. Unlike GGA, this sentence
    // does carry the altitude.
    return NmeaSentence::compose({"GNGNS", timeOfDay(sample.utc, ".00"), where[0], where[1], where[2], where[3], "AA",
                                  twoDigits(sample.satellitesUsed), printed("%.1f", sample.hdop),
                                  printed("%.1f", sample.altitudeMetres), "", "", ""});
}

// The answer does not depend on the record; the parameters are there to match the function pointer
// in TalkerRules.
std::vector<SentenceKind> gpsTurn(int, int)
{
    return {SentenceKind::Gga, SentenceKind::Rmc};
}

// GSA pairs take the odd seconds 1 + 4k (GPS) and 3 + 4k (GLONASS); GNS takes over at the first
// pair boundary in the second half, so that every GSA pair sent is complete.
std::vector<SentenceKind> gnssTurn(int recordIndex, int recordCount)
{
    // Even records carry RMC, so date and speed come every other second under this talker.
    if (recordIndex % 2 == 0)
        return {SentenceKind::Gga, SentenceKind::Rmc};
    const int halfway = (recordCount + 1) / 2;
    // The first index from halfway on that leaves remainder 1 when divided by 4; the added 4 keeps
    // the inner value from going negative. With 60 records halfway is 30 and the result 30 + 3 =
    // 33, so the last GSA is the GLONASS one at 31, which completes the pair begun at 29.
    const int firstGnsIndex = halfway + (1 - halfway % 4 + 4) % 4;
    if (recordIndex >= firstGnsIndex)
        return {SentenceKind::Gga, SentenceKind::Gns};
    return {SentenceKind::Gga, recordIndex % 4 == 1 ? SentenceKind::GsaGps : SentenceKind::GsaGlonass};
}

struct TalkerRules
{
    const char* prefix;
    std::vector<SentenceKind> (*turn)(int recordIndex, int recordCount);
};

const TalkerRules& rulesFor(NmeaTalker talker)
{
    static const TalkerRules kGps{"GP", gpsTurn};
    static const TalkerRules kGnss{"GN", gnssTurn};
    return talker == NmeaTalker::Gps ? kGps : kGnss;
}

std::string sentence(SentenceKind kind, const std::string& talker, const DriveSample& sample)
{
    using Composer = std::string (*)(const std::string& talker, const DriveSample& sample);
    // The enum value is the index, so a new kind must be added at the same place in both lists; a
    // swapped pair would compile and send the wrong sentence. The lambdas fit gsa() and gns(),
    // which write their own "GN" prefix, to the common signature.
    static const Composer kComposers[] = {
        rmc,
        gga,
        [](const std::string&, const DriveSample& s) { return gsa(s, false); },
        [](const std::string&, const DriveSample& s) { return gsa(s, true); },
        [](const std::string&, const DriveSample& s) { return gns(s); },
    };
    return kComposers[static_cast<int>(kind)](talker, sample);
}

} // namespace

// The count is that of the whole recording, because gnssTurn() needs it to find the second half.
GpsTextComposer::GpsTextComposer(NmeaTalker talker, int recordCount) : m_talker(talker), m_recordCount(recordCount) {}

std::string GpsTextComposer::textFor(const DriveSample& sample, int recordIndex) const
{
    const TalkerRules& rules = rulesFor(m_talker);
    std::string text;
    for (SentenceKind kind : rules.turn(recordIndex, m_recordCount))
        text += sentence(kind, rules.prefix, sample) + "\r\n";
    // The size includes the CR LF of each sentence. Throwing avoids a shortened text, whose last
    // sentence would lose its end.
    if (text.size() > kMaximumTextBytes)
        throw std::logic_error("GPS text of " + std::to_string(text.size()) + " bytes does not fit a record");
    return text;
}
