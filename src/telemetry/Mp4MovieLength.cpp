#include "Mp4MovieLength.h"

#include "ByteOrder.h"
#include "TelemetryBoxWalk.h"
#include "TelemetryFile.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

constexpr uint32_t kBoxHeaderSize = 8;

// The fields of the movie header up to the duration, after its box header. Version 0 stores
// the times and the duration in 32 bits, version 1 in 64.
struct HeaderLayout {
    uint32_t timeScaleOffset;
    uint32_t durationOffset;
    uint32_t durationSize;
};

constexpr HeaderLayout kLayouts[] = {
    {12, 16, 4}, // version 0: version and flags, creation, modification, time scale, duration
    {20, 24, 8}, // version 1: version and flags, creation (8), modification (8), time scale, duration (8)
};

constexpr uint32_t kLongestHeader = 8 + 24 + 8;

uint64_t readBigEndian(const uint8_t* bytes, uint32_t size)
{
    uint64_t value = 0;
    for (uint32_t i = 0; i < size; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// The box must hold the fields it is read for, and lie inside the movie box.
bool holds(uint32_t boxSize, uint32_t needed, const MovieBox& movie)
{
    const uint32_t movieRoom = movie.size < kBoxHeaderSize ? 0 : movie.size - kBoxHeaderSize;
    return boxSize >= needed && movieRoom >= needed;
}

} // namespace

std::optional<double> Mp4MovieLength::secondsOf(const char* path)
{
    TelemetryFile file(path);
    return secondsOf(file);
}

std::optional<double> Mp4MovieLength::secondsOf(TelemetryFile& file)
{
    const std::optional<MovieBox> movie = findMovieBox(file);
    if (!movie)
        return std::nullopt;
    uint8_t bytes[kLongestHeader] = {};
    const std::size_t got = file.readSomeAt(movie->firstChild, bytes, sizeof bytes);
    if (got < kBoxHeaderSize + 1 || std::memcmp(bytes + 4, "mvhd", 4) != 0)
        return std::nullopt;
    const uint8_t version = bytes[kBoxHeaderSize];
    if (version >= std::size(kLayouts))
        return std::nullopt;
    const HeaderLayout& layout = kLayouts[version];
    const uint32_t needed = kBoxHeaderSize + layout.durationOffset + layout.durationSize;
    if (got < needed || !holds(readBigEndian32(bytes), needed, *movie))
        return std::nullopt;

    const uint32_t timeScale = readBigEndian32(bytes + kBoxHeaderSize + layout.timeScaleOffset);
    const uint64_t duration = readBigEndian(bytes + kBoxHeaderSize + layout.durationOffset, layout.durationSize);
    const uint64_t unknownDuration = layout.durationSize == 4 ? UINT32_MAX : UINT64_MAX;
    if (timeScale == 0 || duration == unknownDuration)
        return std::nullopt;
    const double seconds = static_cast<double>(duration) / timeScale;
    if (seconds > kLongestSeconds)
        return std::nullopt;
    return seconds;
}
