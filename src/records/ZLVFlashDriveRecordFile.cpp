/*
 * Describes the flash format as one table of columns, each with its title, its width and a
 * function that makes the cell text from a decoded record. The base class copies a row's bytes
 * into a record and calls the function at the asked index, so the order of the entries is the
 * order of the columns, in the export too.
 */
#include "ZLVFlashDriveRecordFile.h"

#include "ZLVDriveRecordText.h"

#include <cstdio>
#include <cstdlib>

namespace Text = ZLVDriveRecordText;
using Record = _FLASHDRIVERECORD;

namespace {

std::string statusText(std::uint8_t status)
{
    // Any value but 1 and 2, zero included, reads "V".
    switch (status) {
    case 1: return "A";
    case 2: return "F";
    default: return "V";
    }
}

// Volts with one decimal from tenths. A negative value keeps its sign in front of the digits
// ("-0.5"); a positive one is padded to two digits before the point (" 0.5").
std::string batteryText(std::int16_t tenths)
{
    // The sign has to come from the format, because -5 / 10 is 0 and would lose it. As an int even
    // -32768 has a magnitude, and its text "-3276.8" fits the buffer.
    const int magnitude = std::abs(static_cast<int>(tenths));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, tenths < 0 ? "-%d.%1d" : "%2d.%1d", magnitude / 10, magnitude % 10);
    return buffer;
}

// A title without key is used as it stands.
const ZLVFlashDriveRecordFile::Cell kCells[] = {
    {{"setting.flashdata.index", "No.", 38},
     [](const Record&, std::int64_t row) { return Text::integer(row + 1); }},
    {{"setting.flashdata.seq", "Seq.", 38},
     [](const Record& r, std::int64_t) { return Text::integer(r.sequence); }},
    {{"setting.flashdata.date", "Date", 86},
     [](const Record& r, std::int64_t) { return Text::date(r.yearSince1900, r.month, r.day); }},
    {{"setting.flashdata.time", "Time", 72},
     [](const Record& r, std::int64_t) { return Text::time(r.hour, r.minute, r.second); }},
    {{"setting.flashdata.yoil", "Day", 70},
     [](const Record& r, std::int64_t) { return Text::dayOfWeek(r.dayOfWeek); }},
    {{"setting.flashdata.lat", "Latitude", 64},
     [](const Record& r, std::int64_t) {
         // This entry must stay at index 5 and the longitude at 6, counted from zero:
         // positionOfRow reads the cells at kLatitudeColumn and kLongitudeColumn.
         return Text::latitude(r.latitudeDegreesMinutes, r.latitudeMinuteFraction);
     }},
    {{"setting.flashdata.lon", "Longitude", 72},
     [](const Record& r, std::int64_t) {
         // The text must remain a plain number, since positionOfRow parses it back.
         return Text::longitude(r.longitudeDegreesMinutes, r.longitudeMinuteFraction);
     }},
    {{"setting.flashdata.driving_distance", "Distance (km)", 60},
     [](const Record& r, std::int64_t) { return Text::fixed(r.distanceTenths / 10.0, 1); }},
    {{"setting.flashdata.cur_speed", "Speed", 60},
     [](const Record& r, std::int64_t) { return Text::integer(r.currentSpeed); }},
    {{"setting.flashdata.max_speed", "Top speed", 60},
     [](const Record& r, std::int64_t) { return Text::integer(r.maximumSpeed); }},
    {{"setting.flashdata.value", "Status", 48},
     [](const Record& r, std::int64_t) { return statusText(r.status); }},
    {{nullptr, "X", 48}, [](const Record& r, std::int64_t) { return Text::acceleration(r.accelerationX); }},
    {{nullptr, "Y", 48}, [](const Record& r, std::int64_t) { return Text::acceleration(r.accelerationY); }},
    {{nullptr, "Z", 48}, [](const Record& r, std::int64_t) { return Text::acceleration(r.accelerationZ); }},
    {{"setting.flashdata.battery", "Battery (V)", 60},
     [](const Record& r, std::int64_t) { return batteryText(r.batteryTenthsOfVolt); }},
};

} // namespace

// The base class takes the column count from the array's length and keeps a pointer to the array,
// which therefore has to outlive every reader.
ZLVFlashDriveRecordFile::ZLVFlashDriveRecordFile()
    : ZLVDriveRecordFileOf(kCells)
{
}
