#pragma once

#include <array>
#include <cstdint>

// Date and time of a fix as the GPS receiver reports it (UTC).
struct _SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

// One satellite channel entry.
struct _PAIR {
    uint8_t first = 0;
    uint8_t second = 0;
};

// The cumulative GPS fix: every NMEA sentence kind fills only its own fields, so after a run of
// sentences the fix holds the latest value of each. Latitude and longitude stay in the unsigned
// NMEA form (ddmm.mmmm); the hemisphere letters carry the sign.
class ZLVGpsData {
public:
    static constexpr int kChannelCount = 12;

    ZLVGpsData() = default;

    void clear();
    void updateFromObject(const ZLVGpsData& other);
    ZLVGpsData duplicate() const;

    const _SYSTEMTIME& Now() const { return Now_; }
    void setNow(const _SYSTEMTIME& value) { Now_ = value; }
    uint32_t SatelliteCount() const { return SatelliteCount_; }
    void setSatelliteCount(uint32_t value) { SatelliteCount_ = value; }
    uint32_t SatelliteUsedCount() const { return SatelliteUsedCount_; }
    void setSatelliteUsedCount(uint32_t value) { SatelliteUsedCount_ = value; }
    double PDOP() const { return PDOP_; }
    void setPDOP(double value) { PDOP_ = value; }
    double HDOP() const { return HDOP_; }
    void setHDOP(double value) { HDOP_ = value; }
    double VDOP() const { return VDOP_; }
    void setVDOP(double value) { VDOP_ = value; }
    double Latitude() const { return Latitude_; }
    void setLatitude(double value)
    {
        Latitude_ = value;
        LatitudeGiven_ = true;
    }
    char NS() const { return NS_; }
    void setNS(char value) { NS_ = value; }
    double Longitude() const { return Longitude_; }
    void setLongitude(double value)
    {
        Longitude_ = value;
        LongitudeGiven_ = true;
    }
    // Whether a sentence gave the latitude (the longitude) since the fix was cleared: until then
    // the fix has no position, and its 0 and "N" ("E") are only the cleared values.
    bool LatitudeGiven() const { return LatitudeGiven_; }
    bool LongitudeGiven() const { return LongitudeGiven_; }
    char EW() const { return EW_; }
    void setEW(char value) { EW_ = value; }
    double SpeedOverGround() const { return SpeedOverGround_; }
    void setSpeedOverGround(double value) { SpeedOverGround_ = value; }
    double CourseOverGround() const { return CourseOverGround_; }
    void setCourseOverGround(double value) { CourseOverGround_ = value; }
    uint8_t Enable_GNGNS() const { return Enable_GNGNS_; }
    void setEnable_GNGNS(uint8_t value) { Enable_GNGNS_ = value; }
    uint8_t Enable_GNGSA() const { return Enable_GNGSA_; }
    void setEnable_GNGSA(uint8_t value) { Enable_GNGSA_ = value; }
    uint8_t Cnt_GNGSA() const { return Cnt_GNGSA_; }
    void setCnt_GNGSA(uint8_t value) { Cnt_GNGSA_ = value; }
    uint32_t SatelliteUsedCount_GPS() const { return SatelliteUsedCount_GPS_; }
    void setSatelliteUsedCount_GPS(uint32_t value) { SatelliteUsedCount_GPS_ = value; }
    uint32_t SatelliteUsedCount_GLONASS() const { return SatelliteUsedCount_GLONASS_; }
    void setSatelliteUsedCount_GLONASS(uint32_t value) { SatelliteUsedCount_GLONASS_ = value; }
    // The UTC time of day the sentence that gave the position was taken at, in milliseconds since
    // midnight; -1 when that sentence carried none. A position and `Now` may come from sentences
    // of different seconds, and this tells whether they belong together.
    int32_t PositionTimeOfDay() const { return PositionTimeOfDay_; }
    void setPositionTimeOfDay(int32_t value) { PositionTimeOfDay_ = value; }

    // Table entries 0 to 11; callers keep the index in that range.
    _PAIR SVonChannelAtIndex(int index) const;
    void setSVonChannel(_PAIR pair, int index);
    void setSVonChannelWithFirstSecond(uint8_t first, uint8_t second, int index);
    void setSVonChannelWithFirst(uint8_t first, int index);
    void setSVonChannelWithSecond(uint8_t second, int index);
    uint8_t SatelliteUsedAtIndex(int index) const;
    void setSatelliteUsed(uint8_t value, int index);

private:
    _SYSTEMTIME Now_;
    uint32_t SatelliteCount_ = 0;
    std::array<_PAIR, kChannelCount> SVonChannel_{};
    uint32_t SatelliteUsedCount_ = 0;
    std::array<uint8_t, kChannelCount> SatelliteUsed_{};
    double PDOP_ = 0;
    double HDOP_ = 0;
    double VDOP_ = 0;
    double Latitude_ = 0;
    char NS_ = 'N';
    double Longitude_ = 0;
    char EW_ = 'E';
    bool LatitudeGiven_ = false;
    bool LongitudeGiven_ = false;
    double SpeedOverGround_ = 0;
    double CourseOverGround_ = 0;
    uint8_t Enable_GNGNS_ = 0;
    uint8_t Enable_GNGSA_ = 0;
    uint8_t Cnt_GNGSA_ = 0;
    uint32_t SatelliteUsedCount_GPS_ = 0;
    uint32_t SatelliteUsedCount_GLONASS_ = 0;
    int32_t PositionTimeOfDay_ = -1;
};
