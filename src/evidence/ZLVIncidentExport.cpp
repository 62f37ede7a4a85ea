/*
 * Runs an incident export as a fixed chain of steps, where the first one that gives a result ends
 * it. The request and the sources are checked before anything is created on the disk. Then the
 * clips are copied and sealed, the route is written, the added producers run, and the checksum
 * list follows, as it needs the hashes of all files before it. The steps share one record of what
 * was written, which feeds the producers, the checksum list and the final result. Renaming the
 * staging folder comes last; on an earlier return its destructor removes it.
 */
#include "ZLVIncidentExport.h"

#include "evidence/RecordRange.h"
#include "evidence/StagingFolder.h"
#include "telemetry/GpxText.h"
#include "telemetry/Mp4StructureCheck.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace {

constexpr const char* kRouteFileName = "route.gpx";
constexpr const char* kSumsFileName = "SHA256SUMS";
// The files made from memory are small beside the clips: each counts as this share of them.
constexpr double kSmallFileShare = 0.01;

// Ties an output name to its recording and to the SoFar member that receives its cut, so that one
// loop serves both cameras. The source is a reference into the request, which must outlive the
// clip.
struct Clip {
    const char* fileName;
    const std::string& source;
    std::optional<ZLVClipCut> ZLVIncidentExport::SoFar::*cut;
};

// Gives 0 when the file cannot be examined. The size only weighs the progress, so that is no
// reason to fail here.
std::uint64_t fileSize(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

// A name that stays one entry of the folder and one line of the checksum list.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\n\r\\") == std::string::npos;
}

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// One line per file: the hash, two spaces, the name. This is the layout sha256sum can check, which
// is why names with line breaks are refused beforehand.
std::string sumsText(const std::vector<ZLVExportedFile>& files)
{
    std::string text;
    for (const ZLVExportedFile& file : files)
        text += file.sha256 + "  " + file.name + "\n";
    return text;
}

// Progress over the whole export: each clip weighs the bytes it is expected to copy, each other
// file a small share of that.
class ProgressShares {
public:
    // The floor of 1 byte keeps the total above zero when no size is known, so the division in
    // tell() holds. With 100 MB of clips and 2 small files the total is 102 MB, and the finished
    // clips stand at about 98%.
    ProgressShares(const std::function<void(double)>& report, double clipBytes, std::size_t smallFiles)
        : m_report(report), m_clipBytes(std::max(clipBytes, 1.0)),
          m_total(m_clipBytes * (1 + kSmallFileShare * static_cast<double>(smallFiles)))
    {
    }

    // Reports `fraction` of a clip of `bytes` on top of what is done.
    void duringClip(double bytes, double fraction) const
    {
        // Leaves m_done alone: the fraction is that of the whole clip so far, so repeated reports
        // must not add up. clipDone() adds the clip once at its end.
        tell(m_done + bytes * std::clamp(fraction, 0.0, 1.0));
    }
    void clipDone(double bytes) { m_done += bytes; tell(m_done); }
    void smallFileDone() { m_done += m_clipBytes * kSmallFileShare; tell(m_done); }
    // Exactly the whole, whatever the sums' rounding made of it.
    void finished() const
    {
        if (m_report)
            m_report(1.0);
    }

private:
    void tell(double done) const
    {
        // Capped because the summed shares may round to slightly more than the total. An empty
        // progress function is allowed and skipped.
        if (m_report)
            m_report(std::min(1.0, done / m_total));
    }

    // Only a reference, so the caller's function must outlive this object.
    const std::function<void(double)>& m_report;
    double m_clipBytes;
    double m_total;
    double m_done = 0;
};

} // namespace

// The tools and the telemetry are not owned and must outlive the export; the telemetry may be
// null.
ZLVIncidentExport::ZLVIncidentExport(ZLVIncidentRequest request, const ZLVMediaTools& tools,
                                     const ZLVBlackBoxData* frontTelemetry, double lengthSeconds)
    : m_request(std::move(request)), m_tools(tools), m_frontTelemetry(frontTelemetry), m_lengthSeconds(lengthSeconds)
{
}

// The name is not checked here; run() refuses a bad or repeated one before it writes anything.
void ZLVIncidentExport::addFile(std::string name, Producer producer)
{
    m_producers.emplace_back(std::move(name), std::move(producer));
}

