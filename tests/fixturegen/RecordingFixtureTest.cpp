/*
 * Generates single recordings with different receivers, units, sound codecs and lengths, and
 * checks that they read back as a believable drive. The fixture runs the generator and fills the
 * telemetry reader before each test. The tests then look at the record times, the GPS sentences,
 * the sensor values, the satellite counts and, through the ffmpeg tools, the streams. Expected
 * values come from the case table, so a new case needs its UTC start, unit and stream details
 * worked out by hand.
 */
#include "FixturegenRun.h"

#include "telemetry/NMEAToDegrees.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerKnotSecond = 1852.0 / 3600.0;

struct RecordingCase
{
    const char* name;
    QStringList options; // besides --seconds, --size and --fps
    int seconds;
    int width;
    int height;
    int fps;
    QDateTime firstUtc; // the camera's local clock runs nine hours ahead
    bool gnss;
    // The character expected in the unit field of the records: '0' after --unit mph, '9' in the
    // cases that leave the unit alone.
    char unit;
    bool video;
    const char* sound; // the sound's codec as ffprobe names it; null for none

    QStringList arguments() const
    {
        // Length, size and frame rate are passed from the same fields the tests check against, so
        // the two cannot drift apart. For front_gps this gives --seconds 10 --size 640x360 --fps
        // 30.
        return options + QStringList{"--seconds", QString::number(seconds), "--size",
                                     QString("%1x%2").arg(width).arg(height), "--fps", QString::number(fps)};
    }
};

