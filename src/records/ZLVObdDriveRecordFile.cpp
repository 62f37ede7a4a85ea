/*
 * Describes the OBD format as a table of columns whose functions make each cell text from a
 * decoded record. Most of the work lies in telling a reading from a missing one: small helpers
 * turn negative or unlisted values into the shared missing text, while two cells compare with a
 * reserved value instead. The base class finds the entry by column index and supplies the record.
 */
#include "ZLVObdDriveRecordFile.h"

#include "ZLVDriveRecordText.h"

#include <iterator>

namespace Text = ZLVDriveRecordText;
using Record = _OBDDRIVERECORD;

namespace {

// The camera stores this in a value that has no reading.
constexpr std::int16_t kNoValue = 9999;

// Zero counts as a reading and is shown as "0"; -1 gives "-".
std::string countUnlessNegative(std::int32_t value)
{
    return value < 0 ? Text::kMissing : Text::integer(value);
}

// The divisor is a double, so the fraction survives until it is rounded to one decimal: 12345 by
// 1000.0 gives "12.3".
std::string tenthsUnlessNegative(std::int32_t value, double divisor)
{
    return value < 0 ? Text::kMissing : Text::fixed(value / divisor, 1);
}

std::string onOffUnlessNegative(std::int16_t state)
{
    // Any positive state reads "ON", so 2 does as well as 1.
    return state < 0 ? Text::kMissing : state == 0 ? "OFF" : "ON";
}

std::string fromList(unsigned value, const char* const* texts, std::size_t count)
{
    // The value is unsigned, so this one comparison keeps the index inside the list. The count
    // must be that of the list passed.
    return value < count ? texts[value] : Text::kMissing;
}

std::string gearText(std::uint16_t gear)
{
    // The position in the list is the stored value: 1 gives "P" and 4 gives "D", while 0 and
    // anything from 5 up give the missing text.
    static const char* const kGears[] = {Text::kMissing, "P", "R", "N", "D"};
    return fromList(gear, kGears, std::size(kGears));
}

std::string strictOnOffText(std::uint16_t state)
{
    // Unlike onOffUnlessNegative, this accepts only 0 and 1; a 2 gives the missing text.
    static const char* const kStates[] = {"OFF", "ON"};
    return fromList(state, kStates, std::size(kStates));
}

// The test for a missing reading is chosen cell by cell. The swa and abtHundredths cells show
// negative values as readings, so only kNoValue marks them as missing, whereas gel needs a value
// above zero.
const ZLVObdDriveRecordFile::Cell kCells[] = {
    {{"setting.obdata.index", "No.", 38},
     [](const Record&, std::int64_t row) { return Text::integer(row + 1); }},
    {{"setting.obdata.seq", "Seq.", 38},
     [](const Record& r, std::int64_t) { return Text::integer(static_cast<std::int32_t>(r.sequence)); }},
    {{"setting.obdata.date", "Date", 86},
     [](const Record& r, std::int64_t) { return Text::date(r.yearSince1900, r.month, r.day); }},
    {{"setting.obdata.time", "Time", 72},
     [](const Record& r, std::int64_t) { return Text::time(r.hour, r.minute, r.second); }},
    {{"setting.obdata.yoil", "Day", 70},
     [](const Record& r, std::int64_t) { return Text::dayOfWeek(r.dayOfWeek); }},
    {{"setting.obdata.lat", "Latitude", 64},
     [](const Record& r, std::int64_t) {
         // Latitude and longitude must keep indexes 5 and 6 here as well, because the shared
         // positionOfRow finds them by number in every format.
         return Text::latitude(r.latitudeDegreesMinutes, r.latitudeMinuteFraction);
     }},
    {{"setting.obdata.lon", "Longitude", 72},
     [](const Record& r, std::int64_t) {
         return Text::longitude(r.longitudeDegreesMinutes, r.longitudeMinuteFraction);
     }},
    {{"setting.obdata.cur_speed", "Speed", 60},
     [](const Record& r, std::int64_t) { return countUnlessNegative(r.vehicleSpeed); }},
    {{"setting.obdata.gps_speed", "GPS speed", 60},
     [](const Record& r, std::int64_t) { return countUnlessNegative(r.gpsSpeed); }},
    {{"setting.obdata.rpm", "Engine rpm", 60},
     [](const Record& r, std::int64_t) { return countUnlessNegative(r.engineRpm); }},
    {{"setting.obdata.driving_distance", "Distance (km)", 68},
     [](const Record& r, std::int64_t) { return tenthsUnlessNegative(r.distanceThousandths, 1000.0); }},
    {{"setting.obdata.battery", "Battery (V)", 60},
     [](const Record& r, std::int64_t) { return tenthsUnlessNegative(r.batteryMillivolts, 1000.0); }},
    {{"setting.obdata.acp", "Accelerator", 50},
     [](const Record& r, std::int64_t) { return countUnlessNegative(r.acp); }},
    {{"setting.obdata.fbk", "Brake", 66},
     [](const Record& r, std::int64_t) { return onOffUnlessNegative(r.fbk); }},
    {{"setting.obdata.rll", "Right indicator", 66},
     [](const Record& r, std::int64_t) { return onOffUnlessNegative(r.rll); }},
    {{"setting.obdata.lll", "Left indicator", 66},
     [](const Record& r, std::int64_t) { return onOffUnlessNegative(r.lll); }},
    {{"setting.obdata.swa", "Steering angle", 66},
     [](const Record& r, std::int64_t) { return r.swa == kNoValue ? Text::kMissing : Text::integer(r.swa); }},
    {{"setting.obdata.sbt", "Seat belt", 70},
     [](const Record& r, std::int64_t) { return onOffUnlessNegative(r.sbt); }},
    {{"setting.obdata.gel", "Gear", 70},
     [](const Record& r, std::int64_t) { return r.gel > 0 ? Text::integer(r.gel) : Text::kMissing; }},
    {{"setting.obdata.gep", "Gear lever", 70},
     [](const Record& r, std::int64_t) { return gearText(r.gearPosition); }},
    {{"setting.obdata.sbk", "Parking brake", 70},
     [](const Record& r, std::int64_t) { return strictOnOffText(r.sbk); }},
    {{"setting.obdata.tpa", "Throttle", 70},
     [](const Record& r, std::int64_t) { return countUnlessNegative(r.tpa); }},
    {{"setting.obdata.abt", "Temperature", 60},
     [](const Record& r, std::int64_t) {
         // The reserved value is tested before the division; otherwise 9999 would become 99.99 and
         // show as "100.0". A stored 2350 gives "23.5" and -550 gives "-5.5".
         return r.abtHundredths == kNoValue ? Text::kMissing : Text::fixed(r.abtHundredths / 100.0, 1);
     }},
    {{nullptr, "X", 60}, [](const Record& r, std::int64_t) { return Text::acceleration(r.accelerationX); }},
    {{nullptr, "Y", 60}, [](const Record& r, std::int64_t) { return Text::acceleration(r.accelerationY); }},
    {{nullptr, "Z", 60}, [](const Record& r, std::int64_t) { return Text::acceleration(r.accelerationZ); }},
};

} // namespace

// A new entry in kCells raises columnCount by itself, since the base class deduces the length. The
// array lasts as long as the program, so the pointer kept there stays valid.
ZLVObdDriveRecordFile::ZLVObdDriveRecordFile()
    : ZLVDriveRecordFileOf(kCells)
{
}
