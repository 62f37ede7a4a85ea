// Reading the telemetry of 1,000 recordings: the reader against plain stdio doing the same seeks
// and reads with no parsing. Both run in the same process on the same files, so the ratio of the
// two times is what matters, not the absolute figures.

#include "../tests/support/Mp4BoxBuilder.h"

#include "telemetry/TelemetryLog.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRecordings = 1000;
constexpr int kRecordsPerRecording = 180; // three minutes at one record a second

std::string gpsText(int second)
{
    char text[129];
    const int minute = second / 60 % 60;
    const int sec = second % 60;
    // The camera alternates position and speed sentences from one record to the next.
    if (second % 2)
        std::snprintf(text, sizeof text, "$GPRMC,12%02d%02d.000,A,3730.%04d,N,12700.%04d,E,%d.5,84.4,230324,,*6A\r\n",
                      minute, sec, second, second, second % 60);
    else
        std::snprintf(text, sizeof text, "$GPGGA,12%02d%02d,3730.%04d,N,12700.%04d,E,1,%02d,0.9,45.4,M,,M,,*47\r\n",
                      minute, sec, second, second, 4 + second % 8);
    return text;
}

class RecordingSet {
public:
    RecordingSet()
    {
        std::vector<Mp4BoxBuilder::TelemetryRecord> records;
        for (int second = 0; second < kRecordsPerRecording; ++second)
            records.push_back({static_cast<uint32_t>(second * 1000), second, -256, 256 + second, 0, '9', gpsText(second)});
        const Mp4BoxBuilder::Bytes file = Mp4BoxBuilder::telemetryFile(records);
        for (int i = 0; i < kRecordings; ++i) {
            const std::string path = m_dir.filePath(QString("alwa_%1_F.mp4").arg(i, 6, 10, QChar('0'))).toStdString();
            if (Mp4BoxBuilder::writeFile(path, file))
                m_paths.push_back(path);
        }
    }
    const std::vector<std::string>& paths() const { return m_paths; }

private:
    QTemporaryDir m_dir;
    std::vector<std::string> m_paths;
};

const RecordingSet& recordings()
{
    static const RecordingSet set;
    return set;
}

uint32_t bigEndian32(const unsigned char* bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

// The reader's input and output with nothing in between: the header read at every box the walk
// visits, the chunk-offset table in one block, then one seek and one read per chunk.
std::size_t readWithoutParsing(const std::string& path)
{
    static const int kVisits[] = {2, 4, 1, 2, 2, 4}; // boxes stepped over before each box entered
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    unsigned char header[12];
    uint32_t position = 0;
    for (int skips : kVisits) {
        for (int i = 0; i <= skips; ++i) {
            std::fseek(file, position, SEEK_SET);
            std::fread(header, 1, 8, file);
            position += i < skips ? bigEndian32(header) : 8;
        }
    }
    std::fseek(file, position, SEEK_SET);
    std::fread(header, 1, 8, file);
    std::vector<unsigned char> table(4 * static_cast<std::size_t>(bigEndian32(header + 4)));
    std::fread(table.data(), 1, table.size(), file);
    unsigned char chunk[2 + 153];
    std::size_t bytes = 0;
    for (std::size_t entry = 0; entry < table.size(); entry += 4) {
        std::fseek(file, bigEndian32(&table[entry]), SEEK_SET);
        bytes += std::fread(chunk, 1, sizeof chunk, file);
    }
    std::fclose(file);
    return bytes;
}

void PlainReads(benchmark::State& state)
{
    const std::vector<std::string>& paths = recordings().paths();
    for (auto _ : state) {
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(readWithoutParsing(path));
    }
    state.counters["recordings"] = static_cast<double>(paths.size());
}

void ReaderReadsAll(benchmark::State& state)
{
    setTelemetryLogSink(nullptr);
    const std::vector<std::string>& paths = recordings().paths();
    ZLVBlackBoxData data;
    std::size_t fixes = 0;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            data.ExtractStreamInformation(path.c_str());
            fixes += data.m_NMEAs().size();
        }
    }
    benchmark::DoNotOptimize(fixes);
    state.counters["recordings"] = static_cast<double>(paths.size());
}

} // namespace

BENCHMARK(PlainReads)->Unit(benchmark::kMillisecond);
BENCHMARK(ReaderReadsAll)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
