// Feeds arbitrary bytes to the GPS text splitter and, as one sentence, to the NMEA parser; the
// fixes' positions go through the route's jump filter as one fix a second.
#include "library/ZLVRouteJumps.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVNMEASentenceParser.h"
#include "telemetry/ZLVTelemetryCursor.h"
#include "telemetry/ZLVTrackPoints.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ZLVBlackBoxData blackBox;
    blackBox.clear();
    std::vector<char> text(data, data + size);
    blackBox.ParseNMEA(text.data(), text.size());
    std::vector<ZLVRouteJumps::Fix> route;
    for (const ZLVGpsData& fix : blackBox.m_NMEAs()) {
        ZLVTelemetryCursor::speed(fix, ZLVSpeedUnit::KilometresPerHour);
        const std::optional<ZLVGeoPosition> position = ZLVTelemetryCursor::signedDegrees(fix);
        if (!position)
            continue;
        // A position needs both coordinates given, hemisphere letters that name a side of the
        // earth, and a place on it.
        const bool lettersKnown = (fix.NS() == 'N' || fix.NS() == 'S') && (fix.EW() == 'E' || fix.EW() == 'W');
        if (!fix.LatitudeGiven() || !fix.LongitudeGiven() || !lettersKnown || !ZLVTrackPoints::isPosition(*position))
            __builtin_trap();
        route.push_back({*position, static_cast<double>(route.size())});
    }
    // The route keeps a subset of its fixes, in order.
    const std::vector<std::size_t> kept = ZLVRouteJumps::keptIndices(route);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] >= route.size() || (i > 0 && kept[i] <= kept[i - 1]))
            __builtin_trap();
    }

    ZLVNMEASentenceParser parser;
    const std::string sentence(reinterpret_cast<const char*>(data), size); // stops at the first NUL
    parser.parse(sentence.c_str());
    return 0;
}
