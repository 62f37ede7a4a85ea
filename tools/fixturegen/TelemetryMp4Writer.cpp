/*
 * Rebuilds an MP4 around an added telemetry track, or writes one with that track alone. For an
 * existing file it maps the top-level boxes, checks their order, and builds the new ftyp and moov
 * in memory before the destination is opened. Then it writes ftyp, the enlarged mdat with the
 * records at its end, and moov, and commits. The helpers report trouble by throwing, and
 * reportingErrors() turns that into the returned message.
 */
#include "TelemetryMp4Writer.h"

#include "ByteWriter.h"
#include "Mp4Box.h"
#include "TelemetryTrackBuilder.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::size_t kTelemetryTrackPlace = 4; // the fifth child of moov
// Limits the file type box, which is read into memory whole.
constexpr std::size_t kLargestHeaderBox = 1 << 16;
constexpr qint64 kCopyBlock = 1 << 20;
constexpr std::uint32_t kMovieTimescale = 1000;

// Where a top-level box lies in the source file; offset and size include its 8-byte header.
struct BoxSpan
{
    std::string type;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t end() const { return offset + size; }
};

// The recording as ffmpeg laid it out: ftyp, any free/skip boxes, mdat, moov.
struct SourceLayout
{
    BoxSpan fileType;
    // Total size of the boxes between ftyp and mdat, headers included, since the new ftyp has to
    // cover all of it.
    std::uint64_t paddingBytes = 0;
    BoxSpan mediaData;
    BoxSpan movie;
};

std::uint32_t readU32be(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + index]);
    return value;
}

// Returns exactly `size` bytes or throws, so callers need not check for a truncated file.
std::string readExactly(QFile& file, std::uint64_t offset, std::uint64_t size)
{
    if (!file.seek(static_cast<qint64>(offset)))
        throw std::runtime_error("cannot seek in " + file.fileName().toStdString());
    const QByteArray bytes = file.read(static_cast<qint64>(size));
    if (static_cast<std::uint64_t>(bytes.size()) != size)
        throw std::runtime_error("short read in " + file.fileName().toStdString());
    return bytes.toStdString();
}

std::vector<BoxSpan> topLevelBoxes(QFile& file)
{
    const std::uint64_t fileSize = static_cast<std::uint64_t>(file.size());
    std::vector<BoxSpan> boxes;
    // Only headers are read; the payloads are skipped by their sizes. Each size is at least 8, so
    // the loop advances, and none may reach past the end of the file, so the boxes fill it
    // exactly.
    for (std::uint64_t offset = 0; offset < fileSize;) {
        const std::string header = readExactly(file, offset, Mp4Box::kHeaderSize);
        const BoxSpan box{header.substr(4, 4), offset, readU32be(header, 0)};
        if (box.size < Mp4Box::kHeaderSize || box.size > fileSize - offset)
            throw std::runtime_error("box '" + box.type + "' has a size this writer does not handle");
        boxes.push_back(box);
        offset = box.end();
    }
    return boxes;
}

SourceLayout sourceLayout(const std::vector<BoxSpan>& boxes)
{
    const auto layoutError = std::runtime_error("expected the boxes ftyp, free, mdat, moov in this order");
    // Must come before the layout is filled in: with at least three boxes, boxes.size() - 2 is a
    // valid index that is not the ftyp.
    if (boxes.size() < 3 || boxes.front().type != "ftyp" || boxes.back().type != "moov")
        throw layoutError;
    SourceLayout layout{boxes.front(), 0, boxes[boxes.size() - 2], boxes.back()};
    if (layout.mediaData.type != "mdat")
        throw layoutError;
    // Visits just the boxes between ftyp and mdat. With three boxes there are none; with four,
    // only index 1.
    for (std::size_t index = 1; index + 2 < boxes.size(); ++index) {
        if (boxes[index].type != "free" && boxes[index].type != "skip")
            throw layoutError;
        layout.paddingBytes += boxes[index].size;
    }
    // The padding is replaced by four-byte brands, so it must be a multiple of 4.
    if (layout.fileType.size > kLargestHeaderBox || layout.paddingBytes % 4 != 0)
        throw layoutError;
    return layout;
}

// The file type box, major brand "avc1", grown by `extraBytes` of further compatible brands
// so that it takes the place of the padding before the media data.
Mp4Box avcFileType(const std::string& oldPayload, std::uint64_t extraBytes)
{
    ByteWriter writer;
    writer.text("avc1");
    // The old payload holds the major brand in bytes 0 to 3, the minor version in 4 to 7 and the
    // compatible brands from 8 on. Only the major brand is replaced; the rest is carried over.
    writer.text(oldPayload.size() >= 8 ? oldPayload.substr(4, 4) : std::string(4, '\0'));
    writer.text(oldPayload.size() > 8 ? oldPayload.substr(8) : std::string("isom"));
    // An 8-byte "free" box, for example, becomes two more "avc1" entries. Repeated brands do no
    // harm to the list's meaning.
    for (std::uint64_t filled = 0; filled < extraBytes; filled += 4)
        writer.text("avc1");
    return Mp4Box::leaf("ftyp", writer.bytes());
}

