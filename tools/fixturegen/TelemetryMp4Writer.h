#pragma once

#include "TelemetryRecord.h"

#include <string>
#include <vector>

// Writes MP4 files that carry the camera's telemetry track where the camera puts it:
// "ftyp" (major brand "avc1") first, the media data second, "moov" third, and the telemetry
// trak as the fifth child of "moov". Every operation returns an error message, empty on
// success; the destination is replaced atomically and left untouched on failure.
class TelemetryMp4Writer
{
public:
    // Copies an MP4 as ffmpeg writes it (ftyp, free, mdat, moov) to `destination`, appends the
    // records to the media data and adds their track. The media data does not move, so the
    // chunk offsets of the video and sound tracks stay valid.
    static std::string addTelemetry(const std::string& source, const std::string& destination,
                                    const std::vector<TelemetryRecord>& records);

    // An MP4 with the same layout holding only the telemetry track.
    static std::string writeTelemetryOnly(const std::string& destination, const std::vector<TelemetryRecord>& records);
};
