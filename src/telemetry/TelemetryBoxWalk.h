#pragma once

#include <cstdint>
#include <optional>

class TelemetryFile;

// Where the telemetry track's chunk-offset ("stco") table lies: `count` big-endian 32-bit
// absolute file offsets starting at `start`. The count is the box's own, kept to the entries its
// size has room for (the file may still hold fewer).
struct ChunkOffsetTable {
    uint32_t start = 0;
    uint32_t count = 0;
};

// The movie box ("moov"): where its first child (the movie header) begins, and its size field.
struct MovieBox {
    uint32_t firstChild = 0;
    uint32_t size = 0;
};

// Checks the first box's type and brand ("ftyp", "avc1") and finds "moov" as the third top-level
// box, as the camera lays its recordings out. Nothing when a read comes back short or a code
// differs. Reads only box headers, never the media data between them.
std::optional<MovieBox> findMovieBox(TelemetryFile& file);

// Walks the recording's boxes in the camera's fixed order to the telemetry track's chunk-offset
// table. Only the first box's type and brand ("ftyp", "avc1"), "moov" and "stco" are checked;
// every other box is found by its place. Nothing when a read comes back short or a code differs.
std::optional<ChunkOffsetTable> findChunkOffsetTable(TelemetryFile& file);
