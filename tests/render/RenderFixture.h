/*
 * Makes the input of a render, runs it and reads the result back. GeneratedDrive has a generator
 * program fill a temporary folder with recordings, scans them and turns them into segments;
 * render() hands these to ZLVVideoExport, and framesOf, counterAt, probe and treeOf examine what
 * came out. The generator, ffmpeg and ffprobe all run through runTool, each waited for to its end.
 * The segments name files in the drive's folder, which is deleted with the drive, so the drive
 * must outlive every use of them and of a video written there.
 */
#pragma once

// Generated drives for the render's tests, the render run in this process through the real
// module, and the frames of its output read back with ffmpeg.

#include "BuildTree.h"
#include "FrameCounter.h"
#include "render/ZLVRenderModule.h"
#include "render/ZLVRenderPlan.h"
#include "render/ZLVVideoExport.h"
#include "render/ZLVVideoRenderer.h"

#include "library/ZLVMediaScanner.h"
#include "library/ZLVTripGrouper.h"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace render_test {

// At 10 frames a second a frame lasts a tenth of a second, so the stretch from 1.0 to 3.0 s is
// frames 10 to 29.
constexpr int kFps = 10;
constexpr int kWidth = 640;
constexpr int kHeight = 360;
// Start of the first recording and of the drive it belongs to. GeneratedDrive spells out the same
// date, hour and minute again for each recording, and tests name files by it, so these must change
// together.
constexpr const char* kDriveStart = "2024-03-07 09:00:00";

struct ToolRun {
    // Stays -1 unless the program ended normally, so a crash cannot pass for exit code 0.
    int exitCode = -1;
    // Kept as bytes, because ffmpeg's output here can be raw pictures or samples, not text.
    QByteArray out;
    std::string err;
};

inline ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits without a time limit. QProcess goes on collecting the output meanwhile, so a program
    // that writes many megabytes of frames does not block on a full pipe.
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError().toStdString()};
}

