// The search by place: the exact distance from a route against sampling it, and the spatial
// index's answer against a brute-force scan of every route, around the world, across the
// antimeridian and near the poles.
#include "archive/LibraryIndex.h"
#include "archive/RouteGeometry.h"

#include "library/ZLVGeoMetres.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <random>

namespace {

// Radians in one degree: multiplying turns degrees into radians, and dividing turns them back.
constexpr double kDegrees = M_PI / 180.0;

// The place `metres` from `from` along the initial `bearing` (degrees clockwise from north).
ZLVGeoPosition destination(const ZLVGeoPosition& from, double bearing, double metres)
{
    // The distance walked becomes the angle it spans at the Earth's centre, the form the spherical
    // formulas below need.
    const double angle = metres / ZLVGeoMetres::kEarthRadius;
    const double latitude = from.latitude * kDegrees;
    const double longitude = from.longitude * kDegrees;
    // asin yields only -90 to 90 degrees, so a step that passes over a pole comes down on the far
    // side with a valid latitude, and the longitude below takes up the half turn.
    const double toLatitude
        = std::asin(std::sin(latitude) * std::cos(angle) + std::cos(latitude) * std::sin(angle) * std::cos(bearing * kDegrees));
    // atan2 keeps the quadrant, but the sum can pass 180 degrees. Going east by 0.002 from 179.999
    // gives 180.001, which has to be wrapped to -179.999.
    const double toLongitude = longitude
        + std::atan2(std::sin(bearing * kDegrees) * std::sin(angle) * std::cos(latitude),
                     std::cos(angle) - std::sin(latitude) * std::sin(toLatitude));
    return {toLatitude / kDegrees, RouteGeometry::wrappedLongitude(toLongitude / kDegrees)};
}

// The nearest of 2,001 points along the arc, measured with the haversine of the trip code.
double sampledDistance(const ZLVGeoPosition& point, const ZLVGeoPosition& a, const ZLVGeoPosition& b)
{
    const double length = ZLVGeoMetres::distance(a, b);
    // The initial bearing from a to b.
    const double dLongitude = (b.longitude - a.longitude) * kDegrees;
    // Only the sine and cosine of the longitude difference are used, so 179.999 to -179.999, a
    // difference of -359.998, counts as the short way of +0.002. When a and b coincide the length
    // is zero, so the bearing has no effect.
    const double bearing = std::atan2(std::sin(dLongitude) * std::cos(b.latitude * kDegrees),
                                      std::cos(a.latitude * kDegrees) * std::sin(b.latitude * kDegrees)
                                          - std::sin(a.latitude * kDegrees) * std::cos(b.latitude * kDegrees) * std::cos(dLongitude))
        / kDegrees;
    // Starting from b itself counts the end of the arc exactly, even if rounding puts the last
    // computed sample slightly beside it.
    double nearest = ZLVGeoMetres::distance(point, b);
    for (int step = 0; step <= 2000; ++step)
        nearest = std::min(nearest, ZLVGeoMetres::distance(point, destination(a, bearing, length * step / 2000)));
    return nearest;
}

TEST(RouteGeometry, NearestOnSegmentMatchesSamplingEverywhere)
{
    // The longest segment here is about 350 m, so 2,000 steps put the samples under 0.2 m apart.
    // The name only labels a failure.
    const struct {
        const char* name;
        ZLVGeoPosition point, a, b;
    } cases[] = {
        {"beside a street in Seoul", {37.5660, 126.9780}, {37.5650, 126.9770}, {37.5670, 126.9800}},
        {"past the end", {37.5700, 126.9900}, {37.5650, 126.9770}, {37.5670, 126.9800}},
        {"across the antimeridian", {10.0005, 179.9999}, {10.0, 179.999}, {10.0, -179.999}},
        {"across the antimeridian, seen from the west", {9.9995, -180.0}, {10.0, 179.999}, {10.0, -179.999}},
        {"over the north pole", {90.0, 0.0}, {89.999, 0.0}, {89.999, 180.0}},
        {"round the north pole", {89.9995, 45.0}, {89.999, 0.0}, {89.999, 90.0}},
        {"near the south pole", {-89.998, -120.0}, {-89.999, 170.0}, {-89.999, -100.0}},
        {"a segment of one point", {37.0, 127.001}, {37.0, 127.0}, {37.0, 127.0}},
        {"far off", {-33.86, 151.21}, {37.5650, 126.9770}, {37.5670, 126.9800}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const double exact = RouteGeometry::nearestOnSegment(example.point, example.a, example.b).metres;
        // The tolerance is 0.5 m until the distance passes 500 km. The far case is some 8,300 km
        // away, where the relative term allows about 8 m.
        const double sampled = sampledDistance(example.point, example.a, example.b);
        // The sampling steps are at most a few tenths of a metre here; far off, haversine rounding.
        EXPECT_NEAR(exact, sampled, std::max(0.5, sampled * 1e-6));
        // Samples lie on the arc, so none can be nearer than its true nearest point. The exact
        // distance may exceed the sampled one only by rounding, hence the tighter one-sided check.
        EXPECT_LE(exact, sampled + 1e-3);
    }
}

struct TestRoute {
    std::vector<LibraryRoutePoint> points;
};

// A drive of `fixes` seconds from `start`, its heading turning slowly.
std::vector<LibraryRoutePoint> drive(ZLVGeoPosition start, double bearing, double turnPerSecond, int fixes,
                                     double metresPerSecond)
{
    std::vector<LibraryRoutePoint> points;
    for (int second = 0; second < fixes; ++second) {
        // The fix is stored before the move, so the first is at the start with second 0. 200 fixes
        // at 15 m/s end at second 199, after 2,985 m.
        points.push_back({start, double(second)});
        // The bearing is taken from north at each new position and not carried along the arc. A
        // drive with bearing 0 that steps over the north pole therefore heads back towards it on
        // the next step.
        start = destination(start, bearing, metresPerSecond);
        bearing += turnPerSecond;
    }
    return points;
}

struct BruteResult {
    double metres;
    // Time into the route at the nearest point, interpolated between fixes.
    double seconds;
};

// Measures every segment of every route with no preselection, so no route can be passed over.
// Results are keyed by recording id to be compared with the index's.
std::map<std::int64_t, BruteResult> bruteForce(const std::map<std::int64_t, std::vector<LibraryRoutePoint>>& routes,
                                               const ZLVGeoPosition& centre, double within)
{
    std::map<std::int64_t, BruteResult> found;
    for (const auto& [id, route] : routes) {
        // Stays empty for a route without fixes, which is then never reported.
        std::optional<BruteResult> best;
        // A single fix forms no segment and the loop below would skip it, so it is measured as a
        // point.
        if (route.size() == 1)
            best = BruteResult{RouteGeometry::distance(centre, route[0].position), route[0].seconds};
        for (std::size_t i = 1; i < route.size(); ++i) {
            const RouteGeometry::Nearest nearest = RouteGeometry::nearestOnSegment(centre, route[i - 1].position, route[i].position);
            // The strict comparison keeps the earliest of equally near segments. The time follows
            // the fraction along the segment: between seconds 12 and 13, a fraction of 0.25 gives
            // 12.25.
            if (!best || nearest.metres < best->metres)
                best = BruteResult{nearest.metres, route[i - 1].seconds + nearest.along * (route[i].seconds - route[i - 1].seconds)};
        }
        if (best && best->metres <= within)
            found[id] = *best;
    }
    return found;
}

TEST(RouteGeometry, PlaceSearchFindsWhatABruteForceScanFinds)
{
    // Declared before the index, so the folder is removed only after the index object is
    // destroyed.
    QTemporaryDir folder;
    LibraryIndex index(folder.filePath("index.sqlite").toStdString());
    index.migrate();

    // Drives in a city, across the antimeridian both ways, circling both poles, over a pole, and
    // one fix alone.
    const std::vector<std::vector<LibraryRoutePoint>> drives = {
        drive({37.5665, 126.9780}, 80, 0.5, 200, 15),
        drive({37.5600, 126.9700}, 10, -0.2, 150, 25),
        drive({-16.8, 179.990}, 90, 0.1, 120, 20),
        drive({-16.805, -179.985}, 275, -0.1, 120, 20),
        drive({65.9, 179.999}, 45, 0.0, 60, 30),
        drive({89.995, 0.0}, 90, 1.5, 240, 5),
        drive({89.99, 30.0}, 0, 0.0, 100, 25),
        drive({-89.996, 170.0}, 270, 1.0, 240, 5),
        {{{-89.9999, -10.0}, 0}},
    };
    std::map<std::int64_t, std::vector<LibraryRoutePoint>> routes;
    index.begin();
    for (std::size_t i = 0; i < drives.size(); ++i) {
        LibraryRecording recording;
        recording.path = "r" + std::to_string(i) + ".mp4";
        recording.sha256 = std::to_string(i);
        // Starts are 600 s apart and the longest drive lasts 239 s, so no two recordings overlap.
        recording.start = 1700000000 + std::int64_t(i) * 600;
        // The id given by the index becomes the key, so both answers can be matched recording by
        // recording.
        routes[index.addPending(recording, drives[i])] = drives[i];
    }
    index.commit();
    // The brute-force scan has no notion of a pending recording, so none is left pending before
    // the searches.
    for (const auto& entry : routes)
        index.markComplete(entry.first);

    // Longitude means nothing at the poles, and 180 and -180 name the same meridian, so these
    // places test both spellings and both ends.
    std::vector<ZLVGeoPosition> places = {{90, 0}, {-90, 0}, {0, 180}, {-16.8, -180}, {-16.8, 180}, {89.999, -179.9}};
    // The fixed seed makes a failing place come up again on the next run.
    std::mt19937 random(7);
    for (const auto& route : drives) {
        for (std::size_t i = 0; i < route.size(); i += 37) {
            // 99 and 101 m fall either side of the 100 m radius used below. They are measured from
            // a fix, so the route itself may pass nearer.
            for (const double offset : {0.0, 60.0, 99.0, 101.0, 400.0, 3000.0})
                places.push_back(destination(route[i].position, std::uniform_real_distribution<double>(0, 360)(random), offset));
        }
    }
    for (const ZLVGeoPosition& place : places) {
        // 39 sampled fixes with six offsets, plus the six fixed places, make 240 places, so four
        // radii give 960 searches.
        for (const double within : {10.0, 100.0, 1000.0, 25000.0}) {
            SCOPED_TRACE(std::to_string(place.latitude) + "," + std::to_string(place.longitude) + " within "
                         + std::to_string(within));
            LibrarySearch search;
            search.near = place;
            search.withinMetres = within;
            std::map<std::int64_t, BruteResult> indexed;
            // The index reports an absolute time; taking off the recording's start gives seconds
            // into the route, as the scan does.
            for (const LibrarySearchResult& result : index.search(search))
                indexed[result.recording.id] = {*result.distanceMetres, result.at - double(*result.recording.start)};
            const std::map<std::int64_t, BruteResult> expected = bruteForce(routes, place, within);
            // Equal counts, with every expected id found below, mean that the two sets are the
            // same.
            ASSERT_EQ(indexed.size(), expected.size());
            for (const auto& [id, result] : expected) {
                // Has to stop the test before the lookups below, since operator[] would insert a
                // zero result for a missing id.
                ASSERT_TRUE(indexed.count(id)) << "recording " << id;
                EXPECT_NEAR(indexed[id].metres, result.metres, 1e-6);
                EXPECT_NEAR(indexed[id].seconds, result.seconds, 1e-6);
            }
        }
    }
    // Equal answers alone don't show how they were reached, so the query plan must also name
    // SQLite's virtual table access.
    EXPECT_NE(index.placeQueryPlan().find("VIRTUAL TABLE INDEX"), std::string::npos) << index.placeQueryPlan();
}

} // namespace
