#pragma once

#include "ZLVGpsData.h"

#include <string_view>
#include <vector>

// Comma-separated fields of one sentence body; field 0 is the identifier ("$GPRMC" ...).
// The views point into the sentence being parsed.
using NMEAFields = std::vector<std::string_view>;

// Turns NMEA 0183 sentences, one at a time, into updates of the cumulative fix `m_Current`.
// Each sentence kind fills only its own fields. Field parsers never read past the fields a
// sentence has: a missing field counts as empty.
class ZLVNMEASentenceParser {
public:
    // One sentence without line end, NUL-terminated. Returns false (fix unchanged) when the text
    // is not valid UTF-8, has not exactly one asterisk, or names a sentence kind not handled.
    bool parse(const char* sentence);

    bool parseGPRMC(const NMEAFields& fields);
    bool parseGPGGA(const NMEAFields& fields);
    bool parseGNGSA(const NMEAFields& fields);
    bool parseGNGNS(const NMEAFields& fields);

    const ZLVGpsData& m_Current() const { return m_Current_; }
    ZLVGpsData& m_Current() { return m_Current_; }
    void setM_Current(const ZLVGpsData& fix) { m_Current_ = fix; }

    void clear();

private:
    void readTimeAndDate(std::string_view time, std::string_view date);
    void readPositionTime(std::string_view time);
    void countUsedSatellites(const NMEAFields& fields);

    ZLVGpsData m_Current_;
    NMEAFields m_fields; // reused between sentences so parsing does not allocate
};