namespace {

using Result = ZLVIncidentExport::Result;
using Status = ZLVIncidentExport::Status;

Result ended(Status status, std::string message, ZLVIncidentExport::SoFar written)
{
    return {status, std::move(message), {}, std::move(written)};
}

Result failedBy(const FileFailure& failure, bool cancelled, ZLVIncidentExport::SoFar written)
{
    // A cancel wins over the failure, since a write or read broken off by the user also comes back
    // as an error. Only otherwise is a full disk told apart from other failures.
    if (cancelled)
        return ended(Status::Cancelled, {}, std::move(written));
    return ended(failure.isDiskFull() ? Status::DiskFull : Status::Failed, failure.message, std::move(written));
}

} // namespace

namespace {

// One run of an export: its staging folder, what it wrote so far and how it reports. Each step
// gives the result that ends the export, or nothing to go on.
class ExportRun {
public:
    using Ending = std::optional<Result>;

    ExportRun(StagingFolder& staging, ProgressShares& shares, const std::function<bool()>& cancelled)
        : m_staging(staging), m_shares(shares), m_cancelled(cancelled)
    {
    }

    Ending copyClip(const ZLVMediaTools& tools, const Clip& clip, const ZLVIncidentRequest& request, double bytes)
    {
        const ZLVClipResult copied = tools.copyClip(
            clip.source, m_staging.pathOf(clip.fileName), request.fromSeconds, request.toSeconds,
            [&](double fraction) { m_shares.duringClip(bytes, fraction); }, m_cancelled);
        if (!copied.ok())
            return failedBy({copied.error, copied.errorNumber}, copied.cancelled || m_cancelled(), written);
        // Recorded only once sealed, so that producers and the checksum list see just files that
        // are synced and hashed.
        ZLVExportedFile file;
        if (FileFailure failure = m_staging.sealFile(clip.fileName, file, m_cancelled); failure.failed())
            return failedBy(failure, m_cancelled(), written);
        written.files.push_back(file);
        written.*clip.cut = copied.cut;
        m_shares.clipDone(bytes);
        return std::nullopt;
    }

    // A file made in memory. The checksum list is written the same way but lists no file of its own.
    Ending writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes, bool listed = true)
    {
        if (m_cancelled())
            return ended(Status::Cancelled, {}, written);
        ZLVExportedFile file;
        if (FileFailure failure = m_staging.writeFile(name, bytes, file); failure.failed())
            return failedBy(failure, m_cancelled(), written);
        if (listed)
            written.files.push_back(file);
        m_shares.smallFileDone();
        return std::nullopt;
    }

    Ending produceFile(const std::string& name, const ZLVIncidentExport::Producer& producer)
    {
        if (m_cancelled())
            return ended(Status::Cancelled, {}, written);
        std::string error;
        // An empty vector is a valid, empty file; only a missing value fails the export.
        const std::optional<std::vector<std::uint8_t>> bytes = producer(written, error);
        if (!bytes)
            return ended(Status::Failed, error.empty() ? "Cannot make " + name : error, written);
        // writeFile() asks about a cancel again, which catches one that came while the producer
        // was working, and it also counts the progress.
        return writeFile(name, *bytes);
    }

    Result place(const std::string& folderName)
    {
        // The last moment a cancel is heeded. Once the rename is tried, its outcome decides, hence
        // the false passed below.
        if (m_cancelled())
            return ended(Status::Cancelled, {}, written);
        std::string folder;
        if (FileFailure failure = m_staging.placeAs(folderName, folder); failure.failed())
            return failedBy(failure, false, written);
        m_shares.finished();
        return {Status::Done, {}, folder, written};
    }

    // Public because run() builds the checksum list from it.
    ZLVIncidentExport::SoFar written;

private:
    StagingFolder& m_staging;
    ProgressShares& m_shares;
    const std::function<bool()>& m_cancelled;
};

} // namespace

