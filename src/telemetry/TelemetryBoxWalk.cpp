#include "TelemetryBoxWalk.h"

#include "ByteOrder.h"
#include "TelemetryFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kBoxHeaderSize = 8;
// "stco": header, version and flags, entry count, then the entries.
constexpr uint32_t kTableHeaderSize = kBoxHeaderSize + 8;
constexpr uint32_t kTableEntrySize = 4;

// One level of the walk: step over `siblingsBefore` boxes, then enter the next one, whose type
// must be `requiredType` when one is given.
struct WalkLevel {
    int siblingsBefore;
    const char* requiredType;
};

constexpr WalkLevel kMovieLevel = {2, "moov"}; // after ftyp and the second top-level box

// Inside "moov", down to the table.
constexpr WalkLevel kTrackLevels[] = {
    {4, nullptr}, // the telemetry trak, after the movie header and three further boxes
    {1, nullptr}, // mdia, after tkhd
    {2, nullptr}, // minf, after mdhd and hdlr
    {2, nullptr}, // stbl, after the media header and dinf
    {4, "stco"},  // after stsd, stts, stsc and stsz
};

struct BoxHeader {
    uint32_t size = 0;
    char type[4] = {};
};

bool readHeader(TelemetryFile& file, uint32_t position, BoxHeader& header)
{
    uint8_t bytes[kBoxHeaderSize];
    if (!file.readAt(position, bytes, sizeof bytes))
        return false;
    header.size = readBigEndian32(bytes);
    std::memcpy(header.type, bytes + 4, sizeof header.type);
    return true;
}

bool hasType(const BoxHeader& header, const char* type)
{
    return std::memcmp(header.type, type, sizeof header.type) == 0;
}

bool startsWithFileType(TelemetryFile& file)
{
    BoxHeader header;
    char brand[4];
    return readHeader(file, 0, header) && hasType(header, "ftyp")
        && file.readAt(kBoxHeaderSize, brand, sizeof brand) && std::memcmp(brand, "avc1", sizeof brand) == 0;
}

// Positions are unsigned 32-bit and wrap, as the camera's files never exceed 4 GiB; the walk has a
// fixed number of steps, so a box of size 0 or a wrapped position cannot make it loop.
// `enteredSize` receives the size field of the box entered.
bool enterLevel(TelemetryFile& file, const WalkLevel& level, uint32_t& position, uint32_t& enteredSize)
{
    BoxHeader header;
    for (int sibling = 0; sibling < level.siblingsBefore; ++sibling) {
        if (!readHeader(file, position, header))
            return false;
        position += header.size;
    }
    if (!readHeader(file, position, header) || (level.requiredType && !hasType(header, level.requiredType)))
        return false;
    position += kBoxHeaderSize;
    enteredSize = header.size;
    return true;
}

// A count that the box has no room for names entries that belong to whatever follows it.
uint32_t entriesWithRoom(uint32_t declaredCount, uint32_t boxSize)
{
    const uint32_t room = boxSize < kTableHeaderSize ? 0 : (boxSize - kTableHeaderSize) / kTableEntrySize;
    return std::min(declaredCount, room);
}

} // namespace

std::optional<MovieBox> findMovieBox(TelemetryFile& file)
{
    MovieBox movie;
    if (!startsWithFileType(file) || !enterLevel(file, kMovieLevel, movie.firstChild, movie.size))
        return std::nullopt;
    return movie;
}

std::optional<ChunkOffsetTable> findChunkOffsetTable(TelemetryFile& file)
{
    const std::optional<MovieBox> movie = findMovieBox(file);
    if (!movie)
        return std::nullopt;
    uint32_t position = movie->firstChild;
    uint32_t boxSize = 0;
    for (const WalkLevel& level : kTrackLevels) {
        if (!enterLevel(file, level, position, boxSize))
            return std::nullopt;
    }
    // Inside "stco": version and flags (not checked), the entry count, then the table.
    uint32_t declaredCount = 0;
    if (!file.readBigEndian32At(uint32_t(position + 4), declaredCount))
        return std::nullopt;
    return ChunkOffsetTable{uint32_t(position + 8), entriesWithRoom(declaredCount, boxSize)};
}
