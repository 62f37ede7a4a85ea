// A trip's route, distance and markers read from its recordings' telemetry, where recordings
// overlap as an event recording overlaps the drive's own.
#include "Mp4BoxBuilder.h"

#include "library/ZLVEventMarkerFinder.h"
#include "library/ZLVGeoMetres.h"
#include "library/ZLVTripGrouper.h"
#include "library/ZLVTripRoute.h"

#include "settings/ZLVSettingFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace Mp4BoxBuilder;

// One record a second heading north along 127 degrees east from 1 degree north, `step` minutes
// of latitude (18.5 m) at a time: record i is at minute first + i.
std::vector<TelemetryRecord> northbound(int first, int count, int bumpAt = -1)
{
    std::vector<TelemetryRecord> records;
    for (int i = 0; i < count; ++i) {
        char gga[128];
        std::snprintf(gga, sizeof gga, "$GPGGA,000000.000,0100.%04d,N,12700.0000,E,1,08,0.9,10.0,M,0.0,M,,*00\r\n",
                      (first + i) * 100);
        TelemetryRecord record;
        record.z = 256; // 1 g of gravity
        record.x = i == bumpAt ? 256 : 0;
        record.gps = gga;
        records.push_back(record);
    }
    return records;
}

class ZLVTripRouteTest : public ::testing::Test {
protected:
    QTemporaryDir card;

    ZLVTripMoment moment(const char* name, const Bytes& bytes)
    {
        const std::string path = card.filePath(name).toStdString();
        EXPECT_TRUE(writeFile(path, bytes));
        // The built files carry no movie length: one record a second.
        const std::vector<ZLVTripMoment> moments =
            ZLVTripGrouper::momentsOf({ZLVMedia::mediaWithPath(path)}, ZLVTripGrouper::lengthOfFile);
        EXPECT_EQ(moments.size(), 1u);
        return moments.front();
    }

    // A drive of five seconds, an event recording from its third second to two seconds past its
    // end, and a recording whose telemetry cannot be read.
    ZLVTrip overlappingTrip()
    {
        ZLVTrip trip;
        trip.moments = {moment("alwa_20240307_150000_F.mp4", telemetryFile(northbound(0, 5))),
                        moment("evnt_20240307_150002_F.mp4", telemetryFile(northbound(2, 5, 1))),
                        moment("alwa_20240307_150007_F.mp4", Bytes(64, 0))};
        return trip;
    }
};

TEST_F(ZLVTripRouteTest, SharedStretchesAreDrivenOnce)
{
    const std::vector<ZLVRoutePoint> route = ZLVTripRoute::routeOf(overlappingTrip());
    std::vector<std::pair<std::size_t, double>> where;
    for (const ZLVRoutePoint& point : route)
        where.emplace_back(point.moment, point.seconds);
    EXPECT_EQ(where, (std::vector<std::pair<std::size_t, double>>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 3}, {1, 4}}));
    const double oneMinute = ZLVGeoMetres::distance({1.0, 127.0}, {1.0 + 1.0 / 6000, 127.0});
    EXPECT_NEAR(ZLVTripRoute::lengthMetres(route), 6 * oneMinute, 0.5);
    EXPECT_EQ(ZLVTripRoute::pointNear(route, 1, 3.4), std::optional<std::size_t>(5));
    EXPECT_EQ(ZLVTripRoute::pointNear(route, 2, 0), std::nullopt) << "a moment without telemetry has no point";
}

// One sentence with a lower-case hemisphere letter and one with a flipped digit (4 degrees north
// in a second): neither moves the route, so the trip is as long as the drive.
TEST_F(ZLVTripRouteTest, ADamagedSentenceDoesNotCarryTheTripAway)
{
    std::vector<TelemetryRecord> records = northbound(0, 10);
    records[3].gps = "$GPGGA,000000.000,0100.0300,n,12700.0000,E,1,08,0.9,10.0,M,0.0,M,,*00\r\n";
    records[6].gps = "$GPGGA,000000.000,0500.0600,N,12700.0000,E,1,08,0.9,10.0,M,0.0,M,,*00\r\n";
    ZLVTrip trip;
    trip.moments = {moment("alwa_20240307_150000_F.mp4", telemetryFile(records))};
    const std::vector<ZLVRoutePoint> route = ZLVTripRoute::routeOf(trip);
    std::vector<double> seconds;
    for (const ZLVRoutePoint& point : route)
        seconds.push_back(point.seconds);
    EXPECT_EQ(seconds, (std::vector<double>{0, 1, 2, 4, 5, 7, 8, 9}));
    const double oneMinute = ZLVGeoMetres::distance({1.0, 127.0}, {1.0 + 1.0 / 6000, 127.0});
    EXPECT_NEAR(ZLVTripRoute::distanceMetres(trip), 9 * oneMinute, 0.5);
}

TEST_F(ZLVTripRouteTest, MarkersOfATripComeFromEachRecordingsTelemetry)
{
    _FILEDATA record;
    fillDefaultFileData(record);
    const ZLVTrip trip = overlappingTrip();
    const std::vector<ZLVEventMarker> markers =
        ZLVEventMarkerFinder::markersOfTrip(trip, ZLVImpactThresholds::ofRecord(record));
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].kind, ZLVEventMarkerKind::EventRecording);
    EXPECT_EQ(markers[0].moment, 1u);
    EXPECT_DOUBLE_EQ(markers[0].seconds, 1.0);
    EXPECT_DOUBLE_EQ(markers[0].magnitude, 1.0);
    EXPECT_EQ(markers[0].recording, trip.moments[1].front);
}

} // namespace
