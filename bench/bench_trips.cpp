// Grouping a card of 15,000 recordings into trips (the folder walk, then each moment's length,
// then the grouping) against the folder walk alone, on the same tree: in one process, and as whole
// `zelvo trips` and `zelvo scan` processes. Each is measured on a first run (the length cache
// empty: every movie header is read, and the cache written) and on a warm run (the lengths from
// the cache, one stat per recording). Each recording is a sparse file of realistic size with its
// movie box at the end, as the camera writes it, so a length read that strays into the media data
// shows. The tree is walked once by each before timing, so all read it from the page cache; the
// two of a pair take turns, the order swapped from pair to pair; the medians and the median of the
// pairs' ratios are printed.
//
//   bench_trips [PAIRS]   PAIRS runs of each (default 15)

#include "BuildTree.h"
#include "BenchFigures.h"
#include "library/ZLVMediaScanner.h"
#include "library/ZLVRecordingLengthCache.h"
#include "library/ZLVTripGrouper.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kDefaultPairs = 15;
constexpr int kRecordings = 15000;
constexpr int kFolders = 28;
constexpr double kTargetRatio = 1.3;
constexpr uint32_t kMediaBytes = 64u << 20; // a minute of 1080p video

void appendBigEndian32(std::vector<unsigned char>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void appendBox(std::vector<unsigned char>& out, const char* type, uint32_t size)
{
    appendBigEndian32(out, size);
    out.insert(out.end(), type, type + 4);
}

// ftyp and the mdat header at the start; moov with a version 0 movie header after the media.
std::vector<unsigned char> headBytes()
{
    std::vector<unsigned char> head;
    appendBox(head, "ftyp", 16);
    head.insert(head.end(), {'a', 'v', 'c', '1', 0, 0, 0, 1});
    appendBox(head, "mdat", 8 + kMediaBytes);
    return head;
}

std::vector<unsigned char> movieBytes(uint32_t seconds)
{
    std::vector<unsigned char> movie;
    appendBox(movie, "moov", 8 + 108);
    appendBox(movie, "mvhd", 108);
    movie.insert(movie.end(), 12, 0); // version, flags, creation, modification
    appendBigEndian32(movie, 1000);
    appendBigEndian32(movie, seconds * 1000);
    movie.insert(movie.end(), 80, 0);
    return movie;
}

// A private temporary card: drives of ten one-minute moments (front and rear) with an hour
// between drives, spread over DCIM/1..N. Removed when done.
class BenchCard {
public:
    BenchCard()
    {
        const std::vector<unsigned char> head = headBytes();
        const std::vector<unsigned char> movie = movieBytes(60);
        for (int index = 0; index < kRecordings; ++index) {
            const std::string folder = root() + "/DCIM/" + std::to_string(1 + index / 2 % kFolders);
            std::filesystem::create_directories(folder);
            write(folder + "/" + recordingName(index), head, movie);
        }
    }
    const std::string& root() const { return m_root.path(); }

private:
    static std::string recordingName(int index)
    {
        const int moment = index / 2;
        // Ten minutes of driving, then an hour's pause.
        const long seconds = moment / 10 * 4200L + moment % 10 * 60L;
        char name[40];
        std::snprintf(name, sizeof name, "alwa_2024%02ld%02ld_%02ld%02ld%02ld_%c.mp4", 1 + seconds / 86400 / 28,
                      1 + seconds / 86400 % 28, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60,
                      index % 2 ? 'R' : 'F');
        return name;
    }
    static void write(const std::string& path, const std::vector<unsigned char>& head,
                      const std::vector<unsigned char>& movie)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool written = fd >= 0 && ::pwrite(fd, head.data(), head.size(), 0) == ssize_t(head.size())
            && ::pwrite(fd, movie.data(), movie.size(), off_t(head.size()) + kMediaBytes) == ssize_t(movie.size());
        if (fd >= 0)
            ::close(fd);
        if (!written) {
            std::perror(path.c_str());
            std::exit(1);
        }
    }
    bench::PrivateTempFolder m_root{"zelvo-bench-trips"};
};

double timedMilliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The tool with its output to /dev/null; exits the benchmark when the tool fails.
void runTool(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0
        && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!ran) {
        std::fprintf(stderr, "bench_trips: %s %s failed\n", arguments[0].c_str(), arguments[1].c_str());
        std::exit(1);
    }
}

// Pairs of the scan alone and the trips; `prepare` runs untimed before each trips run.
void comparePairs(const char* what, int pairs, const std::function<void()>& scan, const std::function<void()>& trips,
                  const std::function<void()>& prepare)
{
    std::vector<double> scanTimes, tripTimes, ratios;
    const auto timedTrips = [&] {
        prepare();
        return timedMilliseconds(trips);
    };
    for (int pair = 0; pair < pairs; ++pair) {
        const bool scanFirst = pair % 2 == 0;
        const double first = scanFirst ? timedMilliseconds(scan) : timedTrips();
        const double second = scanFirst ? timedTrips() : timedMilliseconds(scan);
        scanTimes.push_back(scanFirst ? first : second);
        tripTimes.push_back(scanFirst ? second : first);
        ratios.push_back(tripTimes.back() / scanTimes.back());
    }
    std::printf("  %-34s scan %7.1f ms, trips %7.1f ms, ratio %5.2fx (target at most %.1fx)\n", what,
                bench::median(scanTimes), bench::median(tripTimes), bench::median(ratios), kTargetRatio);
}

} // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
    const BenchCard card;
    const bench::PrivateTempFolder cacheHome("zelvo-bench-trips-cache");
    // The tool keeps its cache where the user's cache folder is: here, a private one.
    ::setenv("XDG_CACHE_HOME", cacheHome.path().c_str(), 1);
    const std::string cachePath = ZLVRecordingLengthCache::defaultPath();
    const auto emptyCache = [&] { std::filesystem::remove(cachePath); };
    const auto keepCache = [] {};

    std::size_t listed = 0;
    std::size_t tripCount = 0;
    const std::function<void()> scanAlone = [&] { listed = ZLVMediaScanner::scanFolder(card.root()).medias.size(); };
    // As the tool does it: load the cache, group, save what was learnt.
    const std::function<void()> scanAndGroup = [&] {
        ZLVRecordingLengthCache lengths(cachePath);
        tripCount = ZLVTripGrouper::tripsOf(ZLVMediaScanner::scanFolder(card.root()).medias, lengths.reader()).size();
        lengths.save();
    };
    scanAlone();
    scanAndGroup();
    const std::size_t expectedTrips = (kRecordings / 2 + 9) / 10;
    if (listed != kRecordings || tripCount != expectedTrips) {
        std::fprintf(stderr, "bench_trips: listed %zu recordings in %zu trips, expected %d in %zu\n", listed,
                     tripCount, kRecordings, expectedTrips);
        return 1;
    }
    std::printf("trips of %d recordings (%zu trips) against the scan alone, median of %d pairs\n", kRecordings,
                tripCount, pairs);
    comparePairs("in one process, first run:", pairs, scanAlone, scanAndGroup, emptyCache);
    comparePairs("in one process, warm cache:", pairs, scanAlone, scanAndGroup, keepCache);

    const std::function<void()> toolScan = [&] { runTool({BuildTree::zelvoProgram(), "scan", card.root()}); };
    const std::function<void()> toolTrips = [&] { runTool({BuildTree::zelvoProgram(), "trips", card.root()}); };
    toolScan();
    toolTrips();
    comparePairs("whole processes, first run:", pairs, toolScan, toolTrips, emptyCache);
    comparePairs("whole processes, warm cache:", pairs, toolScan, toolTrips, keepCache);
    return 0;
}
