// Route simplification in metres: what must always be kept, and that every dropped point lies
// within the tolerance of the line that is drawn instead.
#include "library/ZLVGeoMetres.h"
#include "library/ZLVRouteSimplifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Built from the radius that ZLVGeoMetres exposes, so metres turned into degrees here agree with
// distances measured there. One degree comes to about 111195 m, the figure the distance table
// below expects.
constexpr double kMetresPerDegreeLatitude = ZLVGeoMetres::kEarthRadius * M_PI / 180.0;

// A point `north` and `east` metres from a place in Seoul.
ZLVGeoPosition offset(double north, double east)
{
    const ZLVGeoPosition origin{37.5665, 126.978};
    // Degrees of longitude shrink with the cosine of the latitude: here it is about 0.79, so 100 m
    // east takes more degrees than 100 m north. The cosine is that of the origin, not of the
    // shifted point, which keeps the mapping linear: points on a line in metres stay on a line in
    // degrees.
    return {origin.latitude + north / kMetresPerDegreeLatitude,
            origin.longitude + east / (kMetresPerDegreeLatitude * std::cos(origin.latitude * M_PI / 180.0))};
}

// Steps of 10 m north and 5 m east, about 11.2 m apart and on one line, so that nothing between
// the ends is needed to draw the road.
std::vector<ZLVGeoPosition> straightRoad(std::size_t points)
{
    std::vector<ZLVGeoPosition> route;
    for (std::size_t i = 0; i < points; ++i)
        route.push_back(offset(10.0 * static_cast<double>(i), 5.0 * static_cast<double>(i)));
    return route;
}

// Ten hours of fixes once a second of a car wandering through a town.
std::vector<ZLVGeoPosition> wanderingDrive(std::size_t points)
{
    // The fixed seed gives the same drive on each run with one standard library, so a failure can
    // be repeated.
    std::mt19937 random(7);
    std::normal_distribution<double> turn(0.0, 0.2);
    std::vector<ZLVGeoPosition> route;
    double north = 0, east = 0, heading = 0;
    for (std::size_t i = 0; i < points; ++i) {
        // The turns add up, by about 11 degrees a second (0.2 radians) as one standard deviation.
        // With 12 m a step that makes long curves rather than jitter around a line.
        heading += turn(random);
        north += 12.0 * std::cos(heading);
        east += 12.0 * std::sin(heading);
        route.push_back(offset(north, east));
    }
    return route;
}

// Needs ascending indices, because it is a binary search.
bool contains(const std::vector<std::size_t>& indices, std::size_t index)
{
    return std::binary_search(indices.begin(), indices.end(), index);
}

TEST(ZLVRouteSimplifier, KeepsEndsAndMarkersOfEveryRoute)
{
    // With a tolerance of 5 m, the corner lies about 71 m from the diagonal between the ends and
    // stays, while the points halfway along each leg drop out. The 4 m detour is inside the
    // tolerance. The return to the start has equal ends, so its far point must be measured from a
    // point, 200 m away. Markers come unsorted, repeated or past the end, and the result is still
    // ascending without duplicates.
    const struct {
        const char* what;
        std::vector<ZLVGeoPosition> route;
        std::vector<std::size_t> mustKeep;
        std::vector<std::size_t> kept;
    } kCases[] = {
        {"empty", {}, {3}, {}},
        {"one point", {offset(0, 0)}, {}, {0}},
        {"two points", straightRoad(2), {}, {0, 1}},
        {"a straight road keeps its ends", straightRoad(500), {}, {0, 499}},
        {"markers on a straight road are kept", straightRoad(500), {250, 17, 17}, {0, 17, 250, 499}},
        {"markers outside the route are ignored", straightRoad(10), {10, 999}, {0, 9}},
        {"a corner is kept", {offset(0, 0), offset(50, 0), offset(100, 0), offset(100, 50), offset(100, 100)}, {},
         {0, 2, 4}},
        {"a detour within the tolerance is dropped",
         {offset(0, 0), offset(50, 4), offset(100, 0)}, {}, {0, 2}},
        {"a return to the start keeps the far end",
         {offset(0, 0), offset(100, 0), offset(200, 0), offset(100, 0), offset(0, 0)}, {}, {0, 2, 4}},
    };
    for (const auto& item : kCases)
        EXPECT_EQ(ZLVRouteSimplifier::keptIndices(item.route, 5.0, item.mustKeep), item.kept) << item.what;
}

