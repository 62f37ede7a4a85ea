/*
 * Fills a folder with a demo card: first the settings, clock and drive record files, then the
 * recordings of a fixed list of moments. Each step returns its error messages, and an empty list
 * means success. The recordings are begun only if the card files gave no error; MomentPlanner
 * turns each moment into jobs, and RecordingBatch gets all of them in one call.
 */
#include "DemoCardWriter.h"

#include "DriveRecordFixtures.h"
#include "MomentPlanner.h"

#include "settings/ZLVSettingFile.h"

#include <QDir>
#include <QSaveFile>

namespace {

struct DemoMoment
{
    RecordingKind kind;
    const char* start;
    int seconds;
    std::vector<Camera> cameras;
    bool audio;
    NmeaTalker talker;
    char unit;
};

// The first entry also sets the card's clock file, so the list must not be empty and its order
// matters. The second moment starts as the first ends (15:04:09 + 20 s = 15:04:29), and the event
// at 15:04:37 begins inside the second, which runs to 15:04:44.
const std::vector<DemoMoment>& demoMoments()
{
    const std::vector<Camera> both{Camera::Front, Camera::Rear};
    const char kmh = TelemetryRecord::kKilometresPerHourUnit;
    static const std::vector<DemoMoment> kMoments{
        {RecordingKind::Always, "2024-03-07 15:04:09", 20, both, true, NmeaTalker::Gps, kmh},
        {RecordingKind::Always, "2024-03-07 15:04:29", 15, both, false, NmeaTalker::Gnss, kmh},
        {RecordingKind::Event, "2024-03-07 15:04:37", 12, both, false, NmeaTalker::Gps, kmh},
        {RecordingKind::Parking, "2024-03-07 22:10:00", 10, both, false, NmeaTalker::Gps, kmh},
        {RecordingKind::Parking, "2024-03-08 08:30:00", 10, {Camera::Rear}, false, NmeaTalker::Gps, kmh},
        {RecordingKind::Event, "2024-03-08 09:12:45", 12, both, false, NmeaTalker::Gnss, TelemetryRecord::kMilesPerHourUnit},
    };
    return kMoments;
}

const char* folderOf(RecordingKind kind)
{
    // Indexed by the enumerator's number, so the folders must stay in the order of RecordingKind.
    static const char* const kFolders[] = {"Video/Always", "Video/Parking", "Video/Event"};
    return kFolders[static_cast<int>(kind)];
}

MomentOptions momentOptions(const DemoMoment& demo, std::uint32_t seed)
{
    MomentOptions moment;
    moment.kind = demo.kind;
    moment.cameras = demo.cameras;
    moment.recording.audio = demo.audio;
    // Every start in the table must be a time that parse accepts, since the result is dereferenced
    // unchecked.
    moment.recording.telemetry.localStart = *CivilTime::parse(demo.start);
    moment.recording.telemetry.seconds = demo.seconds;
    moment.recording.telemetry.seed = seed;
    moment.recording.telemetry.talker = demo.talker;
    moment.recording.telemetry.unit = demo.unit;
    return moment;
}

std::string makeFolder(const std::string& path)
{
    return QDir().mkpath(QString::fromStdString(path)) ? std::string() : "cannot create the folder " + path;
}

// The camera sets its clock from these 19 bytes, "yyyy/MM/dd HH:mm:ss" without a line end.
std::string writeClockFile(const std::string& path, const CivilTime& time)
{
    const std::string text = time.clockFileText();
    QSaveFile file(QString::fromStdString(path));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a short write leaves
    // no partial clock file behind.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) != 19
        || !file.commit())
        return "cannot write " + path + ": " + file.errorString().toStdString();
    return {};
}

void keepError(std::vector<std::string>& errors, const std::string& error)
{
    if (!error.empty())
        errors.push_back(error);
}

} // namespace

std::vector<std::string> DemoCardWriter::write(const std::string& directory)
{
    std::vector<std::string> errors = writeCardFiles(directory);
    if (!errors.empty())
        return errors;
    return writeRecordings(directory);
}

std::vector<std::string> DemoCardWriter::writeCardFiles(const std::string& directory)
{
    std::vector<std::string> errors;
    keepError(errors, makeFolder(directory + "/DrvInfo"));
    if (!errors.empty())
        return errors;
    const std::string settingsPath = directory + "/config.bin";
    // From here on failures are collected rather than returned at once, so one call reports each
    // file that could not be written.
    if (const auto settingsError = writeDefaultSettingFile(settingsPath))
        errors.push_back("cannot write " + settingsPath + ": " + *settingsError);
    keepError(errors, writeClockFile(directory + "/timeset.cfg", *CivilTime::parse(demoMoments().front().start)));
    const std::string flashPath = directory + "/" + kFlashRecordPath;
    if (!writeSampleFlashRecordFile(flashPath, kDriveRecordCount))
        errors.push_back("cannot write " + flashPath);
    const std::string obdPath = directory + "/" + kObdRecordPath;
    if (!writeSampleObdRecordFile(obdPath, kDriveRecordCount))
        errors.push_back("cannot write " + obdPath);
    return errors;
}

std::vector<std::string> DemoCardWriter::writeRecordings(const std::string& directory)
{
    std::vector<std::string> errors;
    std::vector<RecordingJob> jobs;
    std::uint32_t seed = 1;
    for (const DemoMoment& demo : demoMoments()) {
        const std::string folder = directory + "/" + folderOf(demo.kind);
        keepError(errors, makeFolder(folder));
        // Jobs are only planned here; no recording is written unless every folder could be made.
        // The seed rises by one per moment, from 1 to 6, so no two moments share one.
        for (RecordingJob& job : MomentPlanner::plan(momentOptions(demo, seed++), folder))
            jobs.push_back(std::move(job));
    }
    if (!errors.empty())
        return errors;
    return RecordingBatch::writeAll(jobs);
}
