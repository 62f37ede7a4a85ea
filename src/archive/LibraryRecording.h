#pragma once

#include "telemetry/ZLVTelemetryCursor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One recording of the library as its index holds it.
struct LibraryRecording {
    std::int64_t id = 0;
    std::string path; // relative to the library folder
    std::string sha256;
    int camera = 0; // ZLVMedia::kDirection...
    int kind = 0;   // ZLVMedia::kDivision...
    // Seconds since 1970 of the camera's clock, from the file's name; nothing when it has no date.
    std::optional<std::int64_t> start;
    std::optional<double> seconds;
    std::uint64_t size = 0;
    std::string sourceLabel;
    std::string sourceSerial;
    std::int64_t importedAt = 0; // seconds since 1970, UTC
    bool kept = false;
};

// One fix of a recording's route: where the car was and how many seconds into the recording.
struct LibraryRoutePoint {
    ZLVGeoPosition position;
    double seconds = 0;
};

// What the library is searched for; every part left out matches everything.
struct LibrarySearch {
    std::optional<ZLVGeoPosition> near;
    double withinMetres = 100;
    std::optional<std::int64_t> from; // camera-clock seconds, inclusive
    std::optional<std::int64_t> to;   // camera-clock seconds, inclusive
    std::optional<int> kind;
};

struct LibrarySearchResult {
    LibraryRecording recording;
    // Camera-clock seconds when the route came nearest to the place (the start without a place).
    double at = 0;
    std::optional<double> distanceMetres;
};
