// A long drive: the main window plays 200 short generated recordings (100 moments, front and
// rear) one after another through its own move to the next moment, with the telemetry readout,
// graph and map page running, and samples the process's resident memory at each new moment.
// Prints the growth after the first 20 recordings and every recording that failed to start.
#include "MainWindowRig.h"

#include "app/ZLVAppDelegate.h"
#include "playback/ZLVDualPlayerEngine.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <set>
#include <vector>

namespace {

constexpr int kMoments = 100;
constexpr int kSecondsEach = 2;
constexpr int kWarmUpMoments = 10; // 20 recordings

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

// One generated moment, linked under the names of kMoments consecutive minutes.
bool makeCard(const QString& card)
{
    QTemporaryDir source;
    const QString error = MainWindowRig::makeMoment(source.path(), {"always", "2024-06-01 08:00:00", kSecondsEach});
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    const QStringList files = QDir(source.path()).entryList({"*.mp4"}, QDir::Files, QDir::Name);
    if (files.size() != 2)
        return false;
    const QDateTime first(QDate(2024, 6, 1), QTime(8, 0, 0));
    for (int moment = 0; moment < kMoments; ++moment) {
        const QString stamp = first.addSecs(60 * moment).toString(QStringLiteral("yyyyMMdd_HHmmss"));
        for (const QString& camera : {QStringLiteral("F"), QStringLiteral("R")}) {
            const QString name = QStringLiteral("alwa_%1_%2.mp4").arg(stamp, camera);
            const QString from = QDir(source.path()).filePath(files[camera == "F" ? 0 : 1]);
            if (!QFile::copy(from, QDir(card).filePath(name)))
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    MainWindowRig::useOffscreenDefaults();
    QApplication application(argc, argv);
    MainWindowRig::useDummySound();

    QTemporaryDir card;
    if (!makeCard(card.path())) {
        std::fprintf(stderr, "could not generate the recordings\n");
        return 1;
    }

    MainWindowRig rig;
    if (!rig.openFolder(card.path()) || !rig.engine().playAtIndex(0)) {
        std::fprintf(stderr, "the first recording did not start\n");
        return 1;
    }

    std::set<qint64> started;
    std::vector<double> memory(kMoments, -1);
    QElapsedTimer clock;
    clock.start();
    qint64 lastIndex = -1;
    // Generous: each moment plays 2 s, then the end watch and the next request's loading.
    const qint64 limitMs = qint64(kMoments) * (kSecondsEach + 8) * 1000;
    while (clock.elapsed() < limitMs) {
        QTest::qWait(50);
        const qint64 index = rig.engine().mediaIndex();
        if (rig.isPlayingRequest() && index >= 0 && index < kMoments * 2) {
            const qint64 moment = index / 2;
            if (!started.count(moment))
                memory[size_t(moment)] = residentMegabytes();
            started.insert(moment);
        }
        if (index != lastIndex)
            lastIndex = index;
        if (started.count(kMoments - 1) && !rig.isPlayingRequest())
            break;
    }

    std::vector<int> missing;
    for (int moment = 0; moment < kMoments; ++moment) {
        if (!started.count(moment))
            missing.push_back(moment);
    }
    const double afterWarmUp = memory[kWarmUpMoments];
    double last = -1;
    for (double value : memory) {
        if (value > 0)
            last = value;
    }
    std::printf("%d moments (%d recordings of %d s) in %.0f s\n", kMoments, kMoments * 2, kSecondsEach,
                double(clock.elapsed()) / 1000);
    std::printf("  resident memory: %.1f MB after the first %d recordings, %.1f MB at the last; growth %.1f MB\n",
                afterWarmUp, kWarmUpMoments * 2, last, last - afterWarmUp);
    std::printf("  moments that never started: %zu", missing.size());
    for (int moment : missing)
        std::printf(" %d", moment);
    std::printf("\n");
    for (int moment = 0; moment < kMoments; moment += 10)
        std::printf("    moment %3d: %.1f MB\n", moment, memory[size_t(moment)]);
    return missing.empty() ? 0 : 1;
}
