/*
 * Drives one render from checked recordings to a finished file, or to a single preview image. Both
 * ways first run the structure check over every source, then build a drawing state from the
 * segments' telemetry and hand the renderer an input whose callbacks lead back into that state.
 * The renderer asks for the geometry once it knows the picture sizes, which also creates the
 * overlay, and then for the overlay of each frame. A full render goes into a staging folder and is
 * placed under the target name as the last step.
 */
#include "ZLVVideoExport.h"

#include "evidence/StagingFolder.h"
#include "library/ZLVTripGrouper.h"
#include "render/ZLVRenderGeometry.h"
#include "render/ZLVRenderOverlay.h"
#include "render/ZLVRenderReadout.h"
#include "render/ZLVVideoRenderer.h"
#include "telemetry/Mp4StructureCheck.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

using Status = ZLVVideoExport::Status;
using Result = ZLVVideoExport::Result;

// The name the video is written under inside the staging folder.
constexpr const char* kWorkName = "video.mp4";

// A bare name gives ".", "/video.mp4" gives "/" and "/trips/video.mp4" gives "/trips".
std::string parentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A cancel wins over the failure, since stopping the work can itself surface as an error.
// Otherwise a full disk gets its own status, and the message is kept in both cases.
Result failedBy(const FileFailure& failure, bool cancelled)
{
    if (cancelled)
        return {Status::Cancelled, {}};
    return {failure.isDiskFull() ? Status::DiskFull : Status::Failed, failure.message};
}

// A target that is one of the recordings read (by any name) would be replaced by the video made
// from it: refused, so that no recording is ever lost to a slip on the command line.
std::optional<Result> targetIsASource(const std::string& target, const std::vector<ZLVRenderSegment>& segments)
{
    struct stat targetStatus {};
    // With no file found at the target there is nothing a recording could be matched with.
    if (::stat(target.c_str(), &targetStatus) != 0)
        return std::nullopt;
    for (const ZLVRenderSegment& segment : segments) {
        for (const std::string& source : {segment.frontPath, segment.rearPath}) {
            struct stat sourceStatus {};
            // Device and inode together identify a file whatever path leads to it, so a symbolic
            // link, a hard link or another spelling of the path is recognised too.
            if (!source.empty() && ::stat(source.c_str(), &sourceStatus) == 0
                && sourceStatus.st_dev == targetStatus.st_dev && sourceStatus.st_ino == targetStatus.st_ino)
                return Result{Status::Failed, "The video would replace the recording it is made of: " + target};
        }
    }
    return std::nullopt;
}

// Goes through both files of every segment and stops at the first problem. An unopenable file is a
// plain failure with its reason in the message; any other problem gives Damaged, with just the
// path as message.
std::optional<Result> unsoundSource(const std::vector<ZLVRenderSegment>& segments)
{
    for (const ZLVRenderSegment& segment : segments) {
        for (const std::string& source : {segment.frontPath, segment.rearPath}) {
            if (source.empty())
                continue;
            const Mp4StructureCheck::Result check = Mp4StructureCheck::check(source.c_str());
            if (check.problem == Mp4StructureCheck::Problem::Unopenable)
                return Result{Status::Failed, source + ": " + check.text()};
            if (!check.passed())
                return Result{Status::Damaged, source};
        }
    }
    return std::nullopt;
}

} // namespace

ZLVVideoExport::ZLVVideoExport(ZLVRenderSettings settings, std::vector<ZLVRenderSegment> segments,
                               std::string targetPath, const ZLVVideoRenderer& renderer)
    : m_settings(std::move(settings)), m_segments(std::move(segments)), m_target(std::move(targetPath)),
      m_renderer(renderer)
{
}

// The start within the recording is rounded down to whole seconds: a clock start of 09:00:00 and a
// stretch from 5.7 s give 09:00:05. In a text like "2024-03-07 09:00:05" index 10 is the blank
// between date and time, which becomes the "T".
std::string ZLVVideoExport::creationTimeOf(const ZLVRenderSegment& first)
{
    std::string text = ZLVTripGrouper::clockText(first.clockStart + static_cast<std::int64_t>(std::floor(first.fromSeconds)));
    if (text.size() > 10)
        text[10] = 'T';
    return text + ".000000Z";
}

