#pragma once

#include <cstddef>
#include <optional>
#include <string>

class ZLVBlackBoxData;
class ZLVGpsData;

enum class ZLVSpeedUnit { KilometresPerHour, MilesPerHour };

// A speed as the readout shows it: whole units, truncated toward zero.
struct ZLVSpeedReading {
    int value = 0;
    ZLVSpeedUnit unit = ZLVSpeedUnit::KilometresPerHour;

    std::string text() const; // "18 Km/h", "11 Mi/h"
};

// Signed decimal degrees (south and west negative).
struct ZLVGeoPosition {
    double latitude = 0;
    double longitude = 0;
};

// Which telemetry entries the readout shows at a play position (0 to 1), and how it converts
// them. The readout does not search by time: the position scales the length of each list.
// Every index it returns lies inside its list; an empty list gives no index.
class ZLVTelemetryCursor {
public:
    explicit ZLVTelemetryCursor(const ZLVBlackBoxData& data) : m_data(data) {}

    // position x count truncated toward zero; anything not below count (a position of 1.0 or
    // more, or a negative one) gives the last entry.
    static std::optional<std::size_t> pickIndex(double position, std::size_t count);
    // A position inside record `index` of `count`, for callers that walk the records in order.
    static double positionOfRecord(std::size_t index, std::size_t count);

    // Acceleration sample (m_GSensors).
    std::optional<std::size_t> gsensorIndex(double position) const;
    // Record (m_vGpsData, for the speed unit).
    std::optional<std::size_t> recordIndex(double position) const;
    // Fix for the map and the speed: the record's index applied to m_NMEAs, which lines up when
    // each record carries one sentence; with fewer fixes than records the last fix stands in.
    std::optional<std::size_t> mapFixIndex(double position) const;
    // Fix for HDOP and satellites: picked by the fix list's own length.
    std::optional<std::size_t> statusFixIndex(double position) const;

    // The speed the readout shows at a position: the map fix's speed over ground in the unit its
    // record names; nothing without a record or a fix.
    std::optional<ZLVSpeedReading> speedAt(double position) const;

    // The fix's position in signed decimal degrees, the hemisphere letters giving the signs;
    // nothing when the fix has none: no sentence gave both coordinates yet, a hemisphere letter
    // is neither N nor S (E nor W: a lower-case letter or a flipped bit says nothing about the
    // side of the earth), or the result is no place a receiver reports (ZLVTrackPoints::isPosition).
    static std::optional<ZLVGeoPosition> signedDegrees(const ZLVGpsData& fix);
    // The unit character "9" selects kilometres per hour, anything else miles per hour.
    static ZLVSpeedUnit speedUnitFor(char unitCharacter);
    static ZLVSpeedReading speed(const ZLVGpsData& fix, ZLVSpeedUnit unit);
    // "X=+0.25", "X=-0.25", "X=0.00": a plus sign only for values above zero.
    static std::string axisText(char axis, float value);

private:
    const ZLVBlackBoxData& m_data;
};
