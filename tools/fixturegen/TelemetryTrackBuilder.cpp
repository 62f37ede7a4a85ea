/*
 * Builds the trak box for the telemetry and the media bytes it points to. chunkData() and
 * sampleTable() must agree: each record is one sample in a chunk of its own, and the chunks follow
 * each other without gaps from firstChunkOffset. The caller has to place the chunk data at exactly
 * that offset in the file.
 */
#include "TelemetryTrackBuilder.h"

#include "ByteWriter.h"

namespace {

// The sample entry type of our telemetry: players know no decoder for it and leave it alone.
const char* const kSampleEntryType = "tlmy";
const char* const kHandlerType = "meta";
const char* const kHandlerName = "Telemetry";

void unityMatrix(ByteWriter& writer)
{
    static const std::uint32_t kMatrix[] = {0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000};
    for (std::uint32_t value : kMatrix)
        writer.u32be(value);
}

// A full box with an entry count of 1 followed by that entry's fields.
Mp4Box singleEntryTable(const std::string& type, std::vector<std::uint32_t> entryFields)
{
    ByteWriter writer;
    writer.u32be(1);
    for (std::uint32_t field : entryFields)
        writer.u32be(field);
    return Mp4Box::full(type, 0, 0, writer.bytes());
}

Mp4Box dataInformation()
{
    ByteWriter references;
    references.u32be(1);
    references.text(Mp4Box::full("url ", 0, 1, {}).serialize()); // flag 1: data in this file
    return Mp4Box::container("dinf", {Mp4Box::full("dref", 0, 0, references.bytes())});
}

Mp4Box sampleDescription()
{
    // The smallest sample entry: the 8 bytes common to all entry types and no format details.
    ByteWriter entry;
    entry.zeros(6);  // reserved
    entry.u16be(1);  // data reference index
    ByteWriter table;
    table.u32be(1);
    table.text(Mp4Box::leaf(kSampleEntryType, entry.bytes()).serialize());
    return Mp4Box::full("stsd", 0, 0, table.bytes());
}

} // namespace

TelemetryTrackBuilder::TelemetryTrackBuilder(std::uint32_t trackId, std::uint32_t movieTimescale)
    : m_trackId(trackId), m_movieTimescale(movieTimescale)
{
}

std::string TelemetryTrackBuilder::chunkData(const std::vector<TelemetryRecord>& records)
{
    ByteWriter writer;
    for (const TelemetryRecord& record : records) {
        // A big-endian length, 153, precedes the little-endian record, so each chunk takes 2 + 153
        // = 155 bytes.
        writer.u16be(static_cast<std::uint16_t>(TelemetryRecord::kEncodedSize));
        writer.text(record.encode());
    }
    return writer.bytes();
}

Mp4Box TelemetryTrackBuilder::track(std::uint32_t recordCount, std::uint32_t firstChunkOffset) const
{
    return Mp4Box::container("trak", {trackHeader(recordCount), media(recordCount, firstChunkOffset)});
}

Mp4Box TelemetryTrackBuilder::trackHeader(std::uint32_t recordCount) const
{
    ByteWriter writer;
    writer.u32be(0); // creation time
    writer.u32be(0); // modification time
    writer.u32be(m_trackId);
    writer.u32be(0); // reserved
    // The track header counts time in the movie's timescale, while mdhd below uses the media's
    // own. Both describe one second per record.
    writer.u32be(recordCount * m_movieTimescale);
    writer.zeros(8);  // reserved
    writer.zeros(4);  // layer, alternate group
    writer.zeros(4);  // volume, reserved
    unityMatrix(writer);
    writer.zeros(8); // width, height
    // Flags 0: the track is not enabled, so players do not try to present it.
    return Mp4Box::full("tkhd", 0, 0, writer.bytes());
}

Mp4Box TelemetryTrackBuilder::media(std::uint32_t recordCount, std::uint32_t firstChunkOffset) const
{
    ByteWriter header;
    header.u32be(0); // creation time
    header.u32be(0); // modification time
    header.u32be(kMediaTimescale);
    header.u32be(recordCount * kMediaTimescale);
    header.u16be(0x55C4); // language "und"
    header.u16be(0);

    ByteWriter handler;
    // A predefined field that stays 0; the 12 zero bytes after the handler type are reserved.
    handler.u32be(0);
    handler.text(kHandlerType);
    handler.zeros(12);
    handler.text(kHandlerName);
    // Ends the name, which is a NUL-terminated string.
    handler.u8(0);

    Mp4Box mediaInformation = Mp4Box::container(
        "minf", {Mp4Box::full("nmhd", 0, 0, {}), dataInformation(), sampleTable(recordCount, firstChunkOffset)});
    return Mp4Box::container("mdia", {Mp4Box::full("mdhd", 0, 0, header.bytes()),
                                      Mp4Box::full("hdlr", 0, 0, handler.bytes()), std::move(mediaInformation)});
}

Mp4Box TelemetryTrackBuilder::sampleTable(std::uint32_t recordCount, std::uint32_t firstChunkOffset)
{
    ByteWriter sizes;
    // A non-zero size here applies to all samples, so no table of single sizes follows. It
    // includes the 2-byte length prefix.
    sizes.u32be(static_cast<std::uint32_t>(kChunkSize));
    sizes.u32be(recordCount);

    ByteWriter offsets;
    offsets.u32be(recordCount);
    // One offset per record: starting at 28, the chunks lie at 28, 183, 338 and so on. The caller
    // makes sure that the end of the data fits into 32 bits.
    for (std::uint32_t index = 0; index < recordCount; ++index)
        offsets.u32be(firstChunkOffset + index * static_cast<std::uint32_t>(kChunkSize));

    // The stts entry gives every record a duration of kMediaTimescale units, which is one second.
    // The stsc entry says that from chunk 1 on each chunk holds 1 sample, described by entry 1 of
    // stsd.
    return Mp4Box::container("stbl", {sampleDescription(), singleEntryTable("stts", {recordCount, kMediaTimescale}),
                                      singleEntryTable("stsc", {1, 1, 1}), Mp4Box::full("stsz", 0, 0, sizes.bytes()),
                                      Mp4Box::full("stco", 0, 0, offsets.bytes())});
}
