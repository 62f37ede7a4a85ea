#pragma once

#include "render/ZLVRenderSegment.h"
#include "render/ZLVRenderSettings.h"
#include "render/ZLVVideoRenderer.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A render of a drive into one video file, run on a worker thread: written into a private hidden
// folder beside the target and moved into place only when the whole file is written, so that a
// cancel, an error or a full disk leaves nothing behind.
class ZLVVideoExport {
public:
    ZLVVideoExport(ZLVRenderSettings settings, std::vector<ZLVRenderSegment> segments, std::string targetPath,
                   const ZLVVideoRenderer& renderer);

    // Damaged: a recording failed Mp4StructureCheck before any library was given it; the message
    // is its path.
    enum class Status { Done, Cancelled, DiskFull, Failed, Damaged };
    struct Result {
        Status status = Status::Failed;
        std::string message;
        std::int64_t frames = 0;
    };
    // progress: fraction 0..1; cancelled(): polled between frames.
    Result run(const std::function<void(double)>& progress, const std::function<bool()>& cancelled) const;

    // The frame the video would show at `seconds` of its first recording, for a preview; a null
    // image, with the reason in `error`, when there is none.
    QImage previewAt(double seconds, std::string& error) const;

    // "2024-03-07T09:00:05.000000Z": the camera's clock (which knows no time zone) as it stands.
    static std::string creationTimeOf(const ZLVRenderSegment& first);

private:
    struct Drawing;
    ZLVVideoRenderInput inputFor(Drawing& drawing) const;

    ZLVRenderSettings m_settings;
    std::vector<ZLVRenderSegment> m_segments;
    std::string m_target;
    const ZLVVideoRenderer& m_renderer;
};
