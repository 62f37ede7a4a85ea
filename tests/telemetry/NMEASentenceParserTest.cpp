/*
 * Feeds NMEA sentences to ZLVNMEASentenceParser and checks which fields of its current fix change
 * and, just as much, which do not. Each table row holds the sentences for one new parser, whether
 * the last is accepted, and the changes expected on a cleared fix; the two fixes are then compared
 * field by field. Order within a row matters, because the parser carries flags, counts and an
 * unfinished GSA pair from one sentence to the next. Separate tests cover clearing, copying a fix
 * and reading numbers from text.
 */
#include "telemetry/NMEANumber.h"
#include "telemetry/ZLVNMEASentenceParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A field added to ZLVGpsData needs its own line here, or the table rows cannot notice the parser
// changing it.
void expectSameFix(const ZLVGpsData& actual, const ZLVGpsData& expected)
{
    EXPECT_EQ(actual.Now().wYear, expected.Now().wYear);
    EXPECT_EQ(actual.Now().wMonth, expected.Now().wMonth);
    EXPECT_EQ(actual.Now().wDayOfWeek, expected.Now().wDayOfWeek);
    EXPECT_EQ(actual.Now().wDay, expected.Now().wDay);
    // The hour is an unsigned 16-bit value, so one read as -1 compares as 65535, which the
    // signed-time row expects.
    EXPECT_EQ(actual.Now().wHour, expected.Now().wHour);
    EXPECT_EQ(actual.Now().wMinute, expected.Now().wMinute);
    EXPECT_EQ(actual.Now().wSecond, expected.Now().wSecond);
    EXPECT_EQ(actual.Now().wMilliseconds, expected.Now().wMilliseconds);
    EXPECT_EQ(actual.SatelliteUsedCount(), expected.SatelliteUsedCount());
    // Every slot is compared, so a satellite number left over from an earlier GSA fails as well as
    // a missing one.
    for (int k = 0; k < ZLVGpsData::kChannelCount; ++k)
        EXPECT_EQ(actual.SatelliteUsedAtIndex(k), expected.SatelliteUsedAtIndex(k)) << "slot " << k;
    EXPECT_EQ(actual.HDOP(), expected.HDOP());
    EXPECT_EQ(actual.Latitude(), expected.Latitude());
    EXPECT_EQ(actual.NS(), expected.NS());
    EXPECT_EQ(actual.Longitude(), expected.Longitude());
    EXPECT_EQ(actual.EW(), expected.EW());
    EXPECT_EQ(actual.LatitudeGiven(), expected.LatitudeGiven());
    EXPECT_EQ(actual.LongitudeGiven(), expected.LongitudeGiven());
    EXPECT_EQ(actual.SpeedOverGround(), expected.SpeedOverGround());
    EXPECT_EQ(actual.CourseOverGround(), expected.CourseOverGround());
    EXPECT_EQ(actual.Enable_GNGNS(), expected.Enable_GNGNS());
    EXPECT_EQ(actual.Enable_GNGSA(), expected.Enable_GNGSA());
    EXPECT_EQ(actual.Cnt_GNGSA(), expected.Cnt_GNGSA());
    EXPECT_EQ(actual.SatelliteUsedCount_GPS(), expected.SatelliteUsedCount_GPS());
    EXPECT_EQ(actual.SatelliteUsedCount_GLONASS(), expected.SatelliteUsedCount_GLONASS());
}

// Fractional fields are rounded to 32-bit floats before they are stored.
double f32(double value)
{
    // 4807.038 has no exact float, so the plain double would differ from the stored value in an
    // exact comparison. 1131, 3730.5 and 12700 fit a float exactly and need no call.
    return static_cast<float>(value);
}

const char kGga[] = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

// Leaves the satellite count to the caller: $GPGGA and $GNGGA give the same position, but only the
// first sets the count.
void ggaPosition(ZLVGpsData& fix)
{
    fix.setLatitude(f32(4807.038));
    fix.setNS('N');
    fix.setLongitude(1131);
    fix.setEW('E');
    fix.setHDOP(f32(0.9));
}

struct SentenceCase {
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> sentences; // fed in order to a cleared parser
    // Results of earlier sentences in the row are not checked.
    bool lastAccepted;
    // An empty function means the fix has to stay as cleared.
    std::function<void(ZLVGpsData&)> expectedChanges; // applied to a cleared fix
};

