#pragma once

// Builds MP4 box trees byte by byte, and whole telemetry-only recordings laid out the way the
// camera writes them: ftyp, mdat (the telemetry chunks), then moov whose fifth child is the
// telemetry trak. Layout knobs let tests break one thing at a time.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mp4BoxBuilder {

using Bytes = std::vector<uint8_t>;

inline void appendBigEndian32(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void appendLittleEndian32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift <= 24; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void appendText(Bytes& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

// A box: 32-bit big-endian size (header included), four-character type, then the payload.
inline Bytes box(std::string_view type, const Bytes& payload = {})
{
    Bytes out;
    appendBigEndian32(out, static_cast<uint32_t>(8 + payload.size()));
    appendText(out, type.substr(0, 4));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline Bytes container(std::string_view type, std::initializer_list<Bytes> children)
{
    return box(type, concat(children));
}

inline Bytes container(std::string_view type, const std::vector<Bytes>& children)
{
    Bytes payload;
    for (const Bytes& child : children)
        payload.insert(payload.end(), child.begin(), child.end());
    return box(type, payload);
}

// One telemetry record as the camera writes it.
struct TelemetryRecord {
    uint32_t time = 0;
    int32_t x = 0, y = 0, z = 0, t = 0; // 1/256 g
    char unit = '9';
    std::string gps;                    // up to 128 bytes of NMEA text, NUL padded
};

// 2 lead bytes, then the 153-byte record.
inline Bytes chunk(const TelemetryRecord& record)
{
    Bytes out{0xAB, 0xCD};
    appendLittleEndian32(out, record.time);
    appendLittleEndian32(out, 0xDEADBEEF); // unused
    for (int32_t value : {record.x, record.y, record.z, record.t})
        appendLittleEndian32(out, static_cast<uint32_t>(value));
    out.push_back(static_cast<uint8_t>(record.unit));
    Bytes text(128, 0);
    std::copy_n(record.gps.begin(), std::min<std::size_t>(record.gps.size(), 128), text.begin());
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

constexpr std::size_t kChunkSize = 2 + 153;
// telemetryFile() puts the chunks right after ftyp (20 bytes) and the mdat header.
constexpr uint32_t kFirstChunkOffset = 28;

inline uint32_t chunkOffset(std::size_t index)
{
    return static_cast<uint32_t>(kFirstChunkOffset + index * kChunkSize);
}

struct Layout {
    std::string firstType = "ftyp";
    std::string brand = "avc1";
    std::string moovType = "moov";
    std::string stcoType = "stco";
    int moovChildrenBeforeTrak = 4;      // the reader expects four
    std::optional<uint32_t> declaredCount; // default: the table's real length
    std::vector<uint32_t> extraOffsets;  // appended after the records' offsets
};

// A telemetry-only recording holding `records`, one chunk each, laid out as `layout` says.
inline Bytes telemetryFile(const std::vector<TelemetryRecord>& records, const Layout& layout = {})
{
    const Bytes ftyp = box(layout.firstType, concat({Bytes(layout.brand.begin(), layout.brand.end()),
                                                     {0, 0, 0, 1}, Bytes{'i', 's', 'o', 'm'}}));
    Bytes chunks;
    std::vector<uint32_t> offsets;
    for (const TelemetryRecord& record : records) {
        offsets.push_back(static_cast<uint32_t>(ftyp.size() + 8 + chunks.size())); // == chunkOffset(i)
        const Bytes one = chunk(record);
        chunks.insert(chunks.end(), one.begin(), one.end());
    }
    offsets.insert(offsets.end(), layout.extraOffsets.begin(), layout.extraOffsets.end());

    Bytes table{0, 0, 0, 0};
    appendBigEndian32(table, layout.declaredCount.value_or(static_cast<uint32_t>(offsets.size())));
    for (uint32_t offset : offsets)
        appendBigEndian32(table, offset);

    const Bytes stbl = container("stbl", {box("stsd", Bytes(8, 0)), box("stts", Bytes(8, 0)),
                                          box("stsc", Bytes(8, 0)), box("stsz", Bytes(12, 0)),
                                          box(layout.stcoType, table)});
    const Bytes minf = container("minf", {box("nmhd", Bytes(4, 0)), container("dinf", {box("dref", Bytes(8, 0))}), stbl});
    const Bytes mdia = container("mdia", {box("mdhd", Bytes(24, 0)), box("hdlr", Bytes(25, 0)), minf});
    const Bytes trak = container("trak", {box("tkhd", Bytes(84, 0)), mdia});

    std::vector<Bytes> moovChildren{box("mvhd", Bytes(100, 0))};
    for (int i = 1; i < layout.moovChildrenBeforeTrak; ++i)
        moovChildren.push_back(box("free", Bytes(4 * i, 0)));
    moovChildren.push_back(trak);
    return concat({ftyp, box("mdat", chunks), container(layout.moovType, moovChildren)});
}

inline bool writeFile(const std::string& path, const Bytes& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace Mp4BoxBuilder
