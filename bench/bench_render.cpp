// `zelvo render` against ffmpeg doing the same decode, scale, overlay and encode, whole processes:
// a 60 s moment, 1080p front with a 720p rear, the rear as a picture-in-picture with every overlay
// on; ffmpeg gets the same picture-in-picture with `-filter_complex` scale and overlay (no text),
// the same encoder, preset and quality, and copies the same sound. Printed: the CPU time (user and
// system, from wait4) and wall time of each, the CPU ratio (target at most 1.2) and the render's
// speed against real time (target above 1). Then memory: the peak (VmHWM) of a render of a trip of
// TRIP_MINUTES one-minute recordings against a render of its first minute alone, both at 720p
// (target: within 50 MB).
//
//   bench_render [TRIP_MINUTES=60]

#include "BenchFigures.h"
#include "BuildTree.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kTargetCpuRatio = 1.2;
constexpr double kTargetExtraMegabytes = 50;
constexpr int kMomentSeconds = 60;
// The encoder settings of the render module (Mp4VideoWriter), given to ffmpeg alike.
constexpr const char* kPreset = "veryfast";
constexpr const char* kQuality = "21";

bool generate(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{BuildTree::fixturegenProgram()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const bench::ProgramRun made = bench::runProgram(command);
    if (made.exitCode != 0)
        std::fprintf(stderr, "zelvo-fixturegen failed: %s\n", arguments.front().c_str());
    return made.exitCode == 0;
}

std::string clockAt(int minute)
{
    char text[32];
    std::snprintf(text, sizeof text, "2024-03-07 %02d:%02d:00", 9 + minute / 60, minute % 60);
    return text;
}

std::string nameAt(int minute, char camera)
{
    char text[48];
    std::snprintf(text, sizeof text, "alwa_20240307_%02d%02d00_%c.mp4", 9 + minute / 60, minute % 60, camera);
    return text;
}

void speed(const std::string& folder)
{
    const std::string front = folder + "/" + nameAt(0, 'F');
    const std::string rear = folder + "/" + nameAt(0, 'R');
    const std::string seconds = std::to_string(kMomentSeconds);
    if (!generate({"recording", front, "--camera", "front", "--size", "1920x1080", "--seconds", seconds, "--audio",
                   "--start", clockAt(0)})
        || !generate({"recording", rear, "--camera", "rear", "--size", "1280x720", "--seconds", seconds, "--audio",
                      "--start", clockAt(0)}))
        std::exit(1);
    const bench::ProgramRun ours = bench::runProgram({BuildTree::zelvoProgram(), "render", folder + "/ours.mp4", "--moment", front,
                                 "--layout", "pip", "--overlay", "time,speed,g,map,distance", "--size", "1080",
                                 "--audio", "front"});
    // The render's inset for a 1080p frame: 614 x 344 at 48 px from the bottom right (ZLVRenderGeometry).
    const bench::ProgramRun ffmpeg = bench::runProgram({"ffmpeg", "-nostdin", "-y", "-i", front, "-i", rear, "-filter_complex",
                                   "[1:v]scale=610:344[inset];[0:v][inset]overlay=x=1260:y=688[out]", "-map", "[out]",
                                   "-map", "0:a", "-c:v", "libx264", "-preset", kPreset, "-crf", kQuality, "-c:a",
                                   "copy", "-movflags", "+faststart", folder + "/ffmpeg.mp4"});
    if (ours.exitCode != 0 || ffmpeg.exitCode != 0) {
        std::fprintf(stderr, "a render failed (zelvo %d, ffmpeg %d)\n", ours.exitCode, ffmpeg.exitCode);
        std::exit(1);
    }
    const double ratio = ours.cpuSeconds / ffmpeg.cpuSeconds;
    std::printf("60 s moment, 1080p front + 720p rear, pip, every overlay:\n");
    std::printf("  zelvo render  CPU %6.1f s  wall %6.1f s  (%.2fx real time)\n", ours.cpuSeconds, ours.wallSeconds,
                kMomentSeconds / ours.wallSeconds);
    std::printf("  ffmpeg        CPU %6.1f s  wall %6.1f s  (%.2fx real time)\n", ffmpeg.cpuSeconds, ffmpeg.wallSeconds,
                kMomentSeconds / ffmpeg.wallSeconds);
    std::printf("  CPU ratio %.2f (target at most %.1f): %s; faster than real time: %s\n", ratio, kTargetCpuRatio,
                ratio <= kTargetCpuRatio ? "met" : "NOT met", ours.wallSeconds < kMomentSeconds ? "yes" : "NO");
}

void memory(const std::string& folder, int minutes)
{
    for (int minute = 0; minute < minutes; ++minute) {
        for (const char* camera : {"front", "rear"}) {
            const char letter = camera[0] == 'f' ? 'F' : 'R';
            if (!generate({"recording", folder + "/" + nameAt(minute, letter), "--camera", camera, "--size", "640x360",
                           "--seconds", std::to_string(kMomentSeconds), "--start", clockAt(minute)}))
                std::exit(1);
        }
    }
    const bench::ProgramRun minute = bench::runProgram({BuildTree::zelvoProgram(), "render", folder + "/minute.mp4", "--moment",
                                   folder + "/" + nameAt(0, 'F'), "--size", "720", "--audio", "none"});
    const bench::ProgramRun trip = bench::runProgram({BuildTree::zelvoProgram(), "render", folder + "/trip.mp4", "--trip", folder, "--at",
                                 clockAt(0), "--size", "720", "--audio", "none"});
    if (minute.exitCode != 0 || trip.exitCode != 0) {
        std::fprintf(stderr, "a render failed (minute %d, trip %d)\n", minute.exitCode, trip.exitCode);
        std::exit(1);
    }
    const double extra = trip.peakMegabytes - minute.peakMegabytes;
    std::printf("memory, 720p pip with every overlay:\n");
    std::printf("  one minute      peak %6.1f MB  wall %7.1f s\n", minute.peakMegabytes, minute.wallSeconds);
    std::printf("  %3d-minute trip peak %6.1f MB  wall %7.1f s  (%.2fx real time)\n", minutes, trip.peakMegabytes,
                trip.wallSeconds, minutes * 60.0 / trip.wallSeconds);
    std::printf("  the trip's peak is %+.1f MB over the minute's, ratio %.2f (target within %.0f MB): %s\n", extra,
                trip.peakMegabytes / minute.peakMegabytes, kTargetExtraMegabytes,
                extra <= kTargetExtraMegabytes ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv)
{
    const int minutes = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
    {
        const bench::PrivateTempFolder folder("zelvo-bench-render");
        speed(folder.path());
    }
    const bench::PrivateTempFolder folder("zelvo-bench-render-trip");
    memory(folder.path(), minutes);
    return 0;
}
