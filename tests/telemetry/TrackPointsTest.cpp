#include "TelemetryTestFiles.h"

#include "telemetry/GpxText.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTrackPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using Mp4BoxBuilder::TelemetryRecord;

namespace {

// Sentences as a receiver sends them, at 37°30' N + `second` minutes of latitude.
std::string gga(int second, const std::string& latitude = "", const std::string& fraction = ".000")
{
    const std::string where = latitude.empty() ? "37" + std::to_string(30 + second) + ".000" : latitude;
    return "$GPGGA,1200" + std::to_string(10 + second) + fraction + "," + where
        + ",N,12700.000,E,1,08,0.9,,,,,,*00\r\n";
}

std::string rmc(int second, const std::string& date = "230324", const std::string& knots = "12.5")
{
    return "$GPRMC,1200" + std::to_string(10 + second) + ".000,A,,,,," + knots + ",84.4," + date + ",,*00\r\n";
}

// A GGA as the camera never writes it: without a time of its own.
std::string untimedGga(int second)
{
    return "$GPGGA,," + std::string("37") + std::to_string(30 + second) + ".000,N,12700.000,E,1,08,0.9,,,,,,*00\r\n";
}

ZLVBlackBoxData& readRecords(ZLVBlackBoxData& data, TelemetryTestFiles& files, const std::vector<std::string>& texts)
{
    std::vector<TelemetryRecord> records;
    for (const std::string& text : texts)
        records.push_back({static_cast<uint32_t>(records.size()), 0, 0, 256, 0, '9', text});
    EXPECT_TRUE(data.ExtractStreamInformation(files.write("rec.mp4", Mp4BoxBuilder::telemetryFile(records)).c_str()));
    return data;
}

const std::string kGsa = "$GNGSA,A,3,02,05,09,,,,,,,,,,1.5,0.9,1.2*00\r\n";

// A point as the test states it: latitude minutes past 37°30', and the second of 12:00:1x, or
// -1 for a point without a time.
struct Expected {
    int latitudeMinutes;
    int second;
};

struct TrackCase {
    const char* name;
    std::vector<std::string> records; // the GPS text of each record
    std::vector<Expected> points;
};

const TrackCase kTracks[] = {
    // The camera sends GGA before RMC: the fix after GGA still carries the last second's time.
    {"gga_then_rmc", {gga(0) + rmc(0), gga(1) + rmc(1), gga(2) + rmc(2)}, {{0, 0}, {1, 1}, {2, 2}}},
    {"rmc_then_gga", {rmc(0) + gga(0), rmc(1) + gga(1), rmc(2) + gga(2)}, {{0, 0}, {1, 1}, {2, 2}}},
    // A GPS/GLONASS receiver sends no RMC every other second: that position has no time of its own.
    {"seconds_without_rmc", {gga(0) + rmc(0), gga(1) + kGsa, gga(2) + rmc(2)}, {{0, 0}, {2, 2}}},
    // A position before the first date has no time and is left out of a timed track.
    {"position_before_the_first_date", {gga(0), gga(1) + rmc(1)}, {{1, 1}}},
    {"records_without_a_new_time", {gga(0) + rmc(0), gga(1), gga(2)}, {{0, 0}}},
    {"no_date_in_the_whole_track", {gga(0), gga(1), gga(2) + kGsa}, {{0, -1}, {1, -1}, {2, -1}}},
    {"latitude_100_degrees", {gga(0) + rmc(0), gga(1, "9999.9999") + rmc(1), gga(2) + rmc(2)}, {{0, 0}, {2, 2}}},
    {"february_31", {gga(0) + rmc(0), gga(1) + rmc(1, "310224"), gga(2) + rmc(2)}, {{0, 0}, {2, 2}}},
    {"only_impossible_dates", {gga(0) + rmc(0, "310224"), gga(1) + rmc(1, "000024")}, {{0, -1}, {1, -1}}},
    // One sentence per record, as GPS tools write NMEA: each position goes with the RMC of its own
    // second, in whichever record that comes, never with the time of the second before or after.
    {"one_sentence_per_record_rmc_first", {rmc(0), gga(0), rmc(1), gga(1), rmc(2), gga(2)}, {{0, 0}, {1, 1}, {2, 2}}},
    {"one_sentence_per_record_gga_first", {gga(0), rmc(0), gga(1), rmc(1), gga(2), rmc(2)}, {{0, 0}, {1, 1}, {2, 2}}},
    {"one_sentence_per_record_two_decimals",
     {rmc(0), gga(0, "", ".00"), rmc(1), gga(1, "", ".00"), rmc(2), gga(2, "", ".00")},
     {{0, 0}, {1, 1}, {2, 2}}},
    {"one_sentence_per_record_second_without_rmc", {rmc(0), gga(0), gga(1), rmc(2), gga(2)}, {{0, 0}, {2, 2}}},
    // A position without a time of its own is taken as of the record's time.
    {"gga_without_time", {untimedGga(0) + rmc(0), rmc(1) + untimedGga(1)}, {{0, 0}, {1, 1}}},
    {"no_position", {rmc(0), rmc(1)}, {}},
    {"no_sentences", {"", ""}, {}},
};

void PrintTo(const TrackCase& c, std::ostream* out)
{
    *out << c.name;
}

class TrackPointsTest : public testing::TestWithParam<TrackCase> {};

TEST_P(TrackPointsTest, OnePointPerMomentWithItsOwnTime)
{
    TelemetryTestFiles files;
    ZLVBlackBoxData data;
    readRecords(data, files, GetParam().records);

    const std::vector<ZLVTrackPoint> points = ZLVTrackPoints::pointsOf(data);
    ASSERT_EQ(points.size(), GetParam().points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Expected& expected = GetParam().points[i];
        EXPECT_NEAR(points[i].position.latitude, 37.5 + expected.latitudeMinutes / 60.0, 1e-6) << i;
        EXPECT_NEAR(points[i].position.longitude, 127.0, 1e-6) << i;
        ASSERT_EQ(points[i].time.has_value(), expected.second >= 0) << i;
        if (points[i].time) {
            EXPECT_EQ(points[i].time->wSecond, 10 + expected.second) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackPointsTest, testing::ValuesIn(kTracks),
                         [](const testing::TestParamInfo<TrackCase>& info) { return info.param.name; });

// The camera's records (a moment's GGA and RMC together, in either order, a second now and then
// without RMC) give the GPX they always gave, point for point; each speed is written as the
// receiver sent it, not as the double nearest the float it was read into.
TEST(TrackPoints, CameraRecordsGiveTheirGpxUnchanged)
{
    TelemetryTestFiles files;
    ZLVBlackBoxData data;
    readRecords(data, files,
                {gga(0) + rmc(0, "230324", "33.3"), rmc(1, "230324", "0.05") + gga(1), gga(2) + kGsa,
                 gga(3) + rmc(3, "230324", "100"), gga(4) + rmc(4, "230324", "")});
    std::ostringstream gpx;
    writeGpxTrack(ZLVTrackPoints::pointsOf(data), gpx);
    const std::string expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="zelvo" xmlns="http://www.topografix.com/GPX/1/1" xmlns:zelvo="urn:zelvo:gpx:1">
  <trk>
    <trkseg>
      <trkpt lat="37.500000000" lon="127.000000000"><time>2024-03-23T12:00:10.000Z</time><extensions><zelvo:speed_knots>33.3</zelvo:speed_knots></extensions></trkpt>
      <trkpt lat="37.516666667" lon="127.000000000"><time>2024-03-23T12:00:11.000Z</time><extensions><zelvo:speed_knots>0.05</zelvo:speed_knots></extensions></trkpt>
      <trkpt lat="37.550000000" lon="127.000000000"><time>2024-03-23T12:00:13.000Z</time><extensions><zelvo:speed_knots>100</zelvo:speed_knots></extensions></trkpt>
      <trkpt lat="37.566666667" lon="127.000000000"><time>2024-03-23T12:00:14.000Z</time><extensions><zelvo:speed_knots>0</zelvo:speed_knots></extensions></trkpt>
    </trkseg>
  </trk>
</gpx>
)";
    EXPECT_EQ(gpx.str(), expected);
}

TEST(TrackPoints, RealTimesOnly)
{
    const struct {
        _SYSTEMTIME time;
        bool real;
    } cases[] = {
        {{2024, 2, 0, 29, 12, 0, 0, 0}, true},
        {{2000, 2, 0, 29, 12, 0, 0, 0}, true},
        {{2024, 12, 0, 31, 23, 59, 59, 999}, true},
        {{2023, 2, 0, 29, 12, 0, 0, 0}, false},
        {{2100, 2, 0, 29, 12, 0, 0, 0}, false},
        {{2024, 2, 0, 31, 23, 59, 59, 999}, false},
        {{2024, 4, 0, 31, 0, 0, 0, 0}, false},
        {{2024, 0, 0, 1, 0, 0, 0, 0}, false},
        {{2024, 13, 0, 1, 0, 0, 0, 0}, false},
        {{2024, 1, 0, 0, 0, 0, 0, 0}, false},
        {{2024, 1, 0, 1, 24, 0, 0, 0}, false},
        {{2024, 1, 0, 1, 0, 60, 0, 0}, false},
        {{2024, 1, 0, 1, 0, 0, 60, 0}, false},
        {{2024, 1, 0, 1, 0, 0, 0, 1000}, false},
        {{0, 1, 0, 1, 0, 0, 0, 0}, false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZLVTrackPoints::isRealTime(c.time), c.real)
            << c.time.wYear << '-' << c.time.wMonth << '-' << c.time.wDay << ' ' << c.time.wHour << ':'
            << c.time.wMinute << ':' << c.time.wSecond << '.' << c.time.wMilliseconds;
}

TEST(TrackPoints, PositionsOnEarthOnly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        ZLVGeoPosition position;
        bool onEarth;
    } cases[] = {
        {{37.5, 127.0}, true},   {{-90.0, -180.0}, true}, {{90.0, 180.0}, true},
        {{90.0001, 127.0}, false}, {{37.5, -180.0001}, false}, {{37.5, 926.0}, false},
        {{nan, 127.0}, false},   {{37.5, infinity}, false}, {{0.0, 127.0}, false}, {{37.5, 0.0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZLVTrackPoints::isPosition(c.position), c.onEarth)
            << c.position.latitude << ", " << c.position.longitude;
}

} // namespace