// Every dropped point must lie within the tolerance of the drawn segment that replaces it, and a
// long drive (36,000 fixes) must thin out a lot without overflowing anything.
TEST(ZLVRouteSimplifier, DroppedPointsLieWithinTheToleranceOfTheDrawnLine)
{
    const std::vector<ZLVGeoPosition> route = wanderingDrive(36000);
    const std::vector<std::size_t> markers{1234, 20000, 35998};
    for (const double tolerance : {2.0, 10.0, 50.0}) {
        const std::vector<std::size_t> kept = ZLVRouteSimplifier::keptIndices(route, tolerance, markers);
        // Stops here on an empty result, for which front() and back() below would be undefined.
        ASSERT_GE(kept.size(), 2u);
        EXPECT_EQ(kept.front(), 0u);
        EXPECT_EQ(kept.back(), route.size() - 1);
        EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
        for (const std::size_t marker : markers)
            EXPECT_TRUE(contains(kept, marker)) << "marker " << marker << " at " << tolerance << " m";
        EXPECT_LT(kept.size(), route.size() / 2) << tolerance << " m";
        for (std::size_t k = 1; k < kept.size(); ++k) {
            // Neighbouring kept indices are the ends of one drawn segment, and the indices between
            // them are the dropped points. After kept 4 and 7 the loop checks 5 and 6; after 4 and
            // 5 it checks nothing.
            for (std::size_t i = kept[k - 1] + 1; i < kept[k]; ++i) {
                const double off = ZLVGeoMetres::distanceFromSegment(route[i], route[kept[k - 1]], route[kept[k]]);
                ASSERT_LE(off, tolerance) << "point " << i << " dropped at " << tolerance << " m";
            }
        }
    }
}

// With no tolerance every point of a curve is needed: all 36,000 sections are split down to
// single steps, the most work the walk can be given.
TEST(ZLVRouteSimplifier, KeepsEveryPointOfACurveWhenNothingMayBeDropped)
{
    std::vector<ZLVGeoPosition> route;
    for (std::size_t i = 0; i < 36000; ++i) {
        // A spiral of nearly six turns whose radius grows by half a metre a point, so that it
        // keeps bending and no run of points is straight.
        const double angle = 0.001 * static_cast<double>(i);
        const double radius = 1.0 + 0.5 * static_cast<double>(i);
        route.push_back(offset(radius * std::cos(angle), radius * std::sin(angle)));
    }
    const std::vector<std::size_t> kept = ZLVRouteSimplifier::keptIndices(route, 0.0);
    EXPECT_EQ(kept.size(), route.size());
}

TEST(ZLVGeoMetres, DistancesOnTheGround)
{
    // The expected values follow from 111195 m a degree: at 60 degrees north the cosine is one
    // half, and across the antimeridian the gap is 0.2 degrees, so 22239 m.
    const struct {
        const char* what;
        ZLVGeoPosition a, b;
        double metres;
        double within;
    } kCases[] = {
        {"one degree of latitude", {37, 127}, {38, 127}, 111195, 10},
        {"one degree of longitude at the equator", {0, 10}, {0, 11}, 111195, 10},
        {"one degree of longitude at 60 degrees north is half as long", {60, 10}, {60, 11}, 55597, 100},
        {"across the antimeridian the short way", {0, 179.9}, {0, -179.9}, 22239, 10},
        {"the same place", {37.5, 127.0}, {37.5, 127.0}, 0, 1e-9},
        {"Seoul to Busan", {37.5665, 126.978}, {35.1796, 129.0756}, 325000, 2000},
    };
    for (const auto& item : kCases)
        EXPECT_NEAR(ZLVGeoMetres::distance(item.a, item.b), item.metres, item.within) << item.what;
    // The nearest spot on the segment is 40 m east, between its ends, so only the 30 m north
    // count.
    EXPECT_NEAR(ZLVGeoMetres::distanceFromSegment(offset(30, 40), offset(0, 0), offset(0, 100)), 30, 0.01);
    EXPECT_NEAR(ZLVGeoMetres::distanceFromSegment(offset(0, -30), offset(0, 0), offset(0, 100)), 30, 0.01)
        << "beyond an end the distance is to that end";
    // With both ends equal there is no direction to project on, and the distance is that to the
    // point: 30 m and 40 m at right angles give 50 m.
    EXPECT_NEAR(ZLVGeoMetres::distanceFromSegment(offset(30, 40), offset(0, 0), offset(0, 0)), 50, 0.01)
        << "a segment of no length is its point";
}

} // namespace