QDateTime utc(int year, int month, int day, int hour, int minute, int second)
{
    // The UTC mark keeps the time zone of the machine that runs the tests out of the comparison.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

const std::vector<RecordingCase>& recordingCases()
{
    // Cases without --start rely on the generator's default of local 15:04:09, which is 06:04:09
    // UTC.
    static const std::vector<RecordingCase> kCases{
        {"front_gps", {}, 10, 640, 360, 30, utc(2024, 3, 7, 6, 4, 9), false, '9', true, nullptr},
        {"rear_gnss_sound", {"--camera", "rear", "--nmea", "gn", "--audio"}, 6, 320, 180, 25,
         utc(2024, 3, 7, 6, 4, 9), true, '9', true, "aac"},
        {"front_mp3_sound", {"--audio-codec", "mp3"}, 4, 160, 90, 10, utc(2024, 3, 7, 6, 4, 9), false, '9', true, "mp3"},
        // Local 08:59:55 is UTC 23:59:55 of the day before: the fix date rolls over mid-file.
        {"utc_date_rollover_mph", {"--start", "2024-01-01 08:59:55", "--unit", "mph", "--no-video"}, 12, 640, 360, 30,
         utc(2023, 12, 31, 23, 59, 55), false, '0', false, nullptr},
        {"long_gnss_telemetry_only", {"--nmea", "gn", "--no-video", "--seed", "77"}, 240, 640, 360, 30,
         utc(2024, 3, 7, 6, 4, 9), true, '9', false, nullptr},
    };
    return kCases;
}

double metresBetween(const ZLVGpsData& from, const ZLVGpsData& to)
{
    // The reader keeps coordinates as NMEA writes them, degrees and minutes run together, so they
    // are converted before any arithmetic: 3734.2 is 37.57 degrees.
    const double latitude = NMEAToDegrees(from.Latitude()) * kPi / 180;
    const double north = (NMEAToDegrees(to.Latitude()) - NMEAToDegrees(from.Latitude())) * 111320.0;
    // Meridians draw together away from the equator, so a degree of longitude is shortened by the
    // cosine of the latitude: at 37.57 degrees, about 88,200 metres instead of 111,320. Treating
    // the ground as flat is good enough for points a second apart.
    const double east = (NMEAToDegrees(to.Longitude()) - NMEAToDegrees(from.Longitude())) * 111320.0 * std::cos(latitude);
    return std::hypot(north, east);
}

QDateTime fixTime(const ZLVGpsData& fix)
{
    const _SYSTEMTIME& now = fix.Now();
    return utc(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

void PrintTo(const RecordingCase& recording, std::ostream* out)
{
    *out << recording.name;
}

class RecordingFixtureTest : public testing::TestWithParam<RecordingCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath("recording.mp4");
        const ProgramRun run = runFixturegen(QStringList{"recording", path} + GetParam().arguments());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The reader is filled here once per test; a recording it cannot read fails the setup and
        // the test body is skipped.
        ASSERT_TRUE(telemetry.ExtractStreamInformation(path.toUtf8().constData()));
    }

    // The fix after the last sentence of record `index` (two sentences per record).
    const ZLVGpsData& fixAfterRecord(int index) const { return telemetry.m_NMEAs().at(2 * index + 1); }

    QTemporaryDir folder;
    QString path;
    ZLVBlackBoxData telemetry;
};

TEST_P(RecordingFixtureTest, OneRecordPerSecondStampedWithUtc)
{
    const RecordingCase& recording = GetParam();
    // The sizes are settled first, because the loop below indexes both lists by second.
    ASSERT_EQ(telemetry.m_Times().size(), static_cast<std::size_t>(recording.seconds));
    ASSERT_EQ(telemetry.m_vGpsData().size(), telemetry.m_Times().size());
    for (int second = 0; second < recording.seconds; ++second) {
        EXPECT_EQ(telemetry.m_Times()[second], recording.firstUtc.toSecsSinceEpoch() + second) << "record " << second;
        EXPECT_EQ(telemetry.m_vGpsData()[second].data().unit, recording.unit);
    }
    // The fixes carry the receiver's UTC clock, day and year included. A GPS/GLONASS receiver
    // leaves out RMC on some seconds, so its fix may still show the second before.
    ASSERT_EQ(telemetry.m_NMEAs().size(), 2u * recording.seconds);
    // In the rollover case record 0 shows 23:59:55 on 31 December 2023 and record 5 must show
    // 00:00:00 on 1 January 2024, taken from fix 2 * 5 + 1 = 11.
    for (int second = 0; second < recording.seconds; ++second) {
        const QDateTime shown = fixTime(fixAfterRecord(second));
        const QDateTime expected = recording.firstUtc.addSecs(second);
        EXPECT_TRUE(shown == expected || (recording.gnss && shown == expected.addSecs(-1)))
            << "record " << second << " shows " << shown.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(RecordingFixtureTest, GpsTextIsWellFormedNmea)
{
    // The sets are compared for equality, so a kind that is missing fails as much as one that
    // should not be there. The shortest GPS/GLONASS case lasts 6 seconds, so all four kinds have
    // to turn up within its 12 sentences.
    const std::set<std::string> expectedKinds = GetParam().gnss
        ? std::set<std::string>{"$GNRMC", "$GNGGA", "$GNGSA", "$GNGNS"}
        : std::set<std::string>{"$GPRMC", "$GPGGA"};
    std::set<std::string> seenKinds;
    for (const ZLVAviGpsData& block : telemetry.m_vGpsData()) {
        const auto sentences = sentencesOf(block);
        ASSERT_EQ(sentences.size(), 2u);
        for (const std::string& sentence : sentences) {
            EXPECT_TRUE(hasValidChecksum(sentence)) << sentence;
            // Six characters take in the dollar sign, the talker and the sentence type, as in
            // $GPRMC.
            seenKinds.insert(sentence.substr(0, 6));
        }
    }
    EXPECT_EQ(seenKinds, expectedKinds);
}

TEST_P(RecordingFixtureTest, SensorsDescribeAPlausibleDrive)
{
    const RecordingCase& recording = GetParam();
    // Braking shows as negative y, so the minimum is kept. It starts at 0, and a recording without
    // samples or without braking fails the check after the loop.
    float hardestBraking = 0;
    for (const ZLVGSensor& sample : telemetry.m_GSensors()) {
        EXPECT_NEAR(sample.z(), 1.0, 0.1);
        EXPECT_LT(std::fabs(sample.x()), 0.6);
        EXPECT_LT(std::fabs(sample.y()), 0.6);
        hardestBraking = std::min(hardestBraking, sample.y());
    }
    EXPECT_LT(hardestBraking, -0.1) << "the drive brakes once";

    // Every fix copied, the very first included, already has a position: none sits at 0, 0.
    for (const ZLVGpsData& fix : telemetry.m_NMEAs()) {
        // This is a coarse check of the region: 0.3 degrees of latitude is about 33 kilometres,
        // far more than these drives cover.
        EXPECT_NEAR(NMEAToDegrees(fix.Latitude()), 37.57, 0.3);
        EXPECT_NEAR(NMEAToDegrees(fix.Longitude()), 126.98, 0.3);
    }
    for (int second = 0; second < recording.seconds; ++second) {
        const ZLVGpsData& fix = fixAfterRecord(second);
        EXPECT_EQ(fix.NS(), 'N');
        EXPECT_EQ(fix.EW(), 'E');
        // The limits are in metres a second and stand for 18 to 72 km/h.
        EXPECT_GT(fix.SpeedOverGround() * kMetresPerKnotSecond, 5.0);
        EXPECT_LT(fix.SpeedOverGround() * kMetresPerKnotSecond, 20.0);
        EXPECT_GE(fix.HDOP(), 0.5);
        EXPECT_LE(fix.HDOP(), 1.3);
        // The first record has no fix before it to measure from.
        if (second > 0) {
            // One second of driving at the reported speed, give or take the rounding of the
            // coordinates; a GPS/GLONASS fix may carry the speed of the second before.
            const double reportedMetres = fixAfterRecord(second - 1).SpeedOverGround() * kMetresPerKnotSecond;
            const double tolerance = recording.gnss ? 6.0 : 3.0;
            // At a reported 20 knots the car should move about 10.3 metres: a GPS recording may
            // show 7.3 to 13.3, a GPS/GLONASS one 4.3 to 16.3.
            EXPECT_NEAR(metresBetween(fixAfterRecord(second - 1), fix), reportedMetres, tolerance) << "second " << second;
        }
    }
}

TEST_P(RecordingFixtureTest, SatelliteCountsComeFromTheReceiversSentences)
{
    const RecordingCase& recording = GetParam();
    const ZLVGpsData& last = telemetry.m_NMEAs().back();
    EXPECT_GE(last.SatelliteUsedCount(), 5u);
    EXPECT_LE(last.SatelliteUsedCount(), 12u);
    // The two flags tell which sentences the fix has been fed from, so for a plain GPS receiver
    // both must stay 0.
    EXPECT_EQ(last.Enable_GNGNS(), recording.gnss ? 1 : 0);
    EXPECT_EQ(last.Enable_GNGSA(), recording.gnss ? 1 : 0);
    if (!recording.gnss)
        return;
    // Before the receiver switches to GNS, the count is the sum of a GPS and a GLONASS GSA.
    const auto& fixes = telemetry.m_NMEAs();
    // The search runs from the end backwards and stops at the latest fix without GNS, when the GSA
    // sentences have had the most time to fill both counts.
    const auto lastBeforeGns = std::find_if(fixes.rbegin(), fixes.rend(), [](const ZLVGpsData& fix) { return fix.Enable_GNGNS() == 0; });
    // Reaching rend would mean that no such fix exists, and the lines below must not read through
    // it.
    ASSERT_NE(lastBeforeGns, fixes.rend());
    EXPECT_GT(lastBeforeGns->SatelliteUsedCount_GPS(), 0u);
    EXPECT_GT(lastBeforeGns->SatelliteUsedCount_GLONASS(), 0u);
    EXPECT_EQ(lastBeforeGns->SatelliteUsedCount(),
              lastBeforeGns->SatelliteUsedCount_GPS() + lastBeforeGns->SatelliteUsedCount_GLONASS());
}

TEST_P(RecordingFixtureTest, VideoAndSoundDecodeCompletely)
{
    const RecordingCase& recording = GetParam();
    const std::string streams = probeStreams(path);
    if (!recording.video) {
        // Without video the file holds the telemetry stream alone, for which ffprobe has neither a
        // frame count nor a size.
        EXPECT_EQ(streams, "data,N/A\n");
        return;
    }
    // ffprobe prints the fields in its own order, with the size before the frame count. For
    // front_gps the line is video,640,360,300, from 10 seconds at 30 frames.
    const std::string video = "video," + std::to_string(recording.width) + "," + std::to_string(recording.height) + ","
        + std::to_string(recording.seconds * recording.fps) + "\n";
    // Just the start is compared, because lines for the other streams may follow.
    EXPECT_EQ(streams.substr(0, video.size()), video) << streams;
    EXPECT_EQ(streams.find("audio,") != std::string::npos, recording.sound != nullptr) << streams;
    if (recording.sound) {
        const ProgramRun sound = runProgram("ffprobe", {"-v", "error", "-select_streams", "a", "-show_entries",
                                                        "stream=codec_name", "-of", "csv=p=0", path});
        EXPECT_EQ(sound.out, std::string(recording.sound) + "\n");
    }

    // Decoding into the null output reads the streams to their end. The error text is checked
    // besides the exit code, since ffmpeg can report damaged data and still end with 0.
    const ProgramRun decode = runProgram("ffmpeg", {"-v", "error", "-nostdin", "-i", path, "-f", "null", "-"});
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.err, "");
}

// The case names become part of the test names, so they must be unique and keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Recordings, RecordingFixtureTest, testing::ValuesIn(recordingCases()),
                         [](const testing::TestParamInfo<RecordingCase>& info) { return std::string(info.param.name); });

} // namespace
