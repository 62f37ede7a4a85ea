// Folder walk of the recording list against `find DIR -name '*.mp4' | sort` on the same tree.
// Prints, per tree, how many times longer the walk takes than find and sort as a process.

#include "library/ZLVMediaScanner.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kRecordingFolders = 4;

// A private temporary card: recordings spread over DCIM/1..4 (front and rear of each moment),
// beside each recording folder the clutter a card collects (companion files written by other
// systems, thumbnails, logs), and a few folders without any recording. Removed when done.
class BenchCard {
public:
    explicit BenchCard(int recordings)
    {
        char pattern[] = "/tmp/zelvo-bench-scan-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        m_root = pattern;
        for (int index = 0; index < recordings; ++index) {
            const std::string folder = "DCIM/" + std::to_string(1 + index % kRecordingFolders);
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

void scanWithWalk(benchmark::State& state, const std::string& root)
{
    std::size_t listed = 0;
    for (auto _ : state) {
        const std::vector<ZLVMediaPtr> medias = ZLVMediaScanner::scan(root);
        listed = medias.size();
        benchmark::DoNotOptimize(medias.data());
    }
    state.counters["listed"] = static_cast<double>(listed);
}

// The folder goes to the shell as a positional argument, never as part of the script text.
void scanWithFind(benchmark::State& state, const std::string& root)
{
    const char* script = "find \"$1\" -name '*.mp4' | sort > /dev/null";
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(script),
            const_cast<char*>("sh"), const_cast<char*>(root.c_str()), nullptr};
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid
            || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("find | sort failed");
            return;
        }
    }
}

// Keeps each run's real time per benchmark name so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the output is read in logs as often as on a terminal.
    RatioReporter()
        : ConsoleReporter(OO_None)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                realTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> realTimes;
};

std::string benchmarkName(const char* kind, int recordings)
{
    return std::string(kind) + "/" + std::to_string(recordings);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The first tree is the one the target is set for; the second stays under the list's cap,
    // so the walk lists every recording that find lists.
    const int treeSizes[] = {20000, 12000};
    std::vector<std::unique_ptr<BenchCard>> cards;
    for (int recordings : treeSizes) {
        cards.push_back(std::make_unique<BenchCard>(recordings));
        const std::string root = cards.back()->root();
        benchmark::RegisterBenchmark(benchmarkName("walk", recordings).c_str(), scanWithWalk, root)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(benchmarkName("find_sort", recordings).c_str(), scanWithFind, root)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int recordings : treeSizes) {
        const auto walk = reporter.realTimes.find(benchmarkName("walk", recordings) + "/real_time");
        const auto find = reporter.realTimes.find(benchmarkName("find_sort", recordings) + "/real_time");
        if (walk != reporter.realTimes.end() && find != reporter.realTimes.end() && find->second > 0)
            std::printf("tree of %d recordings: walk / (find | sort) = %.2f (target: at most 1.50)\n", recordings,
                walk->second / find->second);
    }
    benchmark::Shutdown();
    return 0;
}
