// The whole export on generated recordings with the real module: what it leaves in the parent
// folder when it finishes, when it is cancelled, when something fails and when the disk is full.

#include "EvidenceFixture.h"

#include "evidence/ZLVIncidentExport.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Status = ZLVIncidentExport::Status;
const std::string kFolderName = "Incident 2026-12-16 10.31.05";

// Both folders are temporary and go when the setup is destroyed, and exportOf hands out a pointer
// to telemetry, so a setup has to outlive its exports and the checks on the disk.
struct ExportSetup {
    GeneratedMoment moment;
    QTemporaryDir parent;
    ZLVBlackBoxData telemetry;

    ExportSetup()
    {
        EXPECT_TRUE(telemetry.ExtractStreamInformation(moment.front.c_str()));
        // Something of the user's already there, which no export may touch.
        QFile other(parent.filePath(QStringLiteral("notes.txt")));
        EXPECT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("mine\n");
    }

    // The default range starts and ends between key frames, which lie on whole seconds, so the
    // cuts have to widen it.
    ZLVIncidentRequest request(double from = 2.3, double to = 5.6) const
    {
        ZLVIncidentRequest request;
        request.frontPath = moment.front;
        request.rearPath = moment.rear;
        request.fromSeconds = from;
        request.toSeconds = to;
        request.parentFolder = parent.path().toStdString();
        request.folderName = kFolderName;
        return request;
    }

    // Telemetry was read from the front recording, so without a front path the pointer is null.
    // The rear-only case still expects route.gpx, so the export must then get its route without
    // this object.
    ZLVIncidentExport exportOf(const ZLVIncidentRequest& request) const
    {
        return ZLVIncidentExport(request, mediaTools(), request.frontPath.empty() ? nullptr : &telemetry, kSeconds);
    }
};

std::vector<std::string> namesOf(const std::vector<ZLVExportedFile>& files)
{
    std::vector<std::string> names;
    for (const ZLVExportedFile& file : files)
        names.push_back(file.name);
    return names;
}

ZLVIncidentExport::Result runQuietly(ZLVIncidentExport& incident, const std::function<bool()>& cancelled = {})
{
    return incident.run({}, cancelled);
}

} // namespace

// Compares the result's own account with what is on the disk, then lets sha256sum judge the
// checksums. An empty path drops just that camera's clip from the expected list.
TEST(IncidentExport, WritesEveryFileAndChecksumsThatSha256sumAccepts)
{
    const struct {
        const char* name;
        bool front, rear;
        std::vector<std::string> files;
    } cases[] = {
        {"both cameras", true, true, {"front.mp4", "rear.mp4", "route.gpx", "front.png", "report.pdf"}},
        {"front only", true, false, {"front.mp4", "route.gpx", "front.png", "report.pdf"}},
        {"rear only", false, true, {"rear.mp4", "route.gpx", "front.png", "report.pdf"}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const ExportSetup setup;
        ZLVIncidentRequest request = setup.request();
        if (!example.front)
            request.frontPath.clear();
        if (!example.rear)
            request.rearPath.clear();
        ZLVIncidentExport incident = setup.exportOf(request);
        // The still comes from the rear recording in every case, so front.png can be made even
        // when the request has no front path. Returning nullopt is how a producer reports failure.
        incident.addFile("front.png", [&](const ZLVIncidentExport::SoFar&, std::string& error) {
            const ZLVStill still = mediaTools().stillAt(setup.moment.rear, 3);
            error = "no still";
            return still.png.empty() ? std::nullopt : std::optional<std::vector<std::uint8_t>>(still.png);
        });
        std::vector<std::string> seenByReport;
        bool reportSawCuts = false;
        // Producers run in the order they were added, so the report, added last, is handed every
        // name but its own. With both cameras that is front.mp4, rear.mp4, route.gpx and
        // front.png. The cuts must be known by then too.
        incident.addFile("report.pdf", [&](const ZLVIncidentExport::SoFar& soFar, std::string&) {
            seenByReport = namesOf(soFar.files);
            reportSawCuts = soFar.frontCut.has_value() == example.front && soFar.rearCut.has_value() == example.rear;
            return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'});
        });
        std::vector<double> progress;
        const ZLVIncidentExport::Result result
            = incident.run([&](double fraction) { progress.push_back(fraction); }, [] { return false; });

        ASSERT_EQ(result.status, Status::Done) << result.message;
        EXPECT_EQ(result.folder, setup.parent.filePath(QString::fromStdString(kFolderName)).toStdString());
        EXPECT_EQ(namesOf(result.written.files), example.files);
        EXPECT_EQ(seenByReport, std::vector<std::string>(example.files.begin(), example.files.end() - 1));
        EXPECT_TRUE(reportSawCuts);
        // The start moves back to a key frame and the end forward to one: 2.3 becomes 2 and 5.6
        // becomes 6.
        if (example.front) {
            ASSERT_TRUE(result.written.frontCut);
            EXPECT_NEAR(result.written.frontCut->firstSeconds, 2, 1e-6);
            EXPECT_NEAR(result.written.frontCut->lastSeconds, 6, 1e-6);
        }

        // treeOf lists hidden entries too, so a leftover temporary file would fail the comparison.
        // SHA256SUMS is not among written.files and is added by hand.
        std::set<std::string> expectedTree{"notes.txt", kFolderName, kFolderName + "/SHA256SUMS"};
        for (const std::string& name : example.files)
            expectedTree.insert(kFolderName + "/" + name);
        EXPECT_EQ(treeOf(setup.parent.path()), expectedTree);
        for (const ZLVExportedFile& file : result.written.files)
            EXPECT_EQ(QFileInfo(QString::fromStdString(result.folder + "/" + file.name)).size(), qint64(file.bytes));

        // Names in the list are looked up from the working folder, so the tool runs inside the
        // export's folder. With --strict a malformed line is an error, not a warning.
        const ToolRun check = runTool(QStringLiteral("sha256sum"), {"--strict", "-c", "SHA256SUMS"},
                                      QString::fromStdString(result.folder));
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        // sha256sum prints one line for each file it checks. The count catches a file left out of
        // the list, which the exit code alone would not show.
        EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), std::ptrdiff_t(example.files.size()));

        ASSERT_FALSE(progress.empty());
        // Repeated values pass, a step back does not.
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progress.back(), 1.0);
    }
}