std::string withNextTrackId(std::string movieHeaderPayload, std::uint32_t nextTrackId)
{
    ByteWriter writer;
    writer.u32be(nextTrackId);
    // The next track id is the last field of mvhd in both versions. The payload must have at least
    // 4 bytes; movieHeaderFacts() has checked for 100 by the time this is called.
    movieHeaderPayload.replace(movieHeaderPayload.size() - 4, 4, writer.bytes());
    return movieHeaderPayload;
}

struct MovieHeaderFacts
{
    std::uint32_t timescale;
    std::uint32_t nextTrackId;
};

MovieHeaderFacts movieHeaderFacts(const Mp4Box& header)
{
    const std::string& payload = header.payload();
    // 100 bytes is the whole version 0 payload, counting its version and flags, so the reads below
    // stay inside it.
    if (header.type() != "mvhd" || payload.size() < 100)
        throw std::runtime_error("the movie box does not begin with its header");
    // Version and flags take 4 bytes, then come two times: 4 + 2 * 4 = 12, or 4 + 2 * 8 = 20 in
    // version 1.
    const std::size_t timescaleOffset = payload[0] == 1 ? 20 : 12; // version 1 has 64-bit times
    return {readU32be(payload, timescaleOffset), readU32be(payload, payload.size() - 4)};
}

// The children of moov with the telemetry track put fifth, "free" boxes standing in for
// missing ones (a recording without sound has fewer tracks before it).
std::vector<Mp4Box> arrangeMovieChildren(const std::vector<Mp4Box>& existing, Mp4Box telemetryTrack)
{
    std::vector<Mp4Box> children;
    // With mvhd, one trak and udta, index 3 gets an empty 8-byte "free" box and the telemetry
    // still lands at index 4. Children from the fifth on move one place back.
    for (std::size_t index = 0; index < kTelemetryTrackPlace; ++index)
        children.push_back(index < existing.size() ? existing[index] : Mp4Box::padding(Mp4Box::kHeaderSize));
    children.push_back(std::move(telemetryTrack));
    for (std::size_t index = kTelemetryTrackPlace; index < existing.size(); ++index)
        children.push_back(existing[index]);
    return children;
}

// Gives the telemetry track the id that mvhd announces as free, then raises that id by one so it
// remains unused. The track header needs the movie's own timescale, hence it is read from the file
// too.
Mp4Box movieWithTelemetry(const std::string& moviePayload, const std::vector<TelemetryRecord>& records,
                          std::uint64_t firstChunkOffset)
{
    auto children = Mp4Box::parseSequence(moviePayload);
    if (!children || children->empty())
        throw std::runtime_error("the movie box is malformed");
    const MovieHeaderFacts facts = movieHeaderFacts(children->front());
    // A leaf and not Mp4Box::full: the parsed payload already begins with version and flags, and
    // full() would add them a second time.
    children->front() = Mp4Box::leaf("mvhd", withNextTrackId(children->front().payload(), facts.nextTrackId + 1));
    const TelemetryTrackBuilder builder(facts.nextTrackId, facts.timescale);
    Mp4Box track = builder.track(static_cast<std::uint32_t>(records.size()), static_cast<std::uint32_t>(firstChunkOffset));
    return Mp4Box::container("moov", arrangeMovieChildren(*children, std::move(track)));
}

// A version 0 mvhd written field by field. Its duration is in units of kMovieTimescale, one second
// per record: 10 records give 10000.
Mp4Box telemetryOnlyMovieHeader(std::uint32_t recordCount)
{
    ByteWriter writer;
    writer.u32be(0); // creation time
    writer.u32be(0); // modification time
    writer.u32be(kMovieTimescale);
    writer.u32be(recordCount * kMovieTimescale);
    writer.u32be(0x00010000); // rate 1.0
    writer.u16be(0x0100);     // volume 1.0
    writer.zeros(10);
    // The identity matrix: 0x00010000 is 1.0 in 16.16 fixed point, and 0x40000000 is 1.0 in 2.30,
    // as used in the last column.
    for (std::uint32_t value : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u})
        writer.u32be(value);
    writer.zeros(24);
    writer.u32be(2); // next track id: the telemetry track is 1
    return Mp4Box::full("mvhd", 0, 0, writer.bytes());
}

