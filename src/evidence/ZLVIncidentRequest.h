#pragma once

#include <string>

// What the user asked to export: a range of one moment's recordings, into a new folder.
struct ZLVIncidentRequest {
    std::string frontPath, rearPath;       // either may be empty (a moment with one camera)
    double fromSeconds = 0, toSeconds = 0; // the marked range within the moment's recordings
    std::string parentFolder;              // chosen by the user; must exist
    std::string folderName;                // the new folder made inside it, e.g. "Incident 2026-12-16 10.31.05"
};
