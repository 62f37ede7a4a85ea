// `zelvo scan` as users run it, against `find DIR -name '*.mp4' | sort` on the same tree: both
// are whole processes, start-up included, their output going to /dev/null. The tree is walked
// once by each before timing, so both read it from the cache. The two take turns, the order
// swapped from pair to pair so that a drift of the machine's speed falls on both; the medians
// and the median of the pairs' ratios are printed, for wall time (the target) and CPU time, with
// the pages of memory each touched.
//
//   bench_scan [PAIRS [ZELVO]]   PAIRS runs of each (default 31); ZELVO another build of the tool
//                                to measure (default: the one built with this)

#include "BuildTree.h"
#include "BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kDefaultPairs = 31;
constexpr double kTargetRatio = 1.2;

// A private temporary card: recordings spread over DCIM/1..N (front and rear of each moment),
// beside each recording folder the clutter a card collects (companion files written by other
// systems, thumbnails, logs), and a few folders without any recording. Removed when done.
class BenchCard {
public:
    BenchCard(int recordings, int folders)
    {
        for (int index = 0; index < recordings; ++index) {
            const std::string folder = "DCIM/" + std::to_string(1 + index % folders);
            const std::string name = recordingName(index);
            touch(folder + "/" + name);
            if (index % 20 == 0) {
                touch(folder + "/._" + name);
                touch(folder + "/" + name.substr(0, 22) + ".jpg");
            }
        }
        for (const char* clutter : {"System Volume Information/IndexerVolumeGuid", "DrvInfo/zelvo_000.drv",
                 "config.bin", "LOST.DIR/clip.mp4", "Thumbs/a/b/c/notes.txt"})
            touch(clutter);
    }
    const std::string& root() const { return m_root.path(); }

private:
    static std::string recordingName(int index)
    {
        const int moment = index / 2;
        char name[40];
        std::snprintf(name, sizeof name, "%s_2024%02d%02d_%02d%02d%02d_%c.mp4", index % 7 ? "alwa" : "evnt",
            1 + moment / 2000, 1 + moment / 100 % 20, moment / 60 % 24, moment % 60, moment % 60, index % 2 ? 'R' : 'F');
        return name;
    }
    void touch(const std::string& relative) const
    {
        const std::filesystem::path path = root() + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path).flush();
    }
    bench::PrivateTempFolder m_root{"zelvo-bench-scan"};
};

// One whole run: wall time from start to end, CPU time of the process and everything it
// started (its threads, a pipeline's programs), and the pages of memory it first touched, which
// on a virtual machine can cost more than the work itself.
struct Run {
    double wallMs = -1; // negative when the program could not run or failed
    double cpuMs = 0;
    double pageFaults = 0;
};

double milliseconds(const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; }

// The program with its output and messages to /dev/null.
Run timedRun(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The tool's note on what a full list left out is expected over the cap: not shown per run.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    rusage usage {};
    // wait4 counts the child together with the children it waited for.
    const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0
        && wait4(pid, &status, 0, &usage) == pid;
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    run.pageFaults = static_cast<double>(usage.ru_minflt + usage.ru_majflt);
    return run;
}

// Medians of each figure over the pairs, and of the pairs' ratios scan / find | sort.
struct Measured {
    Run scan;
    Run findSort;
    double wallRatio;
    double cpuRatio;
};

// The folder goes to the shell as a positional argument, never as part of the script text.
bool measure(const std::string& zelvo, const std::string& root, int pairs, Measured& measured)
{
    const std::vector<std::string> scan = {zelvo, "scan", root};
    const std::vector<std::string> findSort = {"/bin/sh", "-c", "find \"$1\" -name '*.mp4' | sort", "sh", root};
    if (timedRun(scan).wallMs < 0 || timedRun(findSort).wallMs < 0) {
        std::fprintf(stderr, "bench_scan: %s scan or find | sort failed on %s\n", zelvo.c_str(), root.c_str());
        return false;
    }
    std::vector<Run> scanRuns, findRuns;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool scanFirst = pair % 2 == 0;
        const Run first = timedRun(scanFirst ? scan : findSort);
        const Run second = timedRun(scanFirst ? findSort : scan);
        scanRuns.push_back(scanFirst ? first : second);
        findRuns.push_back(scanFirst ? second : first);
        if (scanRuns.back().wallMs < 0 || findRuns.back().wallMs <= 0)
            return false;
    }
    const auto medianOf = [](const std::vector<Run>& runs, double Run::*figure) {
        std::vector<double> values;
        for (const Run& run : runs)
            values.push_back(run.*figure);
        return bench::median(values);
    };
    const auto medianRatio = [&](double Run::*figure) {
        std::vector<double> ratios;
        for (int pair = 0; pair < pairs; ++pair)
            ratios.push_back(scanRuns[pair].*figure / std::max(findRuns[pair].*figure, 1e-3));
        return bench::median(ratios);
    };
    for (double Run::*figure : {&Run::wallMs, &Run::cpuMs, &Run::pageFaults}) {
        measured.scan.*figure = medianOf(scanRuns, figure);
        measured.findSort.*figure = medianOf(findRuns, figure);
    }
    measured.wallRatio = medianRatio(&Run::wallMs);
    measured.cpuRatio = medianRatio(&Run::cpuMs);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
    const std::string zelvo = argc > 2 ? argv[2] : BuildTree::zelvoProgram();
    // The tree the target is set for, and one over the list's cap, where the tool also counts
    // what it left out.
    const struct {
        int recordings;
        int folders;
        bool targeted;
    } trees[] = {{14000, 28, true}, {20000, 4, false}};
    std::printf("zelvo scan against find | sort, whole processes, median of %d pairs\n", pairs);
    for (const auto& tree : trees) {
        const BenchCard card(tree.recordings, tree.folders);
        Measured measured {};
        if (!measure(zelvo, card.root(), pairs, measured))
            return 1;
        std::printf("  %5d recordings in %2d folders: scan %6.1f ms, find | sort %6.1f ms, ratio %.2fx", tree.recordings,
            tree.folders, measured.scan.wallMs, measured.findSort.wallMs, measured.wallRatio);
        if (tree.targeted)
            std::printf(" (target at most %.1fx)", kTargetRatio);
        std::printf("\n      CPU %.1f ms against %.1f ms, ratio %.2fx; pages touched %.0f against %.0f\n",
            measured.scan.cpuMs, measured.findSort.cpuMs, measured.cpuRatio, measured.scan.pageFaults,
            measured.findSort.pageFaults);
    }
    return 0;
}
