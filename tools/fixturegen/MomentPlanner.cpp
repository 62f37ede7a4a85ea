/*
 * Turns one moment into one RecordingJob per camera. The jobs share start time and telemetry
 * options and differ only in camera and path, so a rear file carries the same drive as its front
 * file.
 */
#include "MomentPlanner.h"

namespace {

const char* kindPrefix(RecordingKind kind)
{
    // Indexed by the enum's value, so the order must match RecordingKind: Always, Parking, Event.
    static const char* const kPrefixes[] = {"alwa_", "park_", "evnt_"};
    return kPrefixes[static_cast<int>(kind)];
}

const char* cameraSuffix(Camera camera)
{
    return camera == Camera::Front ? "_F" : "_R";
}

} // namespace

std::string MomentPlanner::fileName(RecordingKind kind, const CivilTime& start, Camera camera)
{
    return kindPrefix(kind) + start.fileStamp() + cameraSuffix(camera) + ".mp4";
}

std::vector<RecordingJob> MomentPlanner::plan(const MomentOptions& moment, const std::string& directory)
{
    std::vector<RecordingJob> jobs;
    for (Camera camera : moment.cameras) {
        RecordingJob job{moment.recording, {}};
        job.options.camera = camera;
        // Overwrites whatever profile the caller put into moment.recording; the kind alone
        // decides.
        job.options.telemetry.profile = moment.kind == RecordingKind::Parking ? DriveProfile::Parked : DriveProfile::Driving;
        job.path = directory + "/" + fileName(moment.kind, moment.recording.telemetry.localStart, camera);
        jobs.push_back(job);
    }
    return jobs;
}
