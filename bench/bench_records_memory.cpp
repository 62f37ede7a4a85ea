// The peak memory of `zelvo records` on a 1 GB drive-record file against a 1 MB one, whole
// processes, the export written to a file beside them. The 1 GB file is sparse (a few kilobytes on
// disk), its header announcing every record it could hold, as a hostile or damaged card presents
// it; a third file holds as many records as the tool reads at most, all of them real, so that its
// figure shows the export streaming rather than the refusal alone. Each file is exported RUNS
// times; the medians of the peaks (VmHWM of the process, from wait4) and of the wall times are
// printed, with the ratios against the 1 MB file. The target: memory stays flat (ratio near 1).
//
//   bench_records_memory [RUNS]

#include "BenchFigures.h"
#include "BuildTree.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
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

constexpr int kDefaultRuns = 5;
constexpr double kTargetRatio = 1.5;
constexpr std::uint64_t kHeaderBytes = 12;
constexpr std::uint64_t kFlashRecordBytes = 40;
constexpr std::uint64_t kOneMegabyte = 1u << 20;
constexpr std::uint64_t kOneGigabyte = 1u << 30;
// The most records the tool reads (ZLVDriveRecordFile::kMostRecords).
constexpr std::uint64_t kMostRecords = 1u << 20;

struct Run {
    double peakMegabytes = -1; // negative when the program could not run
    double wallMs = 0;
    int exitCode = -1;
};

void putLittleEndian(unsigned char* into, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        into[i] = static_cast<unsigned char>(value >> (8 * i));
}

// A flash drive-record file of `records` records (a second apart on one day, somewhere in Seoul),
// its header announcing `announced`, the file `size` bytes long: records beyond the written ones
// are a hole that reads as zeros.
bool writeRecordFile(const std::string& path, std::uint64_t records, std::uint64_t announced, std::uint64_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::vector<unsigned char> bytes(kHeaderBytes + records * kFlashRecordBytes, 0);
    putLittleEndian(bytes.data(), announced, 4);
    for (std::uint64_t index = 0; index < records; ++index) {
        unsigned char* record = bytes.data() + kHeaderBytes + index * kFlashRecordBytes;
        putLittleEndian(record, index, 2);
        record[3] = 1;
        record[4] = 124;
        record[5] = 5;
        record[6] = 17;
        record[7] = static_cast<unsigned char>(index / 3600 % 24);
        record[8] = static_cast<unsigned char>(index / 60 % 60);
        record[9] = static_cast<unsigned char>(index % 60);
        putLittleEndian(record + 10, 3733, 2);
        putLittleEndian(record + 12, index % 10000, 2);
        putLittleEndian(record + 14, 12659, 2);
        putLittleEndian(record + 16, index * 7 % 10000, 2);
        putLittleEndian(record + 18, index % 120, 2);
        putLittleEndian(record + 20, index * 3, 4);
        putLittleEndian(record + 38, 124, 2);
    }
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())
        && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    return ::close(fd) == 0 && written;
}

// `zelvo records FILE -o OUT`, its messages to /dev/null.
Run exportRun(const std::string& input, const std::string& output)
{
    const std::vector<std::string> arguments = {BuildTree::zelvoProgram(), "records", input, "-o", output};
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    rusage usage {};
    const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0
        && wait4(pid, &status, 0, &usage) == pid;
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    if (!ran || !WIFEXITED(status))
        return run;
    run.exitCode = WEXITSTATUS(status);
    run.peakMegabytes = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    return run;
}

struct Figures {
    const char* what;
    std::string path;
    double peakMegabytes = 0;
    double wallMs = 0;
    int exitCode = 0;
};

bool measure(Figures& figures, const std::string& output, int runs)
{
    std::vector<double> peaks, walls;
    for (int run = 0; run < runs; ++run) {
        const Run measured = exportRun(figures.path, output);
        if (measured.peakMegabytes < 0) {
            std::fprintf(stderr, "bench_records_memory: %s could not run\n", BuildTree::zelvoProgram());
            return false;
        }
        peaks.push_back(measured.peakMegabytes);
        walls.push_back(measured.wallMs);
        figures.exitCode = measured.exitCode;
    }
    figures.peakMegabytes = bench::median(peaks);
    figures.wallMs = bench::median(walls);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    const bench::PrivateTempFolder folder("zelvo-bench-records");
    const std::string output = folder.path() + "/export.csv";
    const std::uint64_t smallRecords = (kOneMegabyte - kHeaderBytes) / kFlashRecordBytes;
    const std::uint64_t largeFitting = (kOneGigabyte - kHeaderBytes) / kFlashRecordBytes;
    Figures files[] = {
        {"1 MB", folder.path() + "/small.drv"},
        {"1 GB, sparse", folder.path() + "/sparse.drv"},
        {"at the record limit", folder.path() + "/limit.drv"},
    };
    const bool written = writeRecordFile(files[0].path, smallRecords, smallRecords, kOneMegabyte)
        && writeRecordFile(files[1].path, 0, largeFitting, kOneGigabyte)
        && writeRecordFile(files[2].path, kMostRecords, kMostRecords, kHeaderBytes + kMostRecords * kFlashRecordBytes);
    if (!written) {
        std::perror("bench_records_memory: cannot write the drive-record files");
        return 1;
    }
    for (Figures& figures : files) {
        if (!measure(figures, output, runs))
            return 1;
    }
    const Figures& baseline = files[0];
    std::printf("zelvo records, median of %d runs each (peak memory of the process, wall time, exit status):\n", runs);
    for (const Figures& figures : files) {
        std::printf("  %-22s %8.1f MB  %8.0f ms  exit %d   peak ratio against 1 MB: %.2f\n", figures.what,
                    figures.peakMegabytes, figures.wallMs, figures.exitCode,
                    figures.peakMegabytes / baseline.peakMegabytes);
    }
    const double ratio = files[1].peakMegabytes / baseline.peakMegabytes;
    std::printf("peak memory 1 GB / 1 MB: %.2f (target at most %.1f)\n", ratio, kTargetRatio);
    return baseline.exitCode == 0 && files[2].exitCode == 0 ? 0 : 1;
}
