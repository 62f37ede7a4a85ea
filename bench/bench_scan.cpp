// `zelvo scan` as users run it, against `find DIR -name '*.mp4' | sort` on the same tree: both
// are whole processes, start-up included, their output going to /dev/null. The tree is walked
// once by each before timing, so both read it from the cache. The two take turns, the order
// swapped from pair to pair so that a drift of the machine's speed falls on both; the medians
// and the median of the pairs' ratios are printed.
//
//   bench_scan [PAIRS [ZELVO]]   PAIRS runs of each (default 31); ZELVO another build of the tool
//                                to measure (default: the one built with this)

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
        char pattern[] = "/tmp/zelvo-bench-scan-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        m_root = pattern;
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
    ~BenchCard()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    const std::string& root() const { return m_root; }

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
        const std::filesystem::path path = m_root + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path).flush();
    }
    std::string m_root;
};

// Milliseconds from starting the program until it ended with status 0, its output and
// messages to /dev/null; negative when it could not run or failed.
double timedRun(const std::vector<std::string>& arguments)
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
    const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0
        && waitpid(pid, &status, 0) == pid;
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Measured {
    double scan;
    double findSort;
    double ratio;
};

// The folder goes to the shell as a positional argument, never as part of the script text.
bool measure(const std::string& zelvo, const std::string& root, int pairs, Measured& measured)
{
    const std::vector<std::string> scan = {zelvo, "scan", root};
    const std::vector<std::string> findSort = {"/bin/sh", "-c", "find \"$1\" -name '*.mp4' | sort", "sh", root};
    if (timedRun(scan) < 0 || timedRun(findSort) < 0) {
        std::fprintf(stderr, "bench_scan: %s scan or find | sort failed on %s\n", zelvo.c_str(), root.c_str());
        return false;
    }
    std::vector<double> scanTimes, findTimes, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool scanFirst = pair % 2 == 0;
        const double first = timedRun(scanFirst ? scan : findSort);
        const double second = timedRun(scanFirst ? findSort : scan);
        const double scanTime = scanFirst ? first : second;
        const double findTime = scanFirst ? second : first;
        if (scanTime < 0 || findTime <= 0)
            return false;
        scanTimes.push_back(scanTime);
        findTimes.push_back(findTime);
        ratios.push_back(scanTime / findTime);
    }
    measured = {median(scanTimes), median(findTimes), median(ratios)};
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
    const std::string zelvo = argc > 2 ? argv[2] : ZELVO_CLI;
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
            tree.folders, measured.scan, measured.findSort, measured.ratio);
        if (tree.targeted)
            std::printf(" (target at most %.1fx)", kTargetRatio);
        std::printf("\n");
    }
    return 0;
}
