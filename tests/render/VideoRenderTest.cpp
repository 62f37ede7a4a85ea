// Renders generated drives through the real module and reads the videos back with ffmpeg and
// ffprobe: the frames of the range and no others, the two cameras' pictures of the same moment
// side by side, the readout's values drawn in, and nothing left behind by a render that does not
// finish.
#include "RenderFixture.h"

#include "render/ZLVRenderGeometry.h"
#include "render/ZLVRenderOverlay.h"
#include "render/ZLVRenderReadout.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace render_test;

namespace {

const QSize kSource(kWidth, kHeight);

std::vector<int> countersOf(const std::vector<QImage>& frames, const ZLVPictureRect& place)
{
    std::vector<int> counters;
    for (const QImage& frame : frames)
        counters.push_back(counterAt(frame, place));
    return counters;
}

std::vector<int> runningFrom(int first, int count, int wrapAt)
{
    std::vector<int> counters;
    for (int index = 0; index < count; ++index)
        counters.push_back((first + index) % wrapAt);
    return counters;
}

// The top-level boxes of an MP4, in order.
std::vector<std::string> topBoxesOf(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::string> boxes;
    for (qint64 at = 0; at + 8 <= file.size();) {
        file.seek(at);
        const QByteArray head = file.read(8);
        const quint32 size = (quint8(head[0]) << 24) | (quint8(head[1]) << 16) | (quint8(head[2]) << 8) | quint8(head[3]);
        boxes.push_back(head.mid(4, 4).toStdString());
        if (size < 8)
            break;
        at += size;
    }
    return boxes;
}

TEST(VideoRender, AMomentsRangeGivesItsFramesWithTheSoundAChapterAndTheCameraClock)
{
    const GeneratedDrive drive(1, 4);
    const std::string target = drive.folder.filePath("range.mp4").toStdString();
    std::vector<double> progress;
    const auto result = render(sourceSized(ZLVRenderLayout::FrontOnly), drive.momentSegments({1.0, 3.0}), target, {},
                               &progress);
    ASSERT_EQ(result.status, ZLVVideoExport::Status::Done) << result.message;

    // The range's 20 frames, the counters running on from the first frame of second 1.
    const std::vector<QImage> frames = framesOf(target, kSource);
    EXPECT_EQ(countersOf(frames, {0, 0, kWidth, kHeight}), runningFrom(kFps, 2 * kFps, 1 << 16));

    const std::string streams = probe(target, {"-show_entries", "stream=codec_name,avg_frame_rate", "-of", "csv=p=0"});
    EXPECT_NE(streams.find("h264,10/1"), std::string::npos) << streams;
    EXPECT_NE(streams.find("aac"), std::string::npos) << streams;
    const double duration = std::stod(probe(target, {"-show_entries", "format=duration", "-of", "csv=p=0"}));
    EXPECT_NEAR(duration, 2.0, 1.0 / kFps);
    EXPECT_EQ(probe(target, {"-show_entries", "format_tags=creation_time", "-of", "csv=p=0"}),
              "2024-03-07T09:00:01.000000Z\n");
    EXPECT_EQ(probe(target, {"-show_entries", "chapter=start_time,end_time:chapter_tags=title", "-of", "csv=p=0"}),
              "0.000000,2.000000,alwa_20240307_090000_F\n");
    // Fast start: the index comes before the pictures.
    const std::vector<std::string> boxes = topBoxesOf(target);
    const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
    const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
    ASSERT_NE(moov, boxes.end());
    EXPECT_LT(moov, mdat);

    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0);
}

