#pragma once

#include <cstddef>

// The telemetry records current at any moment of a range of a recording, both ends included.
// Records share the recording's length evenly (one a second without a length), as the markers and
// the readout place them.
struct RecordRange {
    std::size_t first = 0;
    std::size_t end = 0; // one past the last

    static RecordRange covering(std::size_t count, double lengthSeconds, double fromSeconds, double toSeconds);
};
