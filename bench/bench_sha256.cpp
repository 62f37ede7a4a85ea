// SHA-256 of a 1 GB file with the export's hasher (read in 1 MiB pieces, as the export and the
// card import read) against `sha256sum` of the same file, in pairs, the file warm in the page
// cache for both. The file is a private temporary one, removed at the end.
#include "evidence/Sha256.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 1 GiB is exactly 1024 pieces of 1 MiB. Keep the size a multiple of kPieceBytes: writeFile writes
// whole pieces only and would otherwise overshoot it.
constexpr qint64 kFileBytes = qint64(1) << 30;
constexpr qint64 kPieceBytes = qint64(1) << 20;
constexpr int kPairs = 5;

// User plus system time, as a running total, so callers subtract an earlier reading.
// RUSAGE_CHILDREN counts a child only once it has ended and been waited for.
double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool writeFile(QFile& file)
{
    std::vector<char> piece(static_cast<size_t>(kPieceBytes));
    unsigned value = 12345;
    for (qint64 written = 0; written < kFileBytes; written += kPieceBytes) {
        for (char& byte : piece) {
            // The unsigned arithmetic wraps at 32 bits, and the state carries on from piece to
            // piece, so the pieces are not copies of one another.
            value = value * 1103515245u + 12345u;
            // Takes the top eight bits because the low bits of such a generator repeat after very
            // short cycles; the lowest one merely alternates.
            byte = char(value >> 24);
        }
        if (file.write(piece.data(), kPieceBytes) != kPieceBytes)
            return false;
    }
    // sha256sum reads the file from another process, so nothing may stay in this object's buffer.
    return file.flush();
}

// An empty digest marks a run that failed; its times are then meaningless.
struct Timing {
    double wall = 0;
    double cpu = 0;
    std::string digest;
};

Timing hashWithSha256(const QString& path)
{
    Timing timing;
    QElapsedTimer wall;
    const double before = cpuSeconds(RUSAGE_SELF);
    wall.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return timing;
    std::vector<char> piece(static_cast<size_t>(kPieceBytes));
    Sha256 hash;
    // read gives 0 at the end and -1 on an error, and both end the loop. A digest cut short by an
    // error then fails the comparison in main.
    for (qint64 count; (count = file.read(piece.data(), kPieceBytes)) > 0;)
        hash.add(reinterpret_cast<const std::uint8_t*>(piece.data()), size_t(count));
    timing.digest = hash.hexDigest();
    timing.wall = double(wall.nsecsElapsed()) / 1e9;
    timing.cpu = cpuSeconds(RUSAGE_SELF) - before;
    return timing;
}

Timing hashWithSha256sum(const QString& path)
{
    Timing timing;
    QElapsedTimer wall;
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    // Started before the launch, so the tool's wall time includes creating its process.
    wall.start();
    QProcess tool;
    tool.start(QStringLiteral("sha256sum"), {path});
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
        return timing;
    // The output line starts with the digest, 64 hex digits, followed by the file name.
    timing.digest = tool.readAllStandardOutput().left(64).toStdString();
    timing.wall = double(wall.nsecsElapsed()) / 1e9;
    timing.cpu = cpuSeconds(RUSAGE_CHILDREN) - before;
    return timing;
}

// Needs at least one value. With five pairs it picks index 2, the true middle.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray("unknown");
}

} // namespace

int main()
{
    QTemporaryFile file;
    if (!file.open() || !writeFile(file)) {
        std::fprintf(stderr, "could not write the 1 GB file\n");
        return 1;
    }
    // Closing keeps the file on disk under its name until the object is destroyed.
    file.close();
    std::printf("SHA-256 of 1 GB, %d pairs; load average %s\n", kPairs, loadAverage().constData());
    std::vector<double> wallRatios;
    std::vector<double> cpuRatios;
    hashWithSha256sum(file.fileName()); // warms the page cache
    for (int pair = 0; pair < kPairs; ++pair) {
        const Timing ours = hashWithSha256(file.fileName());
        const Timing tool = hashWithSha256sum(file.fileName());
        // Two failed runs would have equal, empty digests, hence the separate test for empty.
        if (ours.digest.empty() || ours.digest != tool.digest) {
            std::fprintf(stderr, "the digests differ: %s against %s\n", ours.digest.c_str(), tool.digest.c_str());
            return 1;
        }
        std::printf("Sha256 %.2f s (%.2f s CPU, %.0f MB/s); sha256sum %.2f s (%.2f s CPU)\n", ours.wall, ours.cpu,
                    double(kFileBytes) / 1e6 / ours.wall, tool.wall, tool.cpu);
        // Above 1 means Sha256 took longer than the tool.
        wallRatios.push_back(ours.wall / tool.wall);
        cpuRatios.push_back(ours.cpu / tool.cpu);
    }
    std::printf("median ratio against sha256sum: %.2fx wall, %.2fx CPU\n", median(wallRatios), median(cpuRatios));
    return 0;
}
