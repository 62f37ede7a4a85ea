#pragma once

#include <string>
#include <vector>

// Fills a folder the way the camera fills its card: recordings of every kind from both
// cameras (one moment from the rear camera alone), the settings file, the clock file and the
// drive-record files. Returns the errors, none when the card is complete.
class DemoCardWriter
{
public:
    static constexpr const char* kFlashRecordPath = "DrvInfo/zelvo_000.drv";
    static constexpr const char* kObdRecordPath = "DrvInfo/zelvo_000.obd";
    static constexpr int kDriveRecordCount = 120;

    static std::vector<std::string> write(const std::string& directory);

private:
    static std::vector<std::string> writeCardFiles(const std::string& directory);
    static std::vector<std::string> writeRecordings(const std::string& directory);
};
