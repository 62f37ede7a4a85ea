/*
 * Checks how ZLVTelemetryCursor turns a playback position from 0 to 1 into a record and its fixes,
 * and how it turns stored values into degrees, speed and axis text. Records and fixes may differ
 * in number: the map fix follows the record index, while the status fix follows the position
 * scaled to the number of fixes. The tables hold the limits as well, such as empty data, positions
 * out of range and coordinates that give no place.
 */
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTelemetryCursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr std::optional<std::size_t> kNone = std::nullopt;

TEST(TelemetryCursor, PicksByScaledPosition)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The index is the position times the count, cut to a whole number: 0.3333 of 3 is 0.9999 and
    // picks 0, 0.3334 is 1.0002 and picks 1. A position outside the range, negative or NaN
    // included, picks the last entry, and a count of 0 picks none.
    const struct {
        double position;
        std::size_t count;
        std::optional<std::size_t> index;
    } cases[] = {
        {0.0, 100, 0}, {0.5, 100, 50}, {0.999, 100, 99}, {1.0, 100, 99}, {1.5, 100, 99},
        {-0.001, 100, 99}, {-1e300, 100, 99}, {nan, 100, 99}, {inf, 100, 99}, {0.3333, 3, 0},
        {0.3334, 3, 1}, {0.0, 1, 0}, {0.5, 0, kNone}, {0.0, 0, kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZLVTelemetryCursor::pickIndex(c.position, c.count), c.index) << c.position << " of " << c.count;
}

TEST(TelemetryCursor, RecordPositionsPickTheirOwnRecord)
{
    // A position is a rounded double, and scaling it back could land just below i and pick the
    // record before; the odd and large counts try this.
    for (std::size_t count : {1u, 3u, 7u, 180u, 3600u, 100003u}) {
        // The step keeps this to about 50 checks per count: 100003 records advance by 2001.
        for (std::size_t i = 0; i < count; i += 1 + count / 50)
            EXPECT_EQ(ZLVTelemetryCursor::pickIndex(ZLVTelemetryCursor::positionOfRecord(i, count), count), i);
        // The steps can miss the last record, so it is checked by itself.
        EXPECT_EQ(ZLVTelemetryCursor::pickIndex(ZLVTelemetryCursor::positionOfRecord(count - 1, count), count),
                  count - 1);
    }
}

// Default elements are enough, since the index lookups below depend on the sizes. Both record
// lists get the same length, so gsensorIndex and recordIndex have to agree.
ZLVBlackBoxData dataWith(std::size_t records, std::size_t fixes)
{
    ZLVBlackBoxData data;
    data.setM_GSensors(std::vector<ZLVGSensor>(records));
    data.setM_vGpsData(std::vector<ZLVAviGpsData>(records));
    data.setM_NMEAs(std::vector<ZLVGpsData>(fixes));
    return data;
}

TEST(TelemetryCursor, PicksRecordAndFixesLikeTheReadout)
{
    // With 3 records and 6 fixes at 0.5, the record is 1.5 cut to 1, the map fix has the same
    // index, and the status fix is 0.5 * 6 = 3. With 4 records and 2 fixes at 0.9, record 3 has no
    // fix of its own and takes the last, 1. Without records there is no map fix, yet a status fix
    // is still found.
    const struct {
        const char* name;
        std::size_t records, fixes;
        double position;
        std::optional<std::size_t> record, mapFix, statusFix;
    } cases[] = {
        {"one_fix_per_record", 100, 100, 0.5, 50, 50, 50},
        {"two_fixes_per_record", 3, 6, 0.5, 1, 1, 3},
        {"fewer_fixes_take_the_last", 4, 2, 0.9, 3, 1, 1},
        {"fewer_fixes_within_range", 4, 2, 0.3, 1, 1, 0},
        {"no_fixes", 5, 0, 0.5, 2, kNone, kNone},
        {"no_records", 0, 0, 0.5, kNone, kNone, kNone},
        {"fixes_without_records", 0, 4, 0.5, kNone, kNone, 2},
        {"end_of_recording", 10, 10, 1.0, 9, 9, 9},
    };
    for (const auto& c : cases) {
        const ZLVBlackBoxData data = dataWith(c.records, c.fixes);
        const ZLVTelemetryCursor cursor(data);
        EXPECT_EQ(cursor.gsensorIndex(c.position), c.record) << c.name;
        EXPECT_EQ(cursor.recordIndex(c.position), c.record) << c.name;
        EXPECT_EQ(cursor.mapFixIndex(c.position), c.mapFix) << c.name;
        EXPECT_EQ(cursor.statusFixIndex(c.position), c.statusFix) << c.name;
    }
}

