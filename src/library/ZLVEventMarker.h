#pragma once

#include "ZLVMedia.h"

#include <cstddef>

enum class ZLVEventMarkerKind {
    EventRecording, // the camera saved an event recording here
    ImpactPeak,     // the acceleration went past the camera's impact threshold
};

// A place in a trip worth jumping to.
struct ZLVEventMarker {
    ZLVMediaPtr recording;  // the recording the marker lies in
    std::size_t moment = 0; // index into the trip's moments
    double seconds = 0;     // seconds into the recording
    ZLVEventMarkerKind kind = ZLVEventMarkerKind::ImpactPeak;
    double magnitude = 0;   // g: the strongest axis's change from its resting value, 0 when unknown
};
