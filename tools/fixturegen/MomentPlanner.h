#pragma once

#include "RecordingBatch.h"

#include <string>
#include <vector>

enum class RecordingKind { Always, Parking, Event };

// One moment as the camera records it: the same start, kind and telemetry on every camera.
struct MomentOptions
{
    RecordingKind kind = RecordingKind::Always;
    std::vector<Camera> cameras{Camera::Front, Camera::Rear};
    RecordingOptions recording; // its camera is set per file
};

// The files of one moment, named as the camera names them:
// <alwa|park|evnt>_yyyymmdd_hhmiss_<F|R>.mp4. A parked car does not move.
class MomentPlanner
{
public:
    static std::string fileName(RecordingKind kind, const CivilTime& start, Camera camera);
    static std::vector<RecordingJob> plan(const MomentOptions& moment, const std::string& directory);
};
