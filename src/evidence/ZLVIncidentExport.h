#pragma once

#include "evidence/ZLVExportedFile.h"
#include "evidence/ZLVIncidentRequest.h"
#include "evidence/ZLVMediaTools.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ZLVBlackBoxData;

// The whole export of an incident, run on a worker thread: the clips of the range ("front.mp4",
// "rear.mp4"), its fixes ("route.gpx"), the caller's files (stills, map, report) and "SHA256SUMS",
// written into a private hidden folder inside the parent and renamed into place only when every
// write succeeded, so that a cancel, an error or a full disk leaves nothing behind.
class ZLVIncidentExport {
public:
    struct SoFar {
        std::vector<ZLVExportedFile> files;
        std::optional<ZLVClipCut> frontCut, rearCut;
    };
    // A file made by the caller: its bytes, or nothing to fail the export with `error`. Producers run
    // in the order added, after the clips and the GPX; each sees what was written before it.
    using Producer = std::function<std::optional<std::vector<std::uint8_t>>(const SoFar&, std::string& error)>;

    ZLVIncidentExport(ZLVIncidentRequest request, const ZLVMediaTools& tools, const ZLVBlackBoxData* frontTelemetry,
                      double lengthSeconds);

    void addFile(std::string name, Producer producer);

    // Damaged: a recording failed Mp4StructureCheck before any library was given it; the message
    // is its path.
    enum class Status { Done, Cancelled, DiskFull, Failed, Damaged };
    struct Result {
        Status status = Status::Failed;
        std::string message;
        std::string folder; // the finished folder's path when Done
        SoFar written;      // what was written before it ended (removed again unless Done)
    };
    // progress: fraction 0..1 of the whole (the clips weighted by their bytes); cancelled(): polled often.
    Result run(const std::function<void(double)>& progress, const std::function<bool()>& cancelled);

private:
    // Why the request cannot be exported (no recording, a range that ends before it starts, a name
    // that is not one plain file or folder name); empty when it can.
    std::string requestProblem() const;
    // Nothing when both recordings can be given to the media libraries, else why not.
    std::optional<Result> unsoundSource() const;
    // What a clip of the range will roughly weigh: its share of the recording's size.
    double expectedClipBytes(const std::string& source) const;
    // The range's fixes, from the front recording's telemetry (an empty track without it).
    std::string routeGpx() const;

    ZLVIncidentRequest m_request;
    const ZLVMediaTools& m_tools;
    const ZLVBlackBoxData* m_frontTelemetry;
    double m_lengthSeconds;
    std::vector<std::pair<std::string, Producer>> m_producers;
};