// There is one record a second, and the one current at the start counts: 2.3 falls in second 2 and
// 5.6 in second 5, which gives four points. The route is not widened to 6 as the clips are.
TEST(IncidentExport, RouteHoldsTheFixesOfTheRange)
{
    const ExportSetup setup;
    ZLVIncidentExport incident = setup.exportOf(setup.request(2.3, 5.6));
    const ZLVIncidentExport::Result result = runQuietly(incident);
    ASSERT_EQ(result.status, Status::Done) << result.message;
    QFile gpx(QString::fromStdString(result.folder + "/route.gpx"));
    ASSERT_TRUE(gpx.open(QIODevice::ReadOnly));
    const QByteArray text = gpx.readAll();
    EXPECT_TRUE(text.startsWith("<?xml")) << text.toStdString();
    EXPECT_EQ(text.count("<trkpt "), 4) << "the records of seconds 2, 3, 4 and 5";
}

// Whatever holds the wanted name, folder or plain file, the export still ends Done, in a folder
// with " (2)" added to the name.
TEST(IncidentExport, AnExistingEntryOfTheSameNameIsNeverTouched)
{
    const struct {
        const char* name;
        bool folder;
        bool withContent;
    } cases[] = {{"a folder with a file", true, true}, {"an empty folder", true, false}, {"a file", false, true}};
    for (const auto& existing : cases) {
        SCOPED_TRACE(existing.name);
        const ExportSetup setup;
        const QString taken = setup.parent.filePath(QString::fromStdString(kFolderName));
        if (existing.folder) {
            ASSERT_TRUE(QDir().mkdir(taken));
        }
        if (existing.withContent) {
            QFile file(existing.folder ? taken + "/kept.txt" : taken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept\n");
        }
        const std::set<std::string> before = treeOf(setup.parent.path());

        ZLVIncidentExport incident = setup.exportOf(setup.request());
        const ZLVIncidentExport::Result result = runQuietly(incident);
        ASSERT_EQ(result.status, Status::Done) << result.message;
        EXPECT_EQ(result.folder, (taken + " (2)").toStdString());
        std::set<std::string> after = treeOf(setup.parent.path());
        // erase returns 1 when the entry is still there and takes it out, so what stays in the set
        // is what the export added. The rfind from position 0 below can match only at the start,
        // which makes it a prefix test.
        for (const std::string& entry : before)
            EXPECT_EQ(after.erase(entry), 1u) << entry;
        for (const std::string& entry : after)
            EXPECT_EQ(entry.rfind(kFolderName + " (2)", 0), 0u) << entry;
    }
}

TEST(IncidentExport, CancelAndFailuresLeaveTheParentAsItWas)
{
    const struct {
        const char* name;
        Status status;
        int cancelAfterPolls;      // 0: never
        bool producerFails;
        std::string producerName;
        bool brokenFront;
    } cases[] = {
        {"cancel during the first clip", Status::Cancelled, 5, false, "report.pdf", false},
        {"cancel late", Status::Cancelled, 0, false, "report.pdf", false},
        {"a producer fails", Status::Failed, 0, true, "report.pdf", false},
        {"a file name that leaves the folder", Status::Failed, 0, false, "../report.pdf", false},
        {"a file name taken by the export", Status::Failed, 0, false, "SHA256SUMS", false},
        // Refused before libavformat opens it.
        {"a broken recording", Status::Damaged, 0, false, "report.pdf", true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const ExportSetup setup;
        ZLVIncidentRequest request = setup.request();
        // The file goes into the recordings' folder, not the parent, so it cannot disturb the
        // comparison. It closes at the end of this block, so its bytes are written out before the
        // export reads them.
        if (example.brokenFront) {
            const QString broken = setup.moment.folder.filePath(QStringLiteral("broken.mp4"));
            QFile file(broken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(100000, 'x'));
            request.frontPath = broken.toStdString();
        }
        const std::set<std::string> before = treeOf(setup.parent.path());
        ZLVIncidentExport incident = setup.exportOf(request);
        // Set by the first producer, which runs once the clips and the route are written, and seen
        // at the next poll. The late case therefore has finished files to clear away.
        bool cancelNow = false;
        incident.addFile("map.png", [&](const ZLVIncidentExport::SoFar&, std::string&) {
            cancelNow = example.cancelAfterPolls == 0 && example.status == Status::Cancelled;
            return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(1000, 7));
        });
        // Two cases fail by name alone: ../report.pdf would land in the parent folder itself, and
        // SHA256SUMS belongs to the checksum list.
        incident.addFile(example.producerName, [&](const ZLVIncidentExport::SoFar&, std::string& error) {
            error = "the report could not be drawn";
            return example.producerFails ? std::nullopt
                                         : std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(10, 1));
        });
        int polls = 0;
        // With cancelAfterPolls at 5, the first five polls answer false and the sixth stops the
        // export.
        const ZLVIncidentExport::Result result = incident.run({}, [&] {
            ++polls;
            return cancelNow || (example.cancelAfterPolls > 0 && polls > example.cancelAfterPolls);
        });
        EXPECT_EQ(result.status, example.status) << result.message;
        if (example.status != Status::Cancelled) {
            EXPECT_FALSE(result.message.empty());
        }
        EXPECT_EQ(treeOf(setup.parent.path()), before);
    }
}