// The overlays' text needs the fonts of a GUI application (offscreen under CTest).
inline void ensureGuiApplication()
{
    // Qt allows one application object in a process, so later calls must leave the first one
    // alone.
    if (QCoreApplication::instance())
        return;
    // Static, because QGuiApplication keeps referring to argc and argv for as long as it lives,
    // which is beyond this function.
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

// `count` recordings of both cameras of `seconds` each, one after another in one drive, in one
// folder; with sound, AAC unless `soundCodecs` names each recording's codec.
struct GeneratedDrive {
    QTemporaryDir folder;

    explicit GeneratedDrive(int count = 1, int seconds = 4, bool audio = true, const QStringList& soundCodecs = {})
    {
        for (int index = 0; index < count; ++index) {
            // Only the seconds are filled in, with two digits: the third recording of three
            // seconds starts at 09:00:06. count * seconds must therefore stay within one minute.
            const QString start = QStringLiteral("2024-03-07 09:00:%1").arg(index * seconds, 2, 10, QLatin1Char('0'));
            QStringList arguments{"moment", folder.path(), "--kind", "always", "--cameras", "front,rear",
                                  "--seconds", QString::number(seconds), "--fps", QString::number(kFps), "--size",
                                  QStringLiteral("%1x%2").arg(kWidth).arg(kHeight), "--start", start,
                                  "--drive-start", kDriveStart, "--seed", "3"};
            if (audio)
                arguments << "--audio";
            // The list may be shorter than `count`: recordings past its end keep the generator's
            // own codec.
            if (index < soundCodecs.size())
                arguments << "--audio-codec" << soundCodecs[index];
            const ToolRun made = runTool(QString::fromUtf8(BuildTree::fixturegenProgram()), arguments);
            // A constructor cannot use the ASSERT macros, which return from the function. A failed
            // generator is recorded here and the test runs on, with recordings lacking.
            EXPECT_EQ(made.exitCode, 0) << made.err;
        }
    }

    std::vector<ZLVTripMoment> moments() const
    {
        return ZLVTripGrouper::momentsOf(ZLVMediaScanner::scan(folder.path().toStdString()));
    }
    std::vector<ZLVRenderSegment> momentSegments(ZLVRenderPlan::Range range = {}) const
    {
        std::string problem;
        // at(0) throws when the scan found nothing, which fails the test instead of reading past
        // the end.
        auto segments = ZLVRenderPlan::ofMoment(moments().at(0), range, problem);
        EXPECT_FALSE(segments.empty()) << problem;
        return segments;
    }
    std::vector<ZLVRenderSegment> tripSegments(ZLVRenderPlan::Range range = {}) const
    {
        // The recordings follow each other without a gap and share one drive start, so they are
        // expected to group into exactly one trip.
        const auto trips = ZLVTripGrouper::tripsOf(ZLVMediaScanner::scan(folder.path().toStdString()));
        EXPECT_EQ(trips.size(), 1u);
        std::string problem;
        auto segments = ZLVRenderPlan::ofTrip(trips.at(0), range, problem);
        EXPECT_FALSE(segments.empty()) << problem;
        return segments;
    }
};

inline const ZLVVideoRenderer& renderer()
{
    std::string error;
    const ZLVVideoRenderer* loaded = ZLVRenderModule::renderer(&error);
    EXPECT_TRUE(loaded) << "the render module did not load: " << error;
    // A reference cannot express "none", so without a module the whole test process stops here.
    if (!loaded)
        std::abort();
    return *loaded;
}

inline ZLVRenderSettings sourceSized(ZLVRenderLayout layout, std::vector<ZLVOverlay> overlays = {})
{
    ZLVRenderSettings settings;
    settings.layout = layout;
    settings.size = ZLVRenderSize::Source;
    settings.overlays = std::move(overlays);
    return settings;
}

inline ZLVVideoExport::Result render(const ZLVRenderSettings& settings, const std::vector<ZLVRenderSegment>& segments,
                                     const std::string& target, const std::function<bool()>& cancelled = {},
                                     std::vector<double>* progress = nullptr)
{
    ensureGuiApplication();
    // `cancelled` may be empty and is passed on as it is; the progress values are dropped when no
    // vector is given.
    return ZLVVideoExport(settings, segments, target, renderer())
        .run([&](double fraction) { if (progress) progress->push_back(fraction); }, cancelled);
}

// Every frame of the video, decoded by ffmpeg.
inline std::vector<QImage> framesOf(const std::string& video, QSize size)
{
    const ToolRun decoded = runTool(QStringLiteral("ffmpeg"), {"-v", "error", "-i", QString::fromStdString(video), "-f",
                                                               "rawvideo", "-pix_fmt", "bgra", "-"});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    // Raw video has no headers, so frames are told apart by size alone: 640 x 360 x 4 = 921600
    // bytes each. A wrong `size` would cut the stream at wrong places.
    const qsizetype frameBytes = qsizetype(size.width()) * size.height() * 4;
    std::vector<QImage> frames;
    // An incomplete last frame is dropped. The copy is needed because the QImage only points into
    // the decoded bytes, which are gone when the function returns.
    for (qsizetype at = 0; at + frameBytes <= decoded.out.size(); at += frameBytes)
        frames.push_back(QImage(reinterpret_cast<const uchar*>(decoded.out.constData() + at), size.width(), size.height(),
                                QImage::Format_ARGB32)
                             .copy());
    return frames;
}

// The frame counter the picture at `place` of the frame shows (a generated picture scaled there).
inline int counterAt(const QImage& frame, const ZLVPictureRect& place)
{
    return readFrameCounter(frame.copy(place.x, place.y, place.width, place.height), QSize(kWidth, kHeight));
}

// Every path below `folder`, hidden ones too.
inline std::set<std::string> treeOf(const QString& folder)
{
    // A sorted set, so two listings compare equal whatever order the file system gives.
    std::set<std::string> tree;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        tree.insert(entries.next().toStdString());
    return tree;
}

// The text comes back as ffprobe printed it, line ends included, which is why expected values end
// in "\n".
inline std::string probe(const std::string& video, const QStringList& what)
{
    const ToolRun probed = runTool(QStringLiteral("ffprobe"), QStringList{"-v", "error"} + what
                                                                  + QStringList{QString::fromStdString(video)});
    EXPECT_EQ(probed.exitCode, 0) << probed.err;
    return probed.out.toStdString();
}

} // namespace render_test