// The rejected rows lack a single asterisk, valid UTF-8 or an identifier the parser takes. The
// digits after the asterisk do not decide it: many accepted rows end in *00 whatever their text.
const SentenceCase kCases[] = {
    {"gga_fills_position_satellites_and_hdop", {kGga}, true,
     [](ZLVGpsData& fix) { ggaPosition(fix); fix.setSatelliteUsedCount(8); }},
    {"gngga_leaves_satellite_count", {"$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*59"}, true,
     ggaPosition},
    {"gga_without_fix_gives_no_coordinates", {"$GPGGA,123520,,,,,0,00,,,M,,M,,*66"}, true, nullptr},
    {"gga_without_fix_keeps_earlier_position", {kGga, "$GPGGA,123520,,,,,0,00,,,M,,M,,*66"}, true,
     [](ZLVGpsData& fix) { ggaPosition(fix); fix.setSatelliteUsedCount(0); }},
    // The camera's own letters are kept as written; the position they give is the cursor's to judge.
    {"gga_lower_case_hemisphere_kept_as_written", {"$GPGGA,1,4807.038,n,01131.000,e,1,08,0.9*00"}, true,
     [](ZLVGpsData& fix) {
         ggaPosition(fix); fix.setNS('n'); fix.setEW('e'); fix.setSatelliteUsedCount(8);
     }},
    {"gga_southern_western_hemisphere", {"$GNGGA,1,3730.5,S,12700.0,W,1,05,1.2*00"}, true,
     [](ZLVGpsData& fix) {
         fix.setLatitude(3730.5); fix.setNS('S'); fix.setLongitude(12700); fix.setEW('W'); fix.setHDOP(f32(1.2));
     }},
    {"gga_after_gsa_keeps_gsa_satellite_count", {"$GNGSA,A,3,03,07,*00", kGga}, true,
     [](ZLVGpsData& fix) {
         // Once a $GNGSA has been seen, the 08 of the GGA is ignored. The GGA also drops the
         // half-finished pair: the counter is 0, where a single GPS sentence alone leaves 1.
         ggaPosition(fix); fix.setEnable_GNGSA(1); fix.setSatelliteUsed(3, 0); fix.setSatelliteUsed(7, 1);
         fix.setSatelliteUsedCount_GPS(2); fix.setCnt_GNGSA(0);
     }},
    {"two_asterisks_rejected", {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9*47*11"}, false, nullptr},
    {"no_asterisk_rejected", {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9"}, false, nullptr},
    {"gsv_rejected_unchanged", {"$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74"}, false, nullptr},
    {"other_gsa_rejected", {"$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39"}, false, nullptr},
    {"lower_case_identifier_rejected", {"$gprmc,123519.000,A,,,,,10,20,230394*00"}, false, nullptr},
    {"invalid_utf8_rejected", {"$GPRMC,123519.000,A,,,,,10\xff,20,230394*00"}, false, nullptr},
    {"overlong_utf8_rejected", {"$GPRMC,123519.000,A,,,,,10\xc0\xaf,20,230394*00"}, false, nullptr},
    {"valid_utf8_accepted", {"$GPRMC,123519.000,A,,,,,10\xc3\xa9,20,230394*00"}, true,
     [](ZLVGpsData& fix) {
         // The speed is the number that leads the field, 10, without the accented letter. The time
         // lists year, month, day of week, day, hour, minute, second and millisecond; the day of
         // week stays 0 and the year 94 becomes 2094.
         fix.setSpeedOverGround(10); fix.setCourseOverGround(20); fix.setNow({2094, 3, 0, 23, 12, 35, 19, 0});
     }},
    {"rmc_sets_time_speed_course", {"$GPRMC,123519.000,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"}, true,
     [](ZLVGpsData& fix) {
         // The sentence holds a position too, but an RMC does not store it.
         fix.setSpeedOverGround(f32(22.4)); fix.setCourseOverGround(f32(84.4));
         fix.setNow({2094, 3, 0, 23, 12, 35, 19, 0});
     }},
    {"rmc_milliseconds", {"$GNRMC,235959.999,A,,,,,0,0,311299*00"}, true,
     [](ZLVGpsData& fix) { fix.setNow({2099, 12, 0, 31, 23, 59, 59, 999}); }},
    {"rmc_nine_character_time_keeps_now", {"$GPRMC,123519.00,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"}, true,
     [](ZLVGpsData& fix) { fix.setSpeedOverGround(f32(22.4)); fix.setCourseOverGround(f32(84.4)); }},
    {"rmc_signed_time_reads_like_scanf", {"$GPRMC,-12519.000,A,,,,,,,230394*00"}, true,
     [](ZLVGpsData& fix) { fix.setNow({2094, 3, 0, 23, 65535, 25, 19, 0}); }},
    {"rmc_unreadable_time_keeps_now", {"$GPRMC,ab3519.000,A,,,,,1.5,2,230394*00"}, true,
     [](ZLVGpsData& fix) { fix.setSpeedOverGround(1.5); fix.setCourseOverGround(2); }},
    {"rmc_empty_speed_reads_zero", {"$GPRMC,123519.000,A,,,,,5,6,230394*00", "$GPRMC,,V,,,,,,,*00"}, true,
     [](ZLVGpsData& fix) { fix.setNow({2094, 3, 0, 23, 12, 35, 19, 0}); }},
    {"rmc_resets_gsa_half", {"$GNGSA,A,3,03,*00", "$GNRMC,,V,,,,,,,*00"}, true,
     [](ZLVGpsData& fix) {
         // The RMC ends the pair after its GPS half, so the counter returns to 0 and no total is
         // formed, while slot 0 and the GPS count stay.
         fix.setEnable_GNGSA(1); fix.setSatelliteUsed(3, 0); fix.setSatelliteUsedCount_GPS(1); fix.setCnt_GNGSA(0);
     }},
    {"gsa_pair_adds_gps_and_glonass",
     {"$GNGSA,A,3,03,07,12,,,,,,,,,,1.5,0.9,1.2*00", "$GNGSA,A,3,65,70,,,,,,,,,,,1.5,0.9,1.2*00"}, true,
     [](ZLVGpsData& fix) {
         // The second sentence replaces the slots of the first: 65 and 70 take slots 0 and 1, and
         // the 12 in slot 2 is gone.
         fix.setEnable_GNGSA(1); fix.setSatelliteUsed(65, 0); fix.setSatelliteUsed(70, 1);
         // The total is formed when the second half arrives: 3 GPS and 2 GLONASS satellites make
         // 5.
         fix.setSatelliteUsedCount_GPS(3); fix.setSatelliteUsedCount_GLONASS(2); fix.setSatelliteUsedCount(5);
     }},
    {"glonass_first_takes_glonass_half", {"$GNGSA,A,3,66,*00"}, true,
     [](ZLVGpsData& fix) {
         // Number 66 marks the sentence as GLONASS even with no GPS half before it. That completes
         // the pair, so the total is 0 + 1 = 1.
         fix.setEnable_GNGSA(1); fix.setSatelliteUsed(66, 0); fix.setSatelliteUsedCount_GLONASS(1);
         fix.setSatelliteUsedCount(1);
     }},
    {"empty_gsa_takes_half_due_next", {"$GNGSA,A,3,03,07,*00", "$GNGSA,A,1,,,,*00"}, true,
     [](ZLVGpsData& fix) {
         // With no number to tell the system, the sentence counts as the half still due, here
         // GLONASS with none, and the total is 2 + 0 = 2. It also empties the slots that held 3
         // and 7.
         fix.setEnable_GNGSA(1); fix.setSatelliteUsedCount_GPS(2); fix.setSatelliteUsedCount(2);
     }},
    {"gsa_number_kept_to_low_byte", {"$GNGSA,A,3,300,*00"}, true,
     [](ZLVGpsData& fix) {
         // 300 is 256 + 44, so slot 0 holds 44, which counts as GPS. The counter of 1 shows a pair
         // still waiting for its second half.
         fix.setEnable_GNGSA(1); fix.setSatelliteUsed(44, 0); fix.setSatelliteUsedCount_GPS(1); fix.setCnt_GNGSA(1);
     }},
    {"gns_sets_count_and_hdop", {"$GNGNS,123519,4807.038,N,01131.000,E,AA,10,1.1,545.4,46.9,,*00"}, true,
     [](ZLVGpsData& fix) { fix.setEnable_GNGNS(1); fix.setSatelliteUsedCount(10); fix.setHDOP(f32(1.1)); }},
    {"after_gns_gsa_only_sets_its_flag",
     {"$GNGNS,1,,,,,AA,10,1.1*00", "$GNGSA,A,3,03,07,*00", "$GNGSA,A,3,65,*00", kGga}, true,
     [](ZLVGpsData& fix) {
         // After a GNS, GSA numbers fill neither slots nor counts, and the GGA adds only its
         // position: the count stays 10 and the HDOP 1.1, not 8 and 0.9.
         fix.setEnable_GNGNS(1); fix.setEnable_GNGSA(1); fix.setSatelliteUsedCount(10); fix.setHDOP(f32(1.1));
         fix.setLatitude(f32(4807.038)); fix.setLongitude(1131);
     }},
    // Sentences that end before the fields a kind reads: the missing fields count as empty.
    {"short_rmc", {"$GPRMC*00"}, true, nullptr},
    {"short_gga", {"$GPGGA,1*00"}, true, nullptr},
    {"short_gsa", {"$GNGSA*00"}, true,
     [](ZLVGpsData& fix) { fix.setEnable_GNGSA(1); fix.setCnt_GNGSA(1); }},
    {"short_gns", {"$GNGNS*00"}, true, [](ZLVGpsData& fix) { fix.setEnable_GNGNS(1); }},
    {"empty_sentence_rejected", {"*"}, false, nullptr},
};

// GoogleTest finds this overload through the namespace of the type, so it has to stay beside
// SentenceCase; without it a failure would print the struct as raw bytes.
void PrintTo(const SentenceCase& c, std::ostream* out)
{
    *out << c.name;
}

class NMEASentenceParserTest : public testing::TestWithParam<SentenceCase> {};

TEST_P(NMEASentenceParserTest, UpdatesOnlyItsFields)
{
    const SentenceCase& c = GetParam();
    // One parser serves the whole row, so state passes between its sentences but not between rows.
    ZLVNMEASentenceParser parser;
    bool accepted = false;
    for (const std::string& sentence : c.sentences)
        accepted = parser.parse(sentence.c_str());
    EXPECT_EQ(accepted, c.lastAccepted);
    ZLVGpsData expected;
    if (c.expectedChanges)
        c.expectedChanges(expected);
    // Runs for rejected sentences too, so one that is refused after changing a field fails here.
    expectSameFix(parser.m_Current(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sentences, NMEASentenceParserTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SentenceCase>& info) { return info.param.name; });

TEST(NMEASentenceParser, ClearRestoresHemispheresAndFlags)
{
    ZLVNMEASentenceParser parser;
    // Gives clear() a position, southern and western letters and, with the next sentence, the GNS
    // flag to undo.
    ASSERT_TRUE(parser.parse("$GNGGA,1,3730.5,S,12700.0,W,1,05,1.2*00"));
    ASSERT_TRUE(parser.parse("$GNGNS,1,,,,,AA,10,1.1*00"));
    parser.clear();
    expectSameFix(parser.m_Current(), ZLVGpsData());
    EXPECT_FALSE(parser.parse(nullptr));
}

TEST(GpsData, DuplicateIsIndependentCopyOfEveryField)
{
    ZLVGpsData fix;
    // The slot index comes last: slot 11 receives the pair 7 and 9.
    fix.setSVonChannelWithFirstSecond(7, 9, 11);
    fix.setSatelliteUsed(65, 3);
    fix.setLatitude(4807.038);
    fix.setNS('S');
    ZLVGpsData copy = fix.duplicate();
    // This setter and the next write one half of a pair, so slot 11 of the original becomes 1 and
    // 9 while the copy keeps 7 and 9.
    fix.setSVonChannelWithFirst(1, 11);
    fix.setSVonChannelWithSecond(2, 0);
    fix.setLatitude(0);
    EXPECT_EQ(copy.SVonChannelAtIndex(11).first, 7);
    EXPECT_EQ(copy.SVonChannelAtIndex(11).second, 9);
    EXPECT_EQ(copy.SVonChannelAtIndex(0).second, 0);
    EXPECT_EQ(fix.SVonChannelAtIndex(11).second, 9);
    EXPECT_EQ(fix.SVonChannelAtIndex(0).second, 2);
    EXPECT_EQ(copy.SatelliteUsedAtIndex(3), 65);
    // Exact without f32, since the setter keeps the full double; the rounding belongs to the
    // parser.
    EXPECT_EQ(copy.Latitude(), 4807.038);
    EXPECT_EQ(copy.NS(), 'S');
}

TEST(NMEANumber, ReadsTheLeadingNumberOnly)
{
    // The two readers stop at different places: in 1e3 the float reader takes the exponent and
    // gives 1000, the integer reader stops at the e and gives 1. An exponent without digits is
    // left out, and text with no leading number reads 0. Integers too large are held at the
    // int32_t limits, while a float overflows to infinity.
    const struct {
        const char* text;
        float asFloat;
        int32_t asInt;
    } cases[] = {
        {"", 0, 0},
        {"12.5", 12.5f, 12},
        {"  12.5xyz", 12.5f, 12},
        {"+3", 3, 3},
        {"-0.25", -0.25f, 0},
        {"-7", -7, -7},
        {".5", 0.5f, 0},
        {"5.", 5, 5},
        {"1e3", 1000, 1},
        {"1e", 1, 1},
        {"2E-1x", 0.2f, 2},
        {"abc", 0, 0},
        {"-", 0, 0},
        {".", 0, 0},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"0x10", 0, 0},
        {"99999999999", 99999999999.0f, INT32_MAX},
        {"-99999999999", -99999999999.0f, INT32_MIN},
        {"1e999", HUGE_VALF, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nmeaFloat(c.text), c.asFloat) << '"' << c.text << '"';
        EXPECT_EQ(nmeaInt(c.text), c.asInt) << '"' << c.text << '"';
    }
}

} // namespace
