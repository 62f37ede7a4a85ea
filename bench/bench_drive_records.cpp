// Loading 100,000 flash drive records into the flash page until its table is painted, against
// reading the same file into records with a plain fread loop, offscreen, in alternating turns.
// The page reads on a worker, hands the records to the main thread, resets its table model and
// paints the rows in view; the loop only reads. The figure is the median of the paired ratios.
// The peak memory of the process (VmHWM) is printed before and after the page's first load, next
// to the file's size.
//
//   bench_drive_records [ROUNDS]
#include "BenchFigures.h"
#include "DriveRecordFixtures.h"
#include "controls/ZLVStrings.h"
#include "records/DriveRecordLayouts.h"
#include "records/window/ZLVSettingForFlashDataViewController.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRecordCount = 100000;
constexpr int kDefaultRounds = 21;
constexpr double kTargetRatio = 2.0;
constexpr int kPatienceMs = 30000;

// Notes the first paint of the widget it watches once armed.
class PaintWatch : public QObject {
public:
    bool armed = false;
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (armed && event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer patience;
    patience.start();
    while (!done() && patience.elapsed() < kPatienceMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// An empty page, shown and painted, ready for a file.
std::unique_ptr<ZLVSettingForFlashDataViewController> shownPage()
{
    auto page = std::make_unique<ZLVSettingForFlashDataViewController>();
    // Dressed as in its windows.
    page->setStyleSheet(ZLVStrings::styleSheet());
    page->resize(900, 480);
    PaintWatch watch;
    watch.armed = true;
    page->tableView()->viewport()->installEventFilter(&watch);
    page->show();
    waitFor([&] { return watch.painted; });
    page->tableView()->viewport()->removeEventFilter(&watch);
    return page;
}

// Milliseconds from asking the page for the file to the first paint of its filled table;
// negative on failure.
double loadIntoPage(ZLVSettingForFlashDataViewController& page, const QString& path)
{
    PaintWatch watch;
    page.tableView()->viewport()->installEventFilter(&watch);
    QObject::connect(page.tableView()->model(), &QAbstractItemModel::modelReset, &watch, [&watch] { watch.armed = true; });
    QElapsedTimer clock;
    clock.start();
    page.setFlashDataFilePath(path);
    page.loadFlashDataFile();
    if (!waitFor([&] { return watch.painted; }))
        return -1;
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    page.tableView()->viewport()->removeEventFilter(&watch);
    return page.tableView()->model()->rowCount() == kRecordCount ? elapsed : -1;
}

// The same file read record by record into memory; negative on failure.
double readWithPlainLoop(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return -1;
    _DRIVERECORDHEADER header{};
    std::vector<_FLASHDRIVERECORD> records;
    if (std::fread(&header, sizeof header, 1, file) == 1) {
        records.resize(header.recordCount);
        std::size_t read = 0;
        while (read < records.size() && std::fread(&records[read], sizeof(_FLASHDRIVERECORD), 1, file) == 1)
            ++read;
        records.resize(read);
    }
    std::fclose(file);
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    return records.size() == static_cast<std::size_t>(kRecordCount) ? elapsed : -1;
}

// The process's peak resident memory in kB (VmHWM), or -1.
long peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ZLVStrings::install(application);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zelvo_000.drv"));
    if (!folder.isValid() || !writeSampleFlashRecordFile(path.toStdString(), kRecordCount)) {
        std::fprintf(stderr, "bench_drive_records: cannot write the sample file\n");
        return 1;
    }
    const double fileKb = double(QFileInfo(path).size()) / 1024.0;

    // The first load on its own, for the memory it takes beyond an empty shown page.
    {
        auto page = shownPage();
        const long before = peakMemoryKb();
        if (loadIntoPage(*page, path) < 0) {
            std::fprintf(stderr, "bench_drive_records: the table was never painted\n");
            return 1;
        }
        const long after = peakMemoryKb();
        std::printf("peak memory (VmHWM) around the first load of %d records\n", kRecordCount);
        std::printf("  file size         %8.0f kB\n", fileKb);
        std::printf("  before            %8ld kB\n", before);
        std::printf("  after             %8ld kB\n", after);
        std::printf("  growth            %8ld kB (%.2fx the file)\n", after - before, double(after - before) / fileKb);
    }
    readWithPlainLoop(path);

    std::vector<double> pageTimes, loopTimes, ratios;
    for (int round = 0; round < rounds; ++round) {
        auto page = shownPage();
        const double pageTime = loadIntoPage(*page, path);
        const double loopTime = readWithPlainLoop(path);
        if (pageTime < 0 || loopTime < 0) {
            std::fprintf(stderr, "bench_drive_records: a load failed\n");
            return 1;
        }
        pageTimes.push_back(pageTime);
        loopTimes.push_back(loopTime);
        ratios.push_back(pageTime / loopTime);
    }
    std::printf("%d flash records to the first painted table, median of %d paired runs (offscreen)\n", kRecordCount,
                rounds);
    std::printf("  plain fread loop  %8.2f ms\n", bench::median(loopTimes));
    std::printf("  flash page        %8.2f ms\n", bench::median(pageTimes));
    std::printf("  ratio             %8.2fx (median of the paired ratios; target at most %.1fx)\n", bench::median(ratios),
                kTargetRatio);
    return 0;
}
