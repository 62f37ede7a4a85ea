#pragma once

#include <cstdint>
#include <string>

class TelemetryFile;

// Walks the box skeleton of an ISO base media (MP4) file before any media library is given it:
// the players' libVLC and the export's libavformat, and what they load (TagLib's MP4 parser once
// recursed once per nesting level until the stack ran out). A file passes when every box lies
// inside the box or file that holds it, no container box nests deeper than kMaxDepth, no box
// holds more than kMaxBoxesPerContainer children, the whole file has no more than kMaxBoxes
// boxes, and a movie box ("moov") is at the top level.
//
// Only box headers are read (a few small reads for a recording: the media data is stepped over),
// without recursion, so the check costs the same small amount on every play whatever a file claims.
// 64-bit sizes (size field 1, the size following the type) are followed; a size field of 0 means
// "to the end of the file", which must also be the end of every box that holds it.
class Mp4StructureCheck {
public:
    // The camera nests six deep (moov, trak, mdia, minf, stbl and the tables); any MP4 a player
    // makes stays far below this.
    static constexpr int kMaxDepth = 16;
    // A recording holds a handful of boxes at each level; a fragmented MP4 a few thousand at the top.
    static constexpr std::uint32_t kMaxBoxesPerContainer = 4096;
    static constexpr std::uint32_t kMaxBoxes = 65536;

    enum class Problem {
        None,
        Unopenable,   // no such file, no right to read it, or not a regular file
        Empty,
        SizeTooSmall, // a size field smaller than the box's own header
        PastParent,   // a box (or the bytes left for a header) reaching past what holds it
        TooDeep,
        TooManyBoxes,
        NoMovie,
    };

    struct Result {
        Problem problem = Problem::None;
        // Where the box at fault starts.
        std::uint64_t offset = 0;
        // The system's reason when the file cannot be opened.
        std::string detail;

        bool passed() const { return problem == Problem::None; }
        // One line for logs and the command line: what is wrong and where.
        std::string text() const;
    };

    // Opens the file without blocking (regular files only) and checks it.
    static Result check(const char* path);
    static Result check(TelemetryFile& file);
};
