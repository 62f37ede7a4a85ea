/*
 * Maps a play position to entries in the telemetry lists and converts those entries to the values
 * shown. The index methods scale the position by a list's length through pickIndex, so lists of
 * different lengths can give different indices for one position. speedAt joins the two halves: the
 * record supplies the unit character, the map fix supplies the knots. Nothing is cached, so each
 * call works from the lists as they are then.
 */
#include "ZLVTelemetryCursor.h"

#include "NMEAToDegrees.h"
#include "ZLVBlackBoxData.h"
#include "ZLVTrackPoints.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

struct SpeedUnitInfo {
    ZLVSpeedUnit unit;
    double perKnot;
    const char* label;
};

// Factors from knots; the first entry is also infoFor's fallback for a unit not listed.
constexpr SpeedUnitInfo kSpeedUnits[] = {
    {ZLVSpeedUnit::KilometresPerHour, 1.852, "Km/h"},
    {ZLVSpeedUnit::MilesPerHour, 1.150779, "Mi/h"},
};

const SpeedUnitInfo& infoFor(ZLVSpeedUnit unit)
{
    for (const SpeedUnitInfo& info : kSpeedUnits) {
        if (info.unit == unit)
            return info;
    }
    return kSpeedUnits[0];
}

// Truncation toward zero that stays defined for values no int can hold.
int truncateToInt(double value)
{
    // NaN fails both range comparisons below, so it must be caught before the cast, which is
    // undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int>(value);
}

// +1 for the positive hemisphere's letter, -1 for the negative one's, nothing for any other.
std::optional<double> hemisphereSign(char letter, char positive, char negative)
{
    if (letter == positive)
        return 1.0;
    if (letter == negative)
        return -1.0;
    return std::nullopt;
}

} // namespace

std::string ZLVSpeedReading::text() const
{
    return std::to_string(value) + " " + infoFor(unit).label;
}

std::optional<std::size_t> ZLVTelemetryCursor::pickIndex(double position, std::size_t count)
{
    if (count == 0)
        return std::nullopt;
    const double scaled = position * static_cast<double>(count);
    // Negative, NaN and too large all land on the last entry, like the unsigned comparison of
    // the truncated index does.
    if (!(scaled >= 0.0 && scaled < static_cast<double>(count)))
        return count - 1;
    return static_cast<std::size_t>(scaled);
}

double ZLVTelemetryCursor::positionOfRecord(std::size_t index, std::size_t count)
{
    // The half step aims at the record's middle, so rounding cannot tip pickIndex into a
    // neighbour: index 2 of 5 gives 0.5, which scales back to 2.5 and so to 2.
    return (static_cast<double>(index) + 0.5) / static_cast<double>(count);
}

std::optional<std::size_t> ZLVTelemetryCursor::gsensorIndex(double position) const
{
    return pickIndex(position, m_data.m_GSensors().size());
}

std::optional<std::size_t> ZLVTelemetryCursor::recordIndex(double position) const
{
    return pickIndex(position, m_data.m_vGpsData().size());
}

std::optional<std::size_t> ZLVTelemetryCursor::mapFixIndex(double position) const
{
    const std::size_t fixCount = m_data.m_NMEAs().size();
    const std::optional<std::size_t> record = recordIndex(position);
    if (!record || fixCount == 0)
        return std::nullopt;
    // With 10 records and 4 fixes, position 0.5 picks record 5 and so fix 3, while statusFixIndex
    // picks fix 2.
    return *record < fixCount ? *record : fixCount - 1;
}

std::optional<std::size_t> ZLVTelemetryCursor::statusFixIndex(double position) const
{
    return pickIndex(position, m_data.m_NMEAs().size());
}

std::optional<ZLVSpeedReading> ZLVTelemetryCursor::speedAt(double position) const
{
    const std::optional<std::size_t> record = recordIndex(position);
    const std::optional<std::size_t> fix = mapFixIndex(position);
    if (!record || !fix)
        return std::nullopt;
    return speed(m_data.m_NMEAs()[*fix], speedUnitFor(m_data.m_vGpsData()[*record].data().unit));
}

std::optional<ZLVGeoPosition> ZLVTelemetryCursor::signedDegrees(const ZLVGpsData& fix)
{
    const std::optional<double> latitudeSign = hemisphereSign(fix.NS(), 'N', 'S');
    const std::optional<double> longitudeSign = hemisphereSign(fix.EW(), 'E', 'W');
    if (!fix.LatitudeGiven() || !fix.LongitudeGiven() || !latitudeSign || !longitudeSign)
        return std::nullopt;
    ZLVGeoPosition degrees;
    // fabs leaves the sign to the hemisphere letter alone. Longitude comes first here, the reverse
    // of ZLVGeoPosition's member order.
    NMEAToDegrees(*longitudeSign * std::fabs(fix.Longitude()), *latitudeSign * std::fabs(fix.Latitude()),
                  &degrees.longitude, &degrees.latitude);
    if (!ZLVTrackPoints::isPosition(degrees))
        return std::nullopt;
    return degrees;
}

ZLVSpeedUnit ZLVTelemetryCursor::speedUnitFor(char unitCharacter)
{
    return unitCharacter == '9' ? ZLVSpeedUnit::KilometresPerHour : ZLVSpeedUnit::MilesPerHour;
}

ZLVSpeedReading ZLVTelemetryCursor::speed(const ZLVGpsData& fix, ZLVSpeedUnit unit)
{
    // Truncated after conversion: 10 knots is 18.52, shown as 18.
    return {truncateToInt(fix.SpeedOverGround() * infoFor(unit).perKnot), unit};
}

std::string ZLVTelemetryCursor::axisText(char axis, float value)
{
    char text[64];
    // The sign is chosen before rounding, so 0.001 prints as +0.00. The longest finite float has
    // 39 digits before the point, which fits the buffer.
    std::snprintf(text, sizeof text, "%c=%s%.2lf", axis, value > 0 ? "+" : "", static_cast<double>(value));
    return text;
}