// What the renderer's callbacks share during one render or preview. The overlay is made from the
// readout, which is declared first and so is destroyed last.
struct ZLVVideoExport::Drawing {
    explicit Drawing(const std::vector<ZLVRenderSegment>& segments) : readout(segments) {}
    const ZLVRenderReadout readout;
    // Made once the renderer knows the pictures' sizes.
    std::unique_ptr<ZLVRenderOverlay> overlay;
};

// Needs at least one segment, as the creation time comes from the first. The callbacks hold this
// object and the drawing by reference, so both must outlive the use of the returned input.
ZLVVideoRenderInput ZLVVideoExport::inputFor(Drawing& drawing) const
{
    ZLVVideoRenderInput input;
    input.settings = m_settings;
    input.segments = m_segments;
    input.creationTime = creationTimeOf(m_segments.front());
    input.geometryFor = [this, &drawing](ZLVPictureSize front, ZLVPictureSize rear) {
        const ZLVRenderGeometry geometry = ZLVRenderGeometry::of(m_settings, front, rear);
        drawing.overlay = std::make_unique<ZLVRenderOverlay>(m_settings, geometry, drawing.readout);
        return geometry;
    };
    input.overlayAt = [this, &drawing](std::size_t segment, double seconds) -> ZLVOverlayPatches {
        // Until geometryFor has been called there is no overlay, and nothing is drawn.
        if (!drawing.overlay || m_settings.overlays.empty())
            return nullptr;
        return drawing.overlay->patchesFor(drawing.readout.at(segment, seconds));
    };
    return input;
}

QImage ZLVVideoExport::previewAt(double seconds, std::string& error) const
{
    if (m_segments.empty()) {
        error = "No recording to render";
        return {};
    }
    if (std::optional<Result> refused = unsoundSource(m_segments)) {
        error = refused->message;
        return {};
    }
    Drawing drawing(m_segments);
    const ZLVPreviewFrame frame = m_renderer.previewFrame(inputFor(drawing), seconds);
    error = frame.error;
    if (frame.argb.empty())
        return {};
    QImage image(frame.width, frame.height, QImage::Format_RGB32);
    // The renderer's pixels lie row after row without gaps, so row 2 of a picture 1920 wide starts
    // at element 3840. The image's rows are addressed through scanLine, which keeps the copy
    // independent of its line layout.
    for (int row = 0; row < frame.height; ++row)
        std::copy_n(frame.argb.begin() + std::ptrdiff_t(row) * frame.width, frame.width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(row)));
    return image;
}

ZLVVideoExport::Result ZLVVideoExport::run(const std::function<void(double)>& progress,
                                           const std::function<bool()>& cancelledByCaller) const
{
    // Wrapped so that a caller may pass an empty function: the renderer can then call it without a
    // test, and it answers false.
    const std::function<bool()> cancelled = [&] { return cancelledByCaller && cancelledByCaller(); };
    if (m_segments.empty())
        return {Status::Failed, "No recording to render"};
    if (m_target.empty() || m_target.back() == '/')
        return {Status::Failed, "Not a file name: " + m_target};
    if (std::optional<Result> refused = targetIsASource(m_target, m_segments))
        return *refused;
    if (std::optional<Result> refused = unsoundSource(m_segments))
        return *refused;
    StagingFolder staging(parentOf(m_target));
    if (staging.creationFailure().failed())
        return failedBy(staging.creationFailure(), false);

    Drawing drawing(m_segments);
    const ZLVVideoRenderResult rendered
        = m_renderer.render(inputFor(drawing), staging.pathOf(kWorkName), progress, cancelled);
    // The cancel is asked for again because the renderer can return a bare error for work that a
    // cancel cut short.
    if (!rendered.ok())
        return failedBy({rendered.error, rendered.errorNumber}, rendered.cancelled || cancelled());
    // The last moment a cancel counts: from here on the finished file is moved to the target.
    if (cancelled())
        return {Status::Cancelled, {}};
    if (FileFailure failure = staging.placeFileAs(kWorkName, m_target); failure.failed())
        return failedBy(failure, false);
    return {Status::Done, {}, rendered.frames};
}