// Only N and S (E and W) say which side of the earth a coordinate is on: any other letter (a
// lower-case one, a flipped bit) gives no position rather than the southern or western one.
TEST(TelemetryCursor, SignedDegreesFollowTheHemisphereLettersOrGiveNoPosition)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    // Coordinates are degrees times 100 plus minutes: 3730.5 is 37 degrees 30.5 minutes, and 9130
    // is 91.5 degrees, over the limit of 90. The flipped bits turn N into n and W into V.
    const struct {
        double latitude;
        char ns;
        double longitude;
        char ew;
        double lat, lon; // NaN: no position
    } cases[] = {
        {3730.5, 'S', 12700.0, 'E', -37.508333333333333, 127.0},
        {3730.5, 'N', 12700.0, 'W', 37.508333333333333, -127.0},
        {-3730.5, 'N', -12700.0, 'E', 37.508333333333333, 127.0}, // the letters decide, not the stored sign
        {4807.038, 'n', 1131.0, 'E', none, none},
        {4807.038, 'N', 1131.0, 'e', none, none},
        {4807.038, 'X', 1131.0, '\0', none, none},
        {4807.038, 'N' ^ 0x20, 1131.0, 'W' ^ 0x01, none, none},
        {0, 'N', 0, 'E', none, none},       // a receiver's zeros without a fix
        {9130.0, 'N', 1131.0, 'E', none, none}, // beyond the pole
    };
    for (const auto& c : cases) {
        ZLVGpsData fix;
        fix.setLatitude(c.latitude);
        fix.setNS(c.ns);
        fix.setLongitude(c.longitude);
        fix.setEW(c.ew);
        const std::optional<ZLVGeoPosition> degrees = ZLVTelemetryCursor::signedDegrees(fix);
        // NaN does not equal even itself, so the marker needs isnan. Testing lat is enough, as the
        // rows set both values to none together.
        if (std::isnan(c.lat)) {
            EXPECT_EQ(degrees.has_value(), false) << c.latitude << c.ns << ' ' << c.longitude << c.ew;
            continue;
        }
        ASSERT_TRUE(degrees.has_value()) << c.latitude << c.ns << ' ' << c.longitude << c.ew;
        EXPECT_NEAR(degrees->latitude, c.lat, 1e-9) << c.latitude << c.ns;
        EXPECT_NEAR(degrees->longitude, c.lon, 1e-9) << c.longitude << c.ew;
    }
}

// A cleared fix, or one that only half of a position reached, has none: its zeros and letters
// are the cleared values, not a place in the Gulf of Guinea.
TEST(TelemetryCursor, AFixHasAPositionOnlyOnceBothCoordinatesAreGiven)
{
    ZLVGpsData fix;
    EXPECT_FALSE(ZLVTelemetryCursor::signedDegrees(fix));
    fix.setLatitude(3730.5);
    EXPECT_FALSE(ZLVTelemetryCursor::signedDegrees(fix));
    fix.setLongitude(12700.0);
    // No letter has been set: the cleared ones already name a hemisphere, so above it was the
    // missing coordinate that withheld the position.
    EXPECT_TRUE(ZLVTelemetryCursor::signedDegrees(fix));
    fix.clear();
    EXPECT_FALSE(ZLVTelemetryCursor::signedDegrees(fix));
}

TEST(TelemetryCursor, SpeedFollowsTheUnitCharacter)
{
    // Speeds are cut toward zero, not rounded: 10 knots are 18.52 km/h and show 18, -10 show -18.
    // Values beyond int stop at 2147483647. Of the characters tried, only '9' selects Km/h.
    const struct {
        double knots;
        char unit;
        const char* text;
    } cases[] = {
        {10, '9', "18 Km/h"}, {10, '1', "11 Mi/h"}, {10, '\0', "11 Mi/h"}, {0.5, '9', "0 Km/h"},
        {-10, '9', "-18 Km/h"}, {1e30, '9', "2147483647 Km/h"}, {0, '0', "0 Mi/h"},
    };
    for (const auto& c : cases) {
        ZLVGpsData fix;
        fix.setSpeedOverGround(c.knots);
        EXPECT_EQ(ZLVTelemetryCursor::speed(fix, ZLVTelemetryCursor::speedUnitFor(c.unit)).text(), c.text);
    }
}

TEST(TelemetryCursor, AxisTextShowsPlusOnlyAboveZero)
{
    // The plus depends on the value before rounding: 0.004 shows as +0.00, while an exact 0 has no
    // sign.
    const struct {
        char axis;
        float value;
        const char* text;
    } cases[] = {
        {'X', 0.004f, "X=+0.00"}, {'X', -0.004f, "X=-0.00"}, {'X', 0.0f, "X=0.00"},
        {'Y', -0.25f, "Y=-0.25"}, {'Z', 1.5f, "Z=+1.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZLVTelemetryCursor::axisText(c.axis, c.value), c.text);
}

} // namespace
