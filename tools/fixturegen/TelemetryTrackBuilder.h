#pragma once

#include "Mp4Box.h"
#include "TelemetryRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// The telemetry track of a recording: one sample per chunk, one chunk per record, each chunk
// being 2 length bytes followed by the 153-byte record. The track is laid out
// trak(tkhd, mdia(mdhd, hdlr, minf(nmhd, dinf, stbl(stsd, stts, stsc, stsz, stco)))), the order
// the camera uses and the telemetry reader walks by position.
class TelemetryTrackBuilder
{
public:
    static constexpr std::size_t kChunkSize = 2 + TelemetryRecord::kEncodedSize;
    static constexpr std::uint32_t kMediaTimescale = 1000; // one record per second

    TelemetryTrackBuilder(std::uint32_t trackId, std::uint32_t movieTimescale);

    // The chunks of all records, back to back, as they are stored in the media data.
    static std::string chunkData(const std::vector<TelemetryRecord>& records);

    // The trak box whose chunk offsets start at firstChunkOffset and follow each other.
    Mp4Box track(std::uint32_t recordCount, std::uint32_t firstChunkOffset) const;

private:
    Mp4Box trackHeader(std::uint32_t recordCount) const;
    Mp4Box media(std::uint32_t recordCount, std::uint32_t firstChunkOffset) const;
    static Mp4Box sampleTable(std::uint32_t recordCount, std::uint32_t firstChunkOffset);

    std::uint32_t m_trackId;
    std::uint32_t m_movieTimescale;
};
