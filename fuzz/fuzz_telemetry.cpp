// Feeds arbitrary bytes to the box structure check and the telemetry track reader as a recording
// file, then again as the start of a much larger file whose rest is zeros (sparse, so it costs no
// disk): a table that names more entries than its bytes hold then reads zeros, which is how a few
// bytes once became gigabytes. The seed nested_boxes.mp4 holds 2000 trak boxes nested in moov.
// Run with a memory limit (scripts/fuzz.sh) so that such growth fails the run.
#include "telemetry/Mp4StructureCheck.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTelemetryCursor.h"
#include "telemetry/ZLVTrackPoints.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One private file for the whole run, rewritten for every input.
struct ScratchFile {
    ScratchFile()
    {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_telemetry_XXXXXX";
        descriptor = mkstemp(path.data());
        if (descriptor < 0)
            std::abort();
    }
    ~ScratchFile()
    {
        close(descriptor);
        unlink(path.c_str());
    }
    void write(const uint8_t* data, size_t size)
    {
        if (ftruncate(descriptor, 0) != 0 || (size && pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size)))
            std::abort();
    }
    void extendWithZerosTo(off_t size)
    {
        if (ftruncate(descriptor, size) != 0)
            std::abort();
    }
    std::string path;
    int descriptor = -1;
};

// What the readout would show at a few positions must stay inside the lists.
void showAtSomePositions(const ZLVBlackBoxData& blackBox)
{
    const ZLVTelemetryCursor cursor(blackBox);
    for (double position : {0.0, 0.5, 1.0}) {
        if (const auto fix = cursor.mapFixIndex(position)) {
            const ZLVGpsData& gps = blackBox.m_NMEAs().at(*fix);
            ZLVTelemetryCursor::signedDegrees(gps);
            ZLVTelemetryCursor::speed(gps, ZLVTelemetryCursor::speedUnitFor(
                blackBox.m_vGpsData().at(*cursor.recordIndex(position)).data().unit));
        }
        if (const auto sample = cursor.gsensorIndex(position))
            blackBox.m_GSensors().at(*sample);
    }
}

// Large enough that reading its zeros as chunks would pass the run's memory limit.
constexpr off_t kZeroTailFileSize = off_t{256} << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile file;
    static ZLVBlackBoxData blackBox;
    file.write(data, size);
    Mp4StructureCheck::check(file.path.c_str());
    if (blackBox.ExtractStreamInformation(file.path.c_str()))
        showAtSomePositions(blackBox);
    file.extendWithZerosTo(kZeroTailFileSize);
    Mp4StructureCheck::check(file.path.c_str());
    if (blackBox.ExtractStreamInformation(file.path.c_str()))
        showAtSomePositions(blackBox);
    ZLVTrackPoints::pointsOf(blackBox);
    return 0;
}
