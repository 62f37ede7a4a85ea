/*
 * Checks the facts worked out for a range of a recording: the strongest jolt, the first and last
 * position, the speeds and the clock at the start. The jolts use hand-made samples whose peak is
 * known beforehand. The rest uses a generated recording, where the expected values are computed
 * from the same track points the range covers.
 */
#include "EvidenceFixture.h"

#include "evidence/ZLVIncidentSummary.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTrackPoints.h"

#include <cmath>
#include <ctime>

namespace {

// Ten samples at rest on a mount tilted so that X reads 0.5 g, with bumps on chosen samples.
std::vector<ZLVGSensor> tiltedSamplesWith(const std::vector<std::pair<std::size_t, float>>& bumps)
{
    std::vector<ZLVGSensor> samples(10, ZLVGSensor(0.5f, 0.0f, 0.85f));
    for (const auto& [index, change] : bumps)
        samples[index].setX(0.5f + change);
    return samples;
}

// strptime stops after the seconds, so a trailing " UTC" is accepted and left unread. timegm
// ignores the machine's time zone, which keeps differences between two clocks exact.
std::time_t secondsOfClock(const std::string& clock)
{
    std::tm parts{};
    EXPECT_NE(strptime(clock.c_str(), "%Y-%m-%d %H:%M:%S", &parts), nullptr) << clock;
    return timegm(&parts);
}

} // namespace

// Ten samples spread over 20 seconds are 2 seconds apart, so sample 4 lies at 8.0. The peak is a
// size without sign, so -0.75 counts as 0.75. Rest must not follow the bumps: a plain mean of X in
// the second case would be 0.725 instead of 0.5.
TEST(IncidentSummary, PeakIsTheStrongestChangeFromRestInsideTheRange)
{
    const struct {
        const char* name;
        std::vector<std::pair<std::size_t, float>> bumps;
        double length, from, to;
        std::optional<double> peakSeconds;
        double peakG;
    } cases[] = {
        {"bump inside", {{4, 1.5f}}, 20, 6, 12, 8.0, 1.5},
        {"bigger bump outside", {{1, 3.0f}, {6, -0.75f}}, 10, 5, 9, 6.0, 0.75},
        {"no bump: rest", {}, 10, 2, 3, 2.0, 0.0},
        {"without a length, one sample a second", {{7, 2.0f}}, 0, 6.5, 7.2, 7.0, 2.0},
        {"range reversed", {{3, 1.0f}}, 10, 5, 2, 3.0, 1.0},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        ZLVBlackBoxData data;
        data.setM_GSensors(tiltedSamplesWith(example.bumps));
        const ZLVIncidentSummary summary = ZLVIncidentSummary::of(data, example.length, example.from, example.to);
        ASSERT_EQ(summary.peakSeconds.has_value(), example.peakSeconds.has_value());
        EXPECT_NEAR(*summary.peakSeconds, *example.peakSeconds, 1e-9);
        EXPECT_NEAR(summary.peakG, example.peakG, 1e-6);
    }
    ZLVBlackBoxData none;
    EXPECT_FALSE(ZLVIncidentSummary::of(none, 10, 0, 10).peakSeconds);
    EXPECT_FALSE(ZLVIncidentSummary::of(none, 10, 0, 10).firstPosition);
}

TEST(IncidentSummary, RouteFactsComeFromTheRecordsOfTheRange)
{
    const GeneratedMoment moment;
    ZLVBlackBoxData data;
    ASSERT_TRUE(data.ExtractStreamInformation(moment.front.c_str()));
    const std::vector<ZLVTrackPoint> points = ZLVTrackPoints::pointsOf(data);
    // With one point a second, the index is the second, and the lookups of points 2 to 5 below
    // rely on this size.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kSeconds)) << "one timed fix a second";

    const ZLVIncidentSummary summary = ZLVIncidentSummary::of(data, kSeconds, 2.3, 5.6);
    ASSERT_TRUE(summary.firstPosition && summary.lastPosition);
    EXPECT_EQ(summary.firstPosition->latitude, points[2].position.latitude);
    EXPECT_EQ(summary.firstPosition->longitude, points[2].position.longitude);
    EXPECT_EQ(summary.lastPosition->latitude, points[5].position.latitude);
    EXPECT_EQ(summary.lastPosition->longitude, points[5].position.longitude);
    EXPECT_EQ(summary.unit, ZLVSpeedUnit::KilometresPerHour);
    double fastest = 0, total = 0;
    for (std::size_t i = 2; i <= 5; ++i) {
        // Each speed is cut to whole km/h before the mean is taken, so 10.9 and 11.9 would average
        // 10.5, not 11.4.
        const double kmh = std::trunc(points[i].speedKnots * 1.852);
        fastest = std::max(fastest, kmh);
        total += kmh;
    }
    EXPECT_DOUBLE_EQ(summary.maxSpeed, fastest);
    EXPECT_DOUBLE_EQ(summary.meanSpeed, total / 4);

    // The clock follows the range's start, a second a record.
    const ZLVIncidentSummary fromStart = ZLVIncidentSummary::of(data, kSeconds, 0, 1);
    EXPECT_EQ(secondsOfClock(summary.startClock) - secondsOfClock(fromStart.startClock), 2);
    EXPECT_EQ(summary.startClock.substr(summary.startClock.size() - 4), " UTC");

    // The camera's clock, as the picture and the file name show it, wins over the receiver's UTC.
    const int64_t namedStart = secondsOfClock("2024-03-07 15:04:00");
    // Its second is the one the range's start, as the report writes it to a tenth, falls in.
    const struct {
        // 2.94 is written as 2.9 and stays in second 2, while 2.97 is written as 3.0 and moves to
        // second 3. The expected clocks carry no " UTC", unlike the receiver's.
        double from;
        const char* clock;
    } starts[] = {{2.7, "2024-03-07 15:04:02"}, {2.94, "2024-03-07 15:04:02"}, {2.97, "2024-03-07 15:04:03"},
                  {3.0, "2024-03-07 15:04:03"}};
    for (const auto& start : starts)
        EXPECT_EQ(ZLVIncidentSummary::of(data, kSeconds, start.from, 6, namedStart).startClock, start.clock) << start.from;
}
