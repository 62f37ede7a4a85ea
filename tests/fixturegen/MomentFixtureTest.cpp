/*
 * Generates the files of one moment, as one or two cameras would leave them, and reads them back
 * through the library and the telemetry reader. A table of cases feeds the parameterised tests,
 * whose fixture runs the generator anew for each test, so no test sees another's files. The tests
 * compare names, telemetry, movement and pictures between the cameras. A separate test makes two
 * moments of one drive and lines up their routes.
 */
#include "FixturegenRun.h"

#include "library/ZLVMedia.h"
#include "library/ZLVTripRoute.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The expected files must be listed in name order, because they are compared with a sorted
// directory listing. This also puts the front file, ending in F, before the rear one, ending in R.
struct MomentCase
{
    const char* name;
    QStringList options;
    std::vector<std::string> files;
    int division;
    bool parked;
    bool video;
};

const std::vector<MomentCase>& momentCases()
{
    // The first case gives no start, so its file names pin the generator's default of 2024-03-07
    // 15:04:09. The event case starts one second before the new year and runs for ten, yet its
    // names must keep the start time.
    static const std::vector<MomentCase> kCases{
        {"always_both_cameras_video", {"--kind", "always", "--size", "160x90", "--seconds", "3"},
         {"alwa_20240307_150409_F.mp4", "alwa_20240307_150409_R.mp4"}, ZLVMedia::kDivisionAlways, false, true},
        {"parking_rear_only", {"--kind", "parking", "--cameras", "rear", "--start", "2024-03-08 08:30:00", "--no-video", "--seconds", "10"},
         {"park_20240308_083000_R.mp4"}, ZLVMedia::kDivisionParking, true, false},
        {"event_gnss", {"--kind", "event", "--start", "2023-12-31 23:59:59", "--nmea", "gn", "--no-video", "--seconds", "10"},
         {"evnt_20231231_235959_F.mp4", "evnt_20231231_235959_R.mp4"}, ZLVMedia::kDivisionEvent, false, false},
    };
    return kCases;
}

// The digest is taken over the decoded picture, not the file, so it compares what is seen. The
// -nostdin option keeps ffmpeg from reading the test's own input.
std::string firstFrameDigest(const QString& path)
{
    return runProgram("ffmpeg", {"-v", "error", "-nostdin", "-i", path, "-frames:v", "1", "-f", "md5", "-"}).out;
}

void PrintTo(const MomentCase& moment, std::ostream* out)
{
    *out << moment.name;
}

class MomentFixtureTest : public testing::TestWithParam<MomentCase>
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on the files
    // having been generated.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Neither of the two folder levels exists yet; the generator has to create both.
        directory = folder.filePath("moment/below");
        const ProgramRun run = runFixturegen(QStringList{"moment", directory} + GetParam().options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    QString pathOf(const std::string& file) const { return directory + "/" + QString::fromStdString(file); }

    QTemporaryDir folder;
    QString directory;
};

TEST_P(MomentFixtureTest, FilesAreNamedAsOneMomentOfTheCamera)
{
    const MomentCase& moment = GetParam();
    std::vector<std::string> written;
    for (const QString& name : QDir(directory).entryList(QDir::Files, QDir::Name))
        written.push_back(name.toStdString());
    // This must stop the test on a mismatch, since the lines below open the files by their
    // expected names.
    ASSERT_EQ(written, moment.files);

    const auto first = ZLVMedia::mediaWithPath(pathOf(moment.files.front()).toStdString());
    for (const std::string& file : moment.files) {
        const auto media = ZLVMedia::mediaWithPath(pathOf(file).toStdString());
        EXPECT_EQ(media->mediaDivision, moment.division) << file;
        EXPECT_EQ(media->mediaGroupName(), first->mediaGroupName()) << file;
        // The cameras must agree on the start time as well as the group, or the library would show
        // one moment as two times.
        EXPECT_EQ(media->yyyymmddhhmiss(), first->yyyymmddhhmiss()) << file;
    }
    EXPECT_NE(first->year, 0);
}

TEST_P(MomentFixtureTest, EveryCameraCarriesTheSameTelemetry)
{
    const MomentCase& moment = GetParam();
    // The first file is the reference for all. It must not be empty, because two unreadable files
    // would give two equal empty lists. In the rear-only case the file is compared just with
    // itself.
    const auto reference = rawTelemetry(pathOf(moment.files.front()));
    ASSERT_FALSE(reference.empty());
    for (const std::string& file : moment.files)
        EXPECT_EQ(rawTelemetry(pathOf(file)), reference) << file;
}

