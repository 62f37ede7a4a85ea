// What the box structure check adds to every play: Mp4StructureCheck on a generated recording
// against the telemetry read that every play of a front recording already makes of the same file
// (ZLVBlackBoxData::ExtractStreamInformation). Both read from the page cache (each runs once
// before timing); they take turns in pairs, the order alternating, and the median of the pairs'
// ratios is printed.
//
//   bench_structure_check [PAIRS]   PAIRS timed pairs (default 200)

#include "BenchFigures.h"
#include "BuildTree.h"

#include "telemetry/Mp4StructureCheck.h"
#include "telemetry/TelemetryLog.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <algorithm>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int kDefaultPairs = 200;
// A minute at the camera's size, with sound: the movie box a real recording carries.
constexpr const char* kSeconds = "60";

bool generate(const std::string& path)
{
    const char* arguments[] = {BuildTree::fixturegenProgram(), "recording", path.c_str(), "--seconds", kSeconds,
                               "--size", "640x360", "--audio", nullptr};
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ) == 0
        && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename Step>
double secondsOf(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
    const bench::PrivateTempFolder folder("bench_structure_check");
    const std::string path = folder.path() + "/alwa_20240101_000000_F.mp4";
    if (!generate(path)) {
        std::fprintf(stderr, "zelvo-fixturegen failed\n");
        return 1;
    }
    setTelemetryLogSink(nullptr);
    const auto check = [&] {
        if (!Mp4StructureCheck::check(path.c_str()).passed())
            std::abort();
    };
    const auto readTelemetry = [&] {
        ZLVBlackBoxData telemetry;
        if (!telemetry.ExtractStreamInformation(path.c_str()))
            std::abort();
    };
    check();
    readTelemetry();

    std::vector<double> ratios;
    double checkTotal = 0;
    double readTotal = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        double checkSeconds = 0;
        double readSeconds = 0;
        if (pair % 2) {
            checkSeconds = secondsOf(check);
            readSeconds = secondsOf(readTelemetry);
        } else {
            readSeconds = secondsOf(readTelemetry);
            checkSeconds = secondsOf(check);
        }
        checkTotal += checkSeconds;
        readTotal += readSeconds;
        ratios.push_back(checkSeconds / readSeconds);
    }
    std::printf("structure check against the telemetry read of the same recording (%s s, 640x360, sound)\n", kSeconds);
    std::printf("  check %.1f us, telemetry read %.1f us (means over %d pairs)\n", 1e6 * checkTotal / pairs,
                1e6 * readTotal / pairs, pairs);
    std::printf("  median ratio check / telemetry read: %.3f\n", bench::median(ratios));
    return 0;
}
