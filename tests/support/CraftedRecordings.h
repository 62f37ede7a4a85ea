#pragma once

// Recordings broken the way an attacker would break them, made from the bytes of a good one laid
// out as the camera lays its files out (ftyp, the media data, moov with the telemetry trak fifth):
// deep nesting, a flood of sibling boxes, a 64-bit size beyond any file, sizes 0, 1 and past the
// end on each box of the telemetry path, a cut-off file, an empty one and random bytes. The same
// table goes through the structure check, the players and the incident export.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace CraftedRecordings {

using Bytes = std::vector<std::uint8_t>;

struct Crafted {
    std::string name;
    Bytes bytes;
    // A sound check accepts it: only a size 0 ("to the end of the file") on a box that really
    // ends with the file leaves the file as it was.
    bool sound = false;
};

inline std::uint32_t readBigEndian32(const Bytes& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8
        | bytes[at + 3];
}

inline void writeBigEndian32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[at + index] = static_cast<std::uint8_t>(value >> (24 - 8 * index));
}

struct Span {
    std::string type;
    std::size_t start = 0;
    std::size_t end = 0;
};

// The boxes between `begin` and `end` of a well-formed file (32-bit sizes).
inline std::vector<Span> boxesIn(const Bytes& file, std::size_t begin, std::size_t end)
{
    std::vector<Span> boxes;
    for (std::size_t at = begin; at + 8 <= end;) {
        const std::size_t size = readBigEndian32(file, at);
        if (size < 8 || size > end - at)
            break;
        boxes.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8), at, at + size});
        at += size;
    }
    return boxes;
}

inline Span childOfType(const Bytes& file, const Span& parent, const std::string& type)
{
    for (const Span& child : boxesIn(file, parent.start + 8, parent.end)) {
        if (child.type == type)
            return child;
    }
    return {};
}

// A box on the telemetry path and the end of the box (or file) that holds it.
struct PathBox {
    Span box;
    std::size_t parentEnd = 0;
};

// ftyp, the media data, moov, the telemetry trak (moov's fifth child), mdia, minf, stbl, stco.
inline std::vector<PathBox> telemetryPath(const Bytes& file)
{
    const std::vector<Span> top = boxesIn(file, 0, file.size());
    std::vector<PathBox> path;
    if (top.size() < 3)
        return path;
    const Span movie = top[2];
    path = {{top[0], file.size()}, {top[1], file.size()}, {movie, file.size()}};
    const std::vector<Span> movieChildren = boxesIn(file, movie.start + 8, movie.end);
    if (movieChildren.size() < 5)
        return path;
    Span parent = movie;
    Span box = movieChildren[4];
    for (const char* next : {"mdia", "minf", "stbl", "stco", ""}) {
        path.push_back({box, parent.end});
        if (!*next)
            break;
        parent = box;
        box = childOfType(file, parent, next);
    }
    return path;
}

// `file` with boxes added at the end of moov (the third top-level box), its size grown to match.
inline Bytes withInMovie(const Bytes& file, const Bytes& added)
{
    const Span movie = boxesIn(file, 0, file.size()).at(2);
    Bytes out(file.begin(), file.begin() + movie.end);
    out.insert(out.end(), added.begin(), added.end());
    out.insert(out.end(), file.begin() + movie.end, file.end());
    writeBigEndian32(out, movie.start, static_cast<std::uint32_t>(movie.end - movie.start + added.size()));
    return out;
}

// `count` trak boxes each holding the next, the innermost empty.
inline Bytes nestedTracks(std::size_t count)
{
    Bytes out(count * 8);
    for (std::size_t level = 0; level < count; ++level) {
        writeBigEndian32(out, level * 8, static_cast<std::uint32_t>((count - level) * 8));
        out[level * 8 + 4] = 't', out[level * 8 + 5] = 'r', out[level * 8 + 6] = 'a', out[level * 8 + 7] = 'k';
    }
    return out;
}

inline Bytes siblingBoxes(std::size_t count)
{
    Bytes out(count * 8);
    for (std::size_t index = 0; index < count; ++index) {
        writeBigEndian32(out, index * 8, 8);
        out[index * 8 + 4] = 'f', out[index * 8 + 5] = 'r', out[index * 8 + 6] = 'e', out[index * 8 + 7] = 'e';
    }
    return out;
}

// The media data's header made 64-bit (size field 1) with a size of 2^64 - 1.
inline Bytes withHugeMediaData(const Bytes& file)
{
    const Span mediaData = boxesIn(file, 0, file.size()).at(1);
    Bytes out(file.begin(), file.begin() + mediaData.start);
    const Bytes header{0, 0, 0, 1, 'm', 'd', 'a', 't', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), file.begin() + mediaData.start + 8, file.end());
    return out;
}

inline Bytes randomBytes(std::size_t count)
{
    std::mt19937 generator(7);
    Bytes out(count);
    for (std::uint8_t& byte : out)
        byte = static_cast<std::uint8_t>(generator());
    return out;
}

// The whole table, made from a good recording in the camera's layout.
inline std::vector<Crafted> craftedFrom(const Bytes& good)
{
    std::vector<Crafted> table;
    table.push_back({"100000 nested boxes in moov", withInMovie(good, nestedTracks(100000))});
    table.push_back({"200000 sibling boxes in moov", withInMovie(good, siblingBoxes(200000))});
    table.push_back({"64-bit mdat size 2^64-1", withHugeMediaData(good)});
    for (const PathBox& step : telemetryPath(good)) {
        const struct {
            const char* what;
            std::uint32_t size;
            bool sound;
        } sizes[] = {
            {"size 0", 0, step.box.end == good.size()},
            {"size 1", 1, false},
            {"past the end", static_cast<std::uint32_t>(step.parentEnd - step.box.start + 1), false},
        };
        for (const auto& size : sizes) {
            Crafted crafted{step.box.type + " " + size.what, good, size.sound};
            writeBigEndian32(crafted.bytes, step.box.start, size.size);
            table.push_back(crafted);
        }
    }
    table.push_back({"truncated file", Bytes(good.begin(), good.begin() + good.size() / 2)});
    table.push_back({"empty file", {}});
    table.push_back({"random bytes", randomBytes(64 * 1024)});
    return table;
}

} // namespace CraftedRecordings