TEST(VideoRender, ATripOfThreeRecordingsRunsOnAcrossTheJoinsWithAChapterEach)
{
    const GeneratedDrive drive(3, 3, false);
    const std::string target = drive.folder.filePath("trip.mp4").toStdString();
    const ZLVRenderSettings settings = sourceSized(ZLVRenderLayout::PictureInPicture);
    const auto result = render(settings, drive.tripSegments(), target);
    ASSERT_EQ(result.status, ZLVVideoExport::Status::Done) << result.message;

    // Each recording's counter starts at 0: 0..29 three times, nothing repeated or missing.
    const ZLVRenderGeometry geometry = ZLVRenderGeometry::of(settings, {kWidth, kHeight}, {kWidth, kHeight});
    const std::vector<QImage> frames = framesOf(target, kSource);
    std::vector<int> expected;
    for (int recording = 0; recording < 3; ++recording) {
        const std::vector<int> one = runningFrom(0, 3 * kFps, 1 << 16);
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(countersOf(frames, *geometry.front), expected);
    EXPECT_EQ(countersOf(frames, *geometry.rear), expected);
    EXPECT_EQ(probe(target, {"-show_entries", "chapter=start_time:chapter_tags=title", "-of", "csv=p=0"}),
              "0.000000,alwa_20240307_090000_F\n3.000000,alwa_20240307_090003_F\n6.000000,alwa_20240307_090006_F\n");
}

TEST(VideoRender, FrontAndRearOfOneFrameShowTheSameMoment)
{
    const GeneratedDrive drive(1, 3, false);
    const struct {
        const char* name;
        ZLVRenderLayout layout;
        ZLVPipCorner corner;
    } layouts[] = {
        // (An inset in a top corner covers the front's counter, which the pictures carry at the top.)
        {"pip bottom left", ZLVRenderLayout::PictureInPicture, ZLVPipCorner::BottomLeft},
        {"pip bottom right", ZLVRenderLayout::PictureInPicture, ZLVPipCorner::BottomRight},
        {"side by side", ZLVRenderLayout::SideBySide, ZLVPipCorner::BottomRight},
        {"stacked", ZLVRenderLayout::Stacked, ZLVPipCorner::BottomRight},
    };
    for (const auto& example : layouts) {
        SCOPED_TRACE(example.name);
        ZLVRenderSettings settings = sourceSized(example.layout);
        settings.corner = example.corner;
        const std::string target = drive.folder.filePath("pair.mp4").toStdString();
        // From the middle of a second: the rear is sought to its own key frame and decoded on.
        const auto result = render(settings, drive.momentSegments({1.5, std::nullopt}), target);
        ASSERT_EQ(result.status, ZLVVideoExport::Status::Done) << result.message;
        const ZLVRenderGeometry geometry = ZLVRenderGeometry::of(settings, {kWidth, kHeight}, {kWidth, kHeight});
        const std::vector<QImage> frames = framesOf(target, kSource);
        const std::vector<int> front = countersOf(frames, *geometry.front);
        EXPECT_EQ(front, runningFrom(15, 15, 1 << 16));
        EXPECT_EQ(countersOf(frames, *geometry.rear), front);
    }
}

// The overlay drawn into a frame is the overlay of that frame's readout values: the rendered
// frame matches the frame without overlays with that drawing laid over it, and not with the
// drawing of another speed.
TEST(VideoRender, TheSpeedDrawnIsTheReadoutOfItsFrame)
{
    const GeneratedDrive drive(1, 4, false);
    const auto segments = drive.momentSegments();
    const ZLVRenderSettings plain = sourceSized(ZLVRenderLayout::FrontOnly);
    const ZLVRenderSettings withSpeed = sourceSized(ZLVRenderLayout::FrontOnly, {ZLVOverlay::Speed});
    const std::string plainVideo = drive.folder.filePath("plain.mp4").toStdString();
    const std::string speedVideo = drive.folder.filePath("speed.mp4").toStdString();
    ASSERT_EQ(render(plain, segments, plainVideo).status, ZLVVideoExport::Status::Done);
    ASSERT_EQ(render(withSpeed, segments, speedVideo).status, ZLVVideoExport::Status::Done);
    const std::vector<QImage> plainFrames = framesOf(plainVideo, kSource);
    const std::vector<QImage> speedFrames = framesOf(speedVideo, kSource);
    ASSERT_EQ(plainFrames.size(), speedFrames.size());

    const ZLVRenderReadout readout(segments);
    const ZLVRenderGeometry geometry = ZLVRenderGeometry::of(withSpeed, {kWidth, kHeight}, {kWidth, kHeight});
    ZLVRenderOverlay overlay(withSpeed, geometry, readout);
    // How far the frame is from the plain frame with this drawing over it, per pixel of it.
    const auto distance = [&](std::size_t frame, const ZLVOverlayPatch& patch) {
        QImage expected = plainFrames[frame].convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter(&expected).drawImage(patch.x, patch.y, ZLVRenderOverlay::imageOf(patch));
        double sum = 0;
        for (int y = patch.y; y < patch.y + patch.height; ++y)
            for (int x = patch.x; x < patch.x + patch.width; ++x)
                sum += std::abs(qGray(expected.pixel(x, y)) - qGray(speedFrames[frame].pixel(x, y)));
        return sum / (patch.width * patch.height);
    };
    int compared = 0;
    for (std::size_t frame = 2; frame < speedFrames.size(); frame += kFps) {
        const ZLVRenderReadout::Values values = readout.at(0, double(frame) / kFps);
        ASSERT_TRUE(values.speed);
        EXPECT_EQ(ZLVRenderOverlay::speedText(values).toStdString(), values.speed->text());
        ZLVRenderReadout::Values other = values;
        other.speed->value += 11;
        const ZLVOverlayPatch own = overlay.patchesFor(values)->at(0);
        const ZLVOverlayPatch wrong = overlay.patchesFor(other)->at(0);
        EXPECT_LT(distance(frame, own) * 2, distance(frame, wrong)) << frame;
        ++compared;
    }
    EXPECT_EQ(compared, 4);
}

TEST(VideoRender, ACancelAFailureOrAFullDiskLeavesNothingBehind)
{
    const GeneratedDrive drive(1, 3, true);
    const QString output = drive.folder.filePath("out");
    ASSERT_TRUE(QDir().mkpath(output));
    const std::string target = (output + "/video.mp4").toStdString();
    const ZLVRenderSettings settings = sourceSized(ZLVRenderLayout::PictureInPicture, {ZLVOverlay::Time});
    const std::set<std::string> before = treeOf(output);

    int frames = 0;
    const auto cancelled = render(settings, drive.momentSegments(), target, [&] { return ++frames > 12; });
    EXPECT_EQ(cancelled.status, ZLVVideoExport::Status::Cancelled);
    EXPECT_EQ(treeOf(output), before);

    // A rear recording that is no MP4 at all: refused before any library sees it.
    auto broken = drive.momentSegments();
    const QString garbage = drive.folder.filePath("garbage.mp4");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    broken[0].rearPath = garbage.toStdString();
    const auto damaged = render(settings, broken, target);
    EXPECT_EQ(damaged.status, ZLVVideoExport::Status::Damaged);
    EXPECT_EQ(damaged.message, garbage.toStdString());
    broken[0].rearPath = drive.folder.filePath("gone.mp4").toStdString();
    const auto missing = render(settings, broken, target);
    EXPECT_EQ(missing.status, ZLVVideoExport::Status::Failed);
    EXPECT_NE(missing.message.find("gone.mp4"), std::string::npos) << missing.message;
    EXPECT_EQ(treeOf(output), before);

    // The process's file size limit stands in for a full disk: past it, writes fail with EFBIG
    // (SIGXFSZ ignored), as they fail with ENOSPC on a full file system.
    renderer(); // loaded before the fork, as a viewer would have it
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{32 * 1024, 32 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const auto result = ZLVVideoExport(sourceSized(ZLVRenderLayout::SideBySide), drive.momentSegments(), target,
                                           renderer())
                                .run({}, {});
        _exit(static_cast<int>(result.status));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(ZLVVideoExport::Status::DiskFull));
    EXPECT_EQ(treeOf(output), before);
}

TEST(VideoRender, AFinishedRenderReplacesAnOldFileButNeverAFolderOrARecordingItReads)
{
    const GeneratedDrive drive(1, 2, false);
    const QString target = drive.folder.filePath("video.mp4");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const ZLVRenderSettings settings = sourceSized(ZLVRenderLayout::FrontOnly);
    ASSERT_EQ(render(settings, drive.momentSegments(), target.toStdString()).status, ZLVVideoExport::Status::Done);
    EXPECT_EQ(framesOf(target.toStdString(), kSource).size(), std::size_t(2 * kFps));

    // Never a recording it reads, by any name.
    const auto segments = drive.momentSegments();
    const QString link = drive.folder.filePath("link.mp4");
    ASSERT_TRUE(QFile::link(QString::fromStdString(segments[0].rearPath), link));
    for (const std::string& source : {segments[0].frontPath, link.toStdString()}) {
        const std::set<std::string> before = treeOf(drive.folder.path());
        const QByteArray original = [&] {
            QFile file(QString::fromStdString(source));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        const auto refused = render(settings, segments, source);
        EXPECT_EQ(refused.status, ZLVVideoExport::Status::Failed);
        EXPECT_NE(refused.message.find("would replace the recording"), std::string::npos) << refused.message;
        EXPECT_EQ(treeOf(drive.folder.path()), before);
        QFile file(QString::fromStdString(source));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), original);
    }

    const QString folder = drive.folder.filePath("taken.mp4");
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::set<std::string> before = treeOf(drive.folder.path());
    const auto refused = render(settings, drive.momentSegments(), folder.toStdString());
    EXPECT_EQ(refused.status, ZLVVideoExport::Status::Failed);
    EXPECT_EQ(treeOf(drive.folder.path()), before);
}

} // namespace