TEST_P(MomentFixtureTest, AParkedCarStandsStillAndADrivingCarMoves)
{
    ZLVBlackBoxData telemetry;
    ASSERT_TRUE(telemetry.ExtractStreamInformation(pathOf(GetParam().files.front()).toUtf8().constData()));
    // A record carries two sentences and each adds a fix, so index 1 is the fix once the whole
    // first record has been read. With fewer than two fixes, at() throws and the test fails.
    const ZLVGpsData& first = telemetry.m_NMEAs().at(1);
    const ZLVGpsData& last = telemetry.m_NMEAs().back();
    // A parked car must repeat its position exactly, with no drift allowed. A driving car must end
    // above 10 knots, about 18.5 km/h.
    if (GetParam().parked) {
        EXPECT_EQ(last.SpeedOverGround(), 0);
        EXPECT_EQ(last.Latitude(), first.Latitude());
        EXPECT_EQ(last.Longitude(), first.Longitude());
    } else {
        EXPECT_GT(last.SpeedOverGround(), 10);
        // One changed coordinate is enough, as a car driving due north keeps its longitude.
        EXPECT_TRUE(last.Latitude() != first.Latitude() || last.Longitude() != first.Longitude());
    }
}

TEST_P(MomentFixtureTest, FrontAndRearPicturesDiffer)
{
    const MomentCase& moment = GetParam();
    // Cases without video have no picture to compare and pass here. A case with video must list
    // two files, since the second is read below.
    if (!moment.video)
        return;
    const std::string front = firstFrameDigest(pathOf(moment.files[0]));
    const std::string rear = firstFrameDigest(pathOf(moment.files[1]));
    ASSERT_FALSE(front.empty());
    EXPECT_NE(front, rear);
}

// A moment given the drive's start goes on with that drive: its fixes are the drive's from the
// moment's start on, so consecutive moments follow one road.
TEST(MomentDriveTest, AMomentGoesOnWithTheDriveItBelongsTo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Both runs need the same seed, because the comparison expects them to follow one and the same
    // road.
    const QStringList common = {"--kind", "always", "--cameras", "front", "--no-video", "--seed", "9"};
    const ProgramRun whole = runFixturegen(QStringList{"moment", folder.filePath("whole"), "--start", "2024-03-07 09:00:00",
                                                       "--seconds", "20"} + common);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const ProgramRun later = runFixturegen(QStringList{"moment", folder.filePath("later"), "--start", "2024-03-07 09:00:12",
                                                       "--drive-start", "2024-03-07 09:00:00", "--seconds", "8"} + common);
    ASSERT_EQ(later.exitCode, 0) << later.err;

    ZLVBlackBoxData drive;
    ZLVBlackBoxData moment;
    ASSERT_TRUE(drive.ExtractStreamInformation(folder.filePath("whole/alwa_20240307_090000_F.mp4").toUtf8().constData()));
    ASSERT_TRUE(moment.ExtractStreamInformation(folder.filePath("later/alwa_20240307_090012_F.mp4").toUtf8().constData()));
    // One route point per record, a record a second.
    const auto drivePoints = ZLVTripRoute::pointsOfRecording(drive, std::nullopt, 0);
    // The later moment starts 12 seconds into the drive, so its point 0 belongs to drive point 12
    // and its point 7 to drive point 19, the last of 20. The coordinates must be equal to the last
    // digit.
    const auto momentPoints = ZLVTripRoute::pointsOfRecording(moment, std::nullopt, 0);
    ASSERT_EQ(drivePoints.size(), 20u);
    ASSERT_EQ(momentPoints.size(), 8u);
    for (std::size_t second = 0; second < 8; ++second) {
        EXPECT_EQ(momentPoints[second].position.latitude, drivePoints[12 + second].position.latitude) << second;
        EXPECT_EQ(momentPoints[second].position.longitude, drivePoints[12 + second].position.longitude) << second;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, MomentFixtureTest, testing::ValuesIn(momentCases()),
                         [](const testing::TestParamInfo<MomentCase>& info) { return std::string(info.param.name); });

} // namespace