// The process's file size limit stands in for a full disk: past it, writes fail with EFBIG
// (SIGXFSZ ignored), as they fail with ENOSPC on a full file system.
TEST(IncidentExport, AFullDiskIsReportedWithNothingLeftBehind)
{
    const struct {
        const char* name;
        // The limit applies to each file, not to their total. At 64 KiB a clip of the whole
        // recording is already too big; at 4 MiB the clips fit and the producer's 5 MiB do not.
        rlim_t fileSizeLimit;
        std::size_t producedBytes;
    } cases[] = {
        {"during a clip", 64 * 1024, 10},
        {"during a file of the caller's", 4 * 1024 * 1024, 5 * 1024 * 1024},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const ExportSetup setup;
        mediaTools(); // loaded before the fork, as a viewer would have it
        const std::set<std::string> before = treeOf(setup.parent.path());
        // The limit holds for a whole process, and a lowered hard limit cannot be raised again
        // without privilege, so it is set in a child and the tests that follow can write freely.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // By default SIGXFSZ kills the process; ignored, it lets the write return an error the
            // export can handle.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{example.fileSizeLimit, example.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            ZLVIncidentExport incident = setup.exportOf(setup.request(0, kSeconds));
            incident.addFile("map.png", [&](const ZLVIncidentExport::SoFar&, std::string&) {
                return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(example.producedBytes, 1));
            });
            // _exit runs no destructors, so the child does not delete the temporary folders the
            // parent process still has to look at. The status travels back as the exit code.
            _exit(static_cast<int>(runQuietly(incident).status));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(Status::DiskFull));
        EXPECT_EQ(treeOf(setup.parent.path()), before);
    }
}
