#pragma once

#include <string>

// Sample drive-record files shaped like the camera's, for the demo card and the tests.
// Each writes `count` plausible records along a short drive; false when the file cannot be written.
bool writeSampleFlashRecordFile(const std::string& path, int count);
bool writeSampleObdRecordFile(const std::string& path, int count);
