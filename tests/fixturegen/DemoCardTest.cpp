/*
 * Generates one whole demo card and checks it from three sides: the settings, clock and
 * drive-record files, the spread of recordings over kinds and cameras, and the content of the
 * recordings. The recordings are collected once from the finished card and handed to the helpers.
 * A fatal assertion in a helper leaves that helper alone, so the remaining checks still run and
 * report.
 */
#include "FixturegenRun.h"

#include "library/ZLVMedia.h"
#include "settings/ZLVSettingFile.h"
#include "telemetry/Mp4StructureCheck.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace {

using Recordings = std::vector<std::shared_ptr<const ZLVMedia>>;

// The iterator promises no order, so the checks on this list must not depend on one.
Recordings recordingsOn(const QString& card)
{
    Recordings found;
    QDirIterator walk(card, {"*.mp4"}, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext())
        found.push_back(ZLVMedia::mediaWithPath(walk.next().toStdString()));
    return found;
}

void expectTheCamerasOwnFiles(const QString& card)
{
    SCOPED_TRACE("settings, clock and drive-record files");
    // Both structures start zeroed, so bytes that neither function sets compare equal in the
    // memcmp below.
    _FILEDATA written{};
    ASSERT_EQ(QFileInfo(card + "/config.bin").size(), 500);
    ASSERT_TRUE(readSettingFile((card + "/config.bin").toStdString(), written));
    _FILEDATA defaults{};
    fillDefaultFileData(defaults);
    EXPECT_EQ(std::memcmp(&written, &defaults, sizeof written), 0);

    const QByteArray clock = fileBytes(card + "/timeset.cfg");
    // The time depends on the run, so the form alone is checked, such as 2024/03/07 15:04:09.
    EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}$").match(QString::fromLatin1(clock)).hasMatch())
        << clock.toStdString();

    for (const char* driveRecords : {"/DrvInfo/zelvo_000.drv", "/DrvInfo/zelvo_000.obd"})
        EXPECT_GT(QFileInfo(card + driveRecords).size(), 0) << driveRecords;
}

void expectEveryKindFromBothCamerasAndOneSingleCameraMoment(const Recordings& recordings)
{
    SCOPED_TRACE("kinds and cameras");
    std::set<int> divisions;
    // Files of one moment share a group name, so the set under it holds the cameras that recorded
    // the moment: two entries for front and rear, one for a single camera.
    std::map<std::string, std::set<int>> camerasOfMoment;
    for (const auto& media : recordings) {
        EXPECT_NE(media->year, 0) << media->path;
        EXPECT_NE(media->mediaDirection, ZLVMedia::kDirectionUnknown) << media->path;
        divisions.insert(media->mediaDivision);
        camerasOfMoment[media->mediaGroupName()].insert(media->mediaDirection);
    }
    EXPECT_EQ(divisions, (std::set<int>{ZLVMedia::kDivisionAlways, ZLVMedia::kDivisionParking, ZLVMedia::kDivisionEvent}));
    EXPECT_GE(camerasOfMoment.size(), 4u);
    std::size_t singleCameraMoments = 0;
    // The comparison counts as 1 or 0, so this adds up the moments seen by one camera.
    for (const auto& [moment, cameras] : camerasOfMoment)
        singleCameraMoments += cameras.size() == 1;
    EXPECT_EQ(singleCameraMoments, 1u);
}

void expectEveryRecordingToPlayWithTelemetry(const Recordings& recordings)
{
    SCOPED_TRACE("recordings");
    // Sound is required of at least one recording and not of all. With no recordings the loop does
    // nothing and this stays false, so an empty card fails here too.
    bool someRecordingHasSound = false;
    for (const auto& media : recordings) {
        ZLVBlackBoxData telemetry;
        ASSERT_TRUE(telemetry.ExtractStreamInformation(media->path.c_str())) << media->path;
        EXPECT_TRUE(Mp4StructureCheck::check(media->path.c_str()).passed()) << media->path;
        EXPECT_GE(telemetry.m_Times().size(), 10u) << media->path;
        const std::string streams = probeStreams(QString::fromStdString(media->path));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the video line comes first. The frame count after the size is left open.
        EXPECT_EQ(streams.rfind("video,640,360,", 0), 0u) << media->path << ": " << streams;
        someRecordingHasSound = someRecordingHasSound || streams.find("audio,") != std::string::npos;
    }
    EXPECT_TRUE(someRecordingHasSound);
}

// One test, because making the card is by far the slowest step and every test runs apart.
TEST(DemoCardTest, HoldsEverythingTheCameraWritesOnItsCard)
{
    QTemporaryDir folder;
    const QString card = folder.filePath("card");
    const ProgramRun run = runFixturegen({"card", card});
    // Without a finished card the checks below would only add misleading failures, so the test
    // ends here.
    ASSERT_EQ(run.exitCode, 0) << run.err;

    expectTheCamerasOwnFiles(card);
    const Recordings recordings = recordingsOn(card);
    expectEveryKindFromBothCamerasAndOneSingleCameraMoment(recordings);
    expectEveryRecordingToPlayWithTelemetry(recordings);
}

} // namespace