ZLVIncidentExport::Result ZLVIncidentExport::run(const std::function<void(double)>& progress,
                                                 const std::function<bool()>& cancelledByCaller)
{
    // Wrapped so that the steps can call it without asking whether the caller gave a function. It
    // lives until run() returns, as the steps keep a reference to it.
    const std::function<bool()> cancelled = [&] { return cancelledByCaller && cancelledByCaller(); };
    if (std::string problem = requestProblem(); !problem.empty())
        return ended(Status::Failed, problem, {});
    if (std::optional<Result> refused = unsoundSource())
        return *refused;
    StagingFolder staging(m_request.parentFolder);
    if (staging.creationFailure().failed())
        return failedBy(staging.creationFailure(), false, {});

    const Clip clips[] = {{"front.mp4", m_request.frontPath, &SoFar::frontCut},
                          {"rear.mp4", m_request.rearPath, &SoFar::rearCut}};
    std::vector<double> clipBytes;
    for (const Clip& clip : clips)
        clipBytes.push_back(clip.source.empty() ? 0.0 : expectedClipBytes(clip.source));
    // The 2 stands for the route and the checksum list. With three producers that makes five small
    // files and a total of 1.05 times the clips' bytes.
    ProgressShares shares(progress, clipBytes[0] + clipBytes[1], m_producers.size() + 2);
    ExportRun steps(staging, shares, cancelled);

    for (std::size_t index = 0; index < std::size(clips); ++index) {
        if (clips[index].source.empty())
            continue;
        // Passes the same estimate that went into the total; another figure would let the shares
        // drift from the whole.
        if (auto end = steps.copyClip(m_tools, clips[index], m_request, clipBytes[index]))
            return *end;
    }
    if (auto end = steps.writeFile(kRouteFileName, bytesOf(routeGpx())))
        return *end;
    for (const auto& [name, producer] : m_producers) {
        if (auto end = steps.produceFile(name, producer))
            return *end;
    }
    if (auto end = steps.writeFile(kSumsFileName, bytesOf(sumsText(steps.written.files)), false))
        return *end;
    return steps.place(m_request.folderName);
}

std::string ZLVIncidentExport::requestProblem() const
{
    if (m_request.frontPath.empty() && m_request.rearPath.empty())
        return "No recording to export";
    // Written as a negation so that a NaN at either end is refused as well. A range whose ends are
    // equal passes.
    if (!(m_request.fromSeconds <= m_request.toSeconds))
        return "The range ends before it starts";
    if (!isPlainName(m_request.folderName))
        return "Not a folder name: " + m_request.folderName;
    // Names the export uses itself are taken from the start, those of both clips even when one
    // camera is missing. Each accepted name joins the list, so a second producer with the same
    // name is refused instead of clashing with the first one's file.
    std::vector<std::string> names{kRouteFileName, kSumsFileName, "front.mp4", "rear.mp4"};
    for (const auto& [name, producer] : m_producers) {
        if (!isPlainName(name) || std::find(names.begin(), names.end(), name) != names.end())
            return "Not a usable file name: " + name;
        names.push_back(name);
    }
    return {};
}

std::optional<ZLVIncidentExport::Result> ZLVIncidentExport::unsoundSource() const
{
    for (const std::string& source : {m_request.frontPath, m_request.rearPath}) {
        if (source.empty())
            continue;
        const Mp4StructureCheck::Result check = Mp4StructureCheck::check(source.c_str());
        // A file that cannot be opened says nothing about its content, so it is reported as a
        // plain failure with the reason and not as damaged.
        if (check.problem == Mp4StructureCheck::Problem::Unopenable)
            return ended(Status::Failed, source + ": " + check.text(), {});
        if (!check.passed())
            return ended(Status::Damaged, source, {});
    }
    return std::nullopt;
}

double ZLVIncidentExport::expectedClipBytes(const std::string& source) const
{
    const double size = static_cast<double>(fileSize(source));
    // Without a usable length the whole size is the estimate. Otherwise a 600 MB recording of 60
    // s, exported from 10 s to 25 s, counts as 600 * 15 / 60 = 150 MB.
    if (!(m_lengthSeconds > 0))
        return size;
    return size * std::clamp((m_request.toSeconds - m_request.fromSeconds) / m_lengthSeconds, 0.0, 1.0);
}

std::string ZLVIncidentExport::routeGpx() const
{
    std::vector<ZLVTrackPoint> points;
    if (m_frontTelemetry) {
        // The record count and the length together map the range's seconds to record indices, and
        // only those records become points.
        const RecordRange range = RecordRange::covering(m_frontTelemetry->m_NMEAEnds().size(), m_lengthSeconds,
                                                        m_request.fromSeconds, m_request.toSeconds);
        points = ZLVTrackPoints::pointsOfRecords(*m_frontTelemetry, range.first, range.end);
    }
    std::ostringstream text;
    writeGpxTrack(points, text);
    return text.str();
}
