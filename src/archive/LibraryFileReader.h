#pragma once

#include "LibraryRecording.h"

#include <functional>
#include <string>
#include <vector>

class ZLVMedia;

// Reads what the index holds about a recording file: its SHA-256, and its length and route from
// the movie header and the telemetry (through the same readers the card's list uses).
class LibraryFileReader {
public:
    // Bytes read at a time when hashing or copying.
    static constexpr std::size_t kChunkSize = 1 << 20;

    // The lower-case hex SHA-256 of the whole file; empty (and `problem` set) when it cannot be read.
    static std::string sha256Of(const std::string& path, std::string& problem);
    // The same, of the file as the disk holds it, not as the system's cache of it does: read past
    // the cache (direct I/O) where the file system allows it, else from a cache emptied of the
    // file first. For a file just written and flushed.
    static std::string sha256FromDisk(const std::string& path, std::string& problem);

    // The camera, kind and start the name gives, the length the header gives.
    static void describe(const ZLVMedia& media, const std::string& fileToRead, LibraryRecording& recording);
    // The route from the recording's telemetry: each record's last fix, without the fixes no car
    // could have given. Empty without telemetry.
    static std::vector<LibraryRoutePoint> routeOf(const std::string& fileToRead, std::optional<double> lengthSeconds);
};
