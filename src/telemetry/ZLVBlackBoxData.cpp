#include "ZLVBlackBoxData.h"

#include "ByteOrder.h"
#include "TelemetryBoxWalk.h"
#include "TelemetryChunkSpans.h"
#include "TelemetryFile.h"
#include "TelemetryLog.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kChunkSize = ZLVBlackBoxData::kChunkLeadSize + ZLVBlackBoxData::kRecordSize;
constexpr std::size_t kGSensorOffset = 8;
constexpr std::size_t kGpsOffset = 24;
constexpr float kGPerUnit = 0.00390625f; // 1/256 g
// Chunk offsets are read a block at a time rather than with a seek back to the table per record.
constexpr std::size_t kOffsetsPerBlock = 512;

bool startsWithDollarG(const char* line)
{
    return line[0] == '$' && line[1] == 'G';
}

} // namespace

bool ZLVBlackBoxData::ExtractStreamInformation(const char* path)
{
    telemetryLog("#############################   START");
    clear();
    TelemetryFile file(path);
    if (!file.isOpen())
        return false;
    const std::optional<ChunkOffsetTable> table = findChunkOffsetTable(file);
    if (!table)
        return false;
    // A track too large for this machine's memory is no track: the lists stay empty rather than
    // the process ending.
    try {
        readRecords(file, *table);
    } catch (const std::bad_alloc&) {
        clear();
        return false;
    }
    telemetryLog("#############################  FINISH");
    return true;
}

// How many chunks can lie apart in a file of `fileSize` bytes. Offsets are 32-bit, so a chunk
// starts within the first 4 GiB whatever the file's size.
uint64_t ZLVBlackBoxData::chunksWithRoomIn(uint64_t fileSize)
{
    constexpr uint64_t kAddressable = (uint64_t{1} << 32) + kChunkSize - 1;
    return std::min(fileSize, kAddressable) / kChunkSize;
}

// The table's count is not trusted: reading stops at the first entry the file does not hold, and
// after as many entries as the file has room for chunks (a well-formed table names each chunk
// once, so a longer one only repeats). A chunk that shares bytes with one read before is read
// once only (the first entry naming it wins), so what is held never exceeds what the file holds.
// A chunk whose record is cut short adds nothing; the walk moves on to the next entry.
void ZLVBlackBoxData::readRecords(TelemetryFile& file, const ChunkOffsetTable& table)
{
    const uint64_t entries = std::min<uint64_t>(table.count, chunksWithRoomIn(file.size()));
    TelemetryChunkSpans spans(kChunkSize);
    uint8_t offsets[kOffsetsPerBlock * 4];
    uint8_t chunk[kChunkSize];
    for (uint64_t first = 0; first < entries; first += kOffsetsPerBlock) {
        const std::size_t wanted = static_cast<std::size_t>(std::min<uint64_t>(kOffsetsPerBlock, entries - first));
        const std::size_t present = file.readSomeAt(table.start + 4 * first, offsets, wanted * 4) / 4;
        for (std::size_t entry = 0; entry < present; ++entry) {
            const uint32_t offset = readBigEndian32(offsets + 4 * entry);
            if (file.readAt(offset, chunk, kChunkSize) && spans.claim(offset))
                addRecord(chunk + kChunkLeadSize);
        }
        if (present < wanted)
            return;
    }
}

void ZLVBlackBoxData::addRecord(const uint8_t* record)
{
    m_Times_.push_back(readLittleEndian32(record));
    m_vGSensorData_.push_back(ZLVAviGSensorData::aviGSensorDataWithData(record + kGSensorOffset));
    ParseGSensor(record + kGSensorOffset, ZLVAviGSensorData::kSize);
    // The text is split in place, so the stored block keeps its line ends as NUL.
    uint8_t gps[ZLVAviGpsData::kSize];
    std::memcpy(gps, record + kGpsOffset, sizeof gps);
    ParseNMEA(reinterpret_cast<char*>(gps + 1), ZLVAviGpsData::kTextSize);
    m_vGpsData_.push_back(ZLVAviGpsData::aviGpsDataWithData(gps));
    m_NMEAEnds_.push_back(m_NMEAs_.size());
}

bool ZLVBlackBoxData::ParseGSensor(const uint8_t* buffer, std::size_t bufferSize)
{
    if (!buffer || bufferSize < ZLVAviGSensorData::kSize)
        return false;
    const auto axis = [&](int index) {
        return static_cast<float>(readLittleEndianSigned32(buffer + 4 * index)) * kGPerUnit;
    };
    m_GSensors_.emplace_back(axis(0), axis(1), axis(2));
    return true;
}

// A line ends at NUL, CR or LF; a dollar sign starts a new line, dropping what came before it.
// Text after the last line end is not parsed: it may be the cut-off start of a sentence.
bool ZLVBlackBoxData::ParseNMEA(char* buffer, std::size_t bufferSize)
{
    if (!buffer || bufferSize == 0)
        return false;
    char* lineStart = buffer;
    for (char* at = buffer; at != buffer + bufferSize; ++at) {
        if (*at == '\0' || *at == '\n' || *at == '\r') {
            *at = '\0';
            if (startsWithDollarG(lineStart)) {
                m_NMEAParser_.parse(lineStart);
                m_NMEAs_.push_back(m_NMEAParser_.m_Current().duplicate());
            }
            lineStart = at + 1;
        } else if (*at == '$') {
            lineStart = at;
        }
    }
    return true;
}

void ZLVBlackBoxData::clear()
{
    m_NMEAParser_.clear();
    m_NMEAs_.clear();
    m_GSensors_.clear();
    m_Times_.clear();
    m_vGSensorData_.clear();
    m_vGpsData_.clear();
    m_NMEAEnds_.clear();
}
