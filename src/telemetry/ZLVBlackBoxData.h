#pragma once

#include "ZLVAviGSensorData.h"
#include "ZLVAviGpsData.h"
#include "ZLVGSensor.h"
#include "ZLVGpsData.h"
#include "ZLVNMEASentenceParser.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TelemetryFile;
struct ChunkOffsetTable;

// The telemetry of one recording as parallel lists: entry i of m_Times, m_GSensors,
// m_vGSensorData and m_vGpsData comes from the i-th record read; m_NMEAs holds a copy of the
// cumulative fix after every "$G" sentence, and m_NMEAEnds says which of them each record gave.
// One object is reused for every recording.
class ZLVBlackBoxData {
public:
    // Bytes per chunk of the telemetry track: 2 skipped bytes, then the 153-byte record.
    static constexpr std::size_t kChunkLeadSize = 2;
    static constexpr std::size_t kRecordSize = 153;

    // Reads the telemetry track of the recording at `path`, replacing the lists. False (lists
    // empty) when the file cannot be opened or its boxes are not laid out as the camera writes them.
    bool ExtractStreamInformation(const char* path);
    // The most chunks a file of `fileSize` bytes can hold without two sharing a byte.
    static uint64_t chunksWithRoomIn(uint64_t fileSize);
    // The 16-byte acceleration block: appends its sample in g. False for a block shorter than 16.
    bool ParseGSensor(const uint8_t* buffer, std::size_t bufferSize);
    // GPS text, scanned in place: every line end becomes NUL and every line starting with "$G"
    // goes to the parser, after which a copy of the fix is appended to m_NMEAs.
    bool ParseNMEA(char* buffer, std::size_t bufferSize);
    void clear();

    const ZLVNMEASentenceParser& m_NMEAParser() const { return m_NMEAParser_; }
    ZLVNMEASentenceParser& m_NMEAParser() { return m_NMEAParser_; }
    void setM_NMEAParser(const ZLVNMEASentenceParser& parser) { m_NMEAParser_ = parser; }

    const std::vector<ZLVGpsData>& m_NMEAs() const { return m_NMEAs_; }
    std::vector<ZLVGpsData>& m_NMEAs() { return m_NMEAs_; }
    void setM_NMEAs(std::vector<ZLVGpsData> list) { m_NMEAs_ = std::move(list); }
    const std::vector<ZLVGSensor>& m_GSensors() const { return m_GSensors_; }
    std::vector<ZLVGSensor>& m_GSensors() { return m_GSensors_; }
    void setM_GSensors(std::vector<ZLVGSensor> list) { m_GSensors_ = std::move(list); }
    const std::vector<uint32_t>& m_Times() const { return m_Times_; }
    std::vector<uint32_t>& m_Times() { return m_Times_; }
    void setM_Times(std::vector<uint32_t> list) { m_Times_ = std::move(list); }
    const std::vector<ZLVAviGSensorData>& m_vGSensorData() const { return m_vGSensorData_; }
    std::vector<ZLVAviGSensorData>& m_vGSensorData() { return m_vGSensorData_; }
    void setM_vGSensorData(std::vector<ZLVAviGSensorData> list) { m_vGSensorData_ = std::move(list); }
    const std::vector<ZLVAviGpsData>& m_vGpsData() const { return m_vGpsData_; }
    std::vector<ZLVAviGpsData>& m_vGpsData() { return m_vGpsData_; }
    void setM_vGpsData(std::vector<ZLVAviGpsData> list) { m_vGpsData_ = std::move(list); }
    // Entry i: the length of m_NMEAs after record i was read, so record i gave the fixes from
    // entry i - 1 (or 0) up to this one. Filled by ExtractStreamInformation.
    const std::vector<std::size_t>& m_NMEAEnds() const { return m_NMEAEnds_; }

private:
    void readRecords(TelemetryFile& file, const ChunkOffsetTable& table);
    void addRecord(const uint8_t* record);

    ZLVNMEASentenceParser m_NMEAParser_;
    std::vector<ZLVGpsData> m_NMEAs_;
    std::vector<ZLVGSensor> m_GSensors_;
    std::vector<uint32_t> m_Times_;
    std::vector<ZLVAviGSensorData> m_vGSensorData_;
    std::vector<ZLVAviGpsData> m_vGpsData_;
    std::vector<std::size_t> m_NMEAEnds_;
};