// Chunk offsets, the media data size and the place of moov are all 32-bit.
void requireThirtyTwoBitMediaEnd(std::uint64_t mediaDataEnd)
{
    if (mediaDataEnd > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error("the media data would end beyond 4 GiB, out of reach of 32-bit chunk offsets");
}

// Only the header, with a size that counts these 8 bytes as well. The payload is streamed after
// it, so a large video need not be held in memory as an Mp4Box.
std::string mediaDataHeader(std::uint64_t size)
{
    ByteWriter writer;
    writer.u32be(static_cast<std::uint32_t>(size));
    writer.text("mdat");
    return writer.bytes();
}

void write(QSaveFile& out, const std::string& bytes)
{
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        throw std::runtime_error("cannot write " + out.fileName().toStdString() + ": " + out.errorString().toStdString());
}

void copyRange(QFile& in, std::uint64_t offset, std::uint64_t size, QSaveFile& out)
{
    // One block is in memory at a time: 2.5 MiB is copied as 1, 1 and 0.5 MiB.
    for (std::uint64_t copied = 0; copied < size;) {
        const std::uint64_t block = std::min<std::uint64_t>(kCopyBlock, size - copied);
        write(out, readExactly(in, offset + copied, block));
        copied += block;
    }
}

void openDestination(QSaveFile& out)
{
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot create " + out.fileName().toStdString() + ": " + out.errorString().toStdString());
}

void commit(QSaveFile& out)
{
    if (!out.commit())
        throw std::runtime_error("cannot finish " + out.fileName().toStdString() + ": " + out.errorString().toStdString());
}

// Runs `work` and returns an empty string, or the exception's text. The files opened inside `work`
// are already closed by then, because unwinding destroys them first.
template <typename Work> std::string reportingErrors(Work work)
{
    try {
        work();
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

} // namespace

std::string TelemetryMp4Writer::addTelemetry(const std::string& source, const std::string& destination,
                                             const std::vector<TelemetryRecord>& records)
{
    return reportingErrors([&] {
        QFile in(QString::fromStdString(source));
        if (!in.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open " + source + ": " + in.errorString().toStdString());
        const SourceLayout layout = sourceLayout(topLevelBoxes(in));
        const std::string chunks = TelemetryTrackBuilder::chunkData(records);
        // This also keeps the enlarged mdat size within 32 bits, as it is smaller than the end
        // offset, and makes the narrowing of the first chunk offset lossless.
        requireThirtyTwoBitMediaEnd(layout.mediaData.end() + chunks.size());

        const std::string oldFileType = readExactly(in, layout.fileType.offset + Mp4Box::kHeaderSize,
                                                    layout.fileType.size - Mp4Box::kHeaderSize);
        // With ftyp of 32 bytes, free of 8 and mdat at 40, the new ftyp is 40 bytes long and mdat
        // stays at 40.
        const Mp4Box fileType = avcFileType(oldFileType, layout.paddingBytes);
        const Mp4Box movie = movieWithTelemetry(
            readExactly(in, layout.movie.offset + Mp4Box::kHeaderSize, layout.movie.size - Mp4Box::kHeaderSize),
            records, layout.mediaData.end());

        // QSaveFile writes to a temporary file. An exception before commit() discards it and
        // leaves an existing destination as it was.
        QSaveFile out(QString::fromStdString(destination));
        openDestination(out);
        write(out, fileType.serialize());
        write(out, mediaDataHeader(layout.mediaData.size + chunks.size()));
        copyRange(in, layout.mediaData.offset + Mp4Box::kHeaderSize, layout.mediaData.size - Mp4Box::kHeaderSize, out);
        write(out, chunks);
        // moov has to follow the chunks: it was built for media data that starts right after ftyp.
        write(out, movie.serialize());
        commit(out);
    });
}

std::string TelemetryMp4Writer::writeTelemetryOnly(const std::string& destination,
                                                   const std::vector<TelemetryRecord>& records)
{
    return reportingErrors([&] {
        const std::string chunks = TelemetryTrackBuilder::chunkData(records);
        const Mp4Box fileType = avcFileType({}, 0);
        // With no old payload ftyp is 8 + 4 + 4 + 4 = 20 bytes, so the first chunk starts at 20 +
        // 8 = 28.
        const std::uint64_t firstChunkOffset = fileType.size() + Mp4Box::kHeaderSize;
        requireThirtyTwoBitMediaEnd(firstChunkOffset + chunks.size());

        const auto recordCount = static_cast<std::uint32_t>(records.size());
        const TelemetryTrackBuilder builder(1, kMovieTimescale);
        // mvhd is the only existing child, so three "free" boxes fill the places up to the
        // telemetry track.
        const Mp4Box movie = Mp4Box::container(
            "moov", arrangeMovieChildren({telemetryOnlyMovieHeader(recordCount)},
                                         builder.track(recordCount, static_cast<std::uint32_t>(firstChunkOffset))));

        QSaveFile out(QString::fromStdString(destination));
        openDestination(out);
        write(out, fileType.serialize());
        write(out, mediaDataHeader(Mp4Box::kHeaderSize + chunks.size()));
        write(out, chunks);
        write(out, movie.serialize());
        commit(out);
    });
}
