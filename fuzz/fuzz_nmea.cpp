// Feeds arbitrary bytes to the GPS text splitter and, as one sentence, to the NMEA parser.
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVNMEASentenceParser.h"
#include "telemetry/ZLVTelemetryCursor.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ZLVBlackBoxData blackBox;
    blackBox.clear();
    std::vector<char> text(data, data + size);
    blackBox.ParseNMEA(text.data(), text.size());
    for (const ZLVGpsData& fix : blackBox.m_NMEAs()) {
        ZLVTelemetryCursor::signedDegrees(fix);
        ZLVTelemetryCursor::speed(fix, ZLVSpeedUnit::KilometresPerHour);
    }

    ZLVNMEASentenceParser parser;
    const std::string sentence(reinterpret_cast<const char*>(data), size); // stops at the first NUL
    parser.parse(sentence.c_str());
    return 0;
}
