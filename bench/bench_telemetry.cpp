// Reading the telemetry of 1,000 recordings as a script does it: `zelvo telemetry FILE` started
// once per recording, against `cat FILE` started the same way, a plain read of the same bytes.
// Both are whole processes, start-up included, since that is what a user waits for; their output
// goes to /dev/null. Every file is read once by each before timing, so both read from the page
// cache. The two kinds take turns, one pass over all recordings each, the order alternating from
// pair to pair so that a drift of the machine's speed falls on both; the median of the pairs'
// ratios is printed.
//
//   bench_telemetry [PAIRS [ZELVO]]   PAIRS passes of each kind (default 5); ZELVO another build
//                                      of the tool to measure (default: the one built with this)

#include "BuildTree.h"
#include "BenchFigures.h"
#include "../tests/support/Mp4BoxBuilder.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kRecordings = 1000;
constexpr int kRecordsPerRecording = 180; // three minutes at one record a second
constexpr int kDefaultPairs = 5;
constexpr double kTargetRatio = 1.3;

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

// One command started for every recording, the recording's path as its last argument.
struct Command {
    const char* name;
    std::vector<std::string> arguments;
};

struct PassTimes {
    double wallSeconds = 0;
    double cpuSeconds = 0; // user + system of the finished children
};

double childrenCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool runOnce(const Command& command, const std::string& path, const posix_spawn_file_actions_t& actions)
{
    std::vector<char*> argv;
    for (const std::string& argument : command.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(const_cast<char*>(path.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    return posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 && waitpid(pid, &status, 0) == pid
        && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One pass over every recording; exits when a run fails, as its time would mean nothing.
PassTimes timePass(const Command& command, const std::vector<std::string>& paths)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const double cpuBefore = childrenCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : paths) {
        if (!runOnce(command, path, actions)) {
            std::fprintf(stderr, "%s failed on %s\n", command.name, path.c_str());
            std::exit(1);
        }
    }
    PassTimes times;
    times.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times.cpuSeconds = childrenCpuSeconds() - cpuBefore;
    posix_spawn_file_actions_destroy(&actions);
    return times;
}

struct Figures {
    std::vector<double> toolWall, catWall, wallRatios, cpuRatios;
};

void printFigures(const Figures& figures, std::size_t recordings)
{
    const double perRecording = 1000.0 / double(recordings);
    std::printf("zelvo telemetry: median %.1f ms for %zu recordings (%.3f ms each)\n",
                bench::median(figures.toolWall) * 1000, recordings, bench::median(figures.toolWall) * perRecording);
    std::printf("cat (plain read): median %.1f ms for %zu recordings (%.3f ms each)\n",
                bench::median(figures.catWall) * 1000, recordings, bench::median(figures.catWall) * perRecording);
    const auto [lowest, highest] = std::minmax_element(figures.wallRatios.begin(), figures.wallRatios.end());
    std::printf("wall time ratio zelvo / cat: median %.2f (pairs %.2f to %.2f; target: at most %.2f)\n",
                bench::median(figures.wallRatios), *lowest, *highest, kTargetRatio);
    std::printf("cpu time ratio zelvo / cat: median %.2f\n", bench::median(figures.cpuRatios));
}

} // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
    const Command tool{"zelvo telemetry", {argc > 2 ? argv[2] : BuildTree::zelvoProgram(), "telemetry"}};
    const Command plainRead{"cat", {"/bin/cat"}};
    const RecordingSet recordings;
    const std::vector<std::string>& paths = recordings.paths();
    if (paths.size() != kRecordings) {
        std::fprintf(stderr, "could not write the recordings\n");
        return 1;
    }
    timePass(tool, paths); // warm-up: page cache, and the tool's own files
    timePass(plainRead, paths);

    Figures figures;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool toolFirst = pair % 2 == 0;
        const PassTimes first = timePass(toolFirst ? tool : plainRead, paths);
        const PassTimes second = timePass(toolFirst ? plainRead : tool, paths);
        const PassTimes& toolTimes = toolFirst ? first : second;
        const PassTimes& catTimes = toolFirst ? second : first;
        figures.toolWall.push_back(toolTimes.wallSeconds);
        figures.catWall.push_back(catTimes.wallSeconds);
        figures.wallRatios.push_back(toolTimes.wallSeconds / catTimes.wallSeconds);
        figures.cpuRatios.push_back(toolTimes.cpuSeconds / std::max(catTimes.cpuSeconds, 1e-9));
    }
    printFigures(figures, paths.size());
    return 0;
}
