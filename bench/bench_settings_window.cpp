// Opening the settings window until its first page is painted, against opening an empty dialog of
// the same size until it is painted, offscreen, in alternating turns, measured two ways:
//   - as a whole process (what a user waits for when the window is the first thing a process
//     shows): this program starts copies of itself that open one window and exit at its paint;
//   - inside one running process (the window opened again and again from a warm application).
// The card is a folder described through ZELVO_VOLUMES_FILE holding a config.bin, so the window
// finds the card, relabels nothing, reads the file in the background and then shows the video page.
//
//   bench_settings_window [ROUNDS]
//   bench_settings_window --child empty|settings   (internal) one window, exit at its first paint
#include "BenchFigures.h"
#include "controls/ZLVStrings.h"
#include "settings/ZLVSettingFile.h"
#include "settings/window/ZLVSettingController.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kDefaultRounds = 21;
constexpr double kTargetRatio = 1.5;
constexpr int kPatienceMs = 20000;

// Ends the wait at the first paint of whatever widget it watches.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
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

double openEmptyDialog(const QSize& size)
{
    QElapsedTimer clock;
    clock.start();
    PaintWatch watch;
    QDialog dialog;
    auto* content = new QWidget(&dialog);
    content->installEventFilter(&watch);
    dialog.resize(size);
    content->resize(size);
    dialog.show();
    if (!waitFor([&] { return watch.painted; }))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

double openSettingsWindow(QSize& size)
{
    QElapsedTimer clock;
    clock.start();
    PaintWatch watch;
    ZLVSettingController window;
    window.windowDidLoad();
    window.show();
    if (!waitFor([&] { return window.targetController() != nullptr; }))
        return -1;
    window.targetController()->installEventFilter(&watch);
    if (!waitFor([&] { return watch.painted; }))
        return -1;
    size = window.size();
    return double(clock.nsecsElapsed()) / 1e6;
}

bool prepareCard(const QTemporaryDir& root)
{
    const QString card = root.filePath(QStringLiteral("card"));
    QDir().mkpath(card);
    _FILEDATA record;
    fillDefaultFileData(record);
    sealFileData(record);
    if (writeSettingFile(record, (card + QStringLiteral("/config.bin")).toStdString()))
        return false;
    QFile description(root.filePath(QStringLiteral("volumes.json")));
    if (!description.open(QIODevice::WriteOnly))
        return false;
    description.write(QStringLiteral(R"({"volumes":[{"volumeName":"ZELVO","mountedURL":"%1","deviceFilePath":"sdx1"}]})")
                          .arg(card)
                          .toUtf8());
    qputenv("ZELVO_VOLUMES_FILE", description.fileName().toUtf8());
    return true;
}

constexpr const char* kPaintedLine = "painted";

// A child process: one window of the kind, announced and ended at its first paint.
int runChild(QApplication& application, const char* kind)
{
    ZLVStrings::install(application);
    QSize size(776, 480);
    const double milliseconds = std::strcmp(kind, "settings") == 0 ? openSettingsWindow(size) : openEmptyDialog(size);
    if (milliseconds < 0)
        return 1;
    std::printf("%s\n", kPaintedLine);
    std::fflush(stdout);
    std::_Exit(0);
}

// Milliseconds from starting a child until it reports its first paint; negative on failure.
double timeOneProcess(const QString& program, const QString& kind)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(program, {QStringLiteral("--child"), kind});
    while (!child.canReadLine() && child.waitForReadyRead(kPatienceMs)) {
    }
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    const bool painted = child.readLine().trimmed() == kPaintedLine;
    child.waitForFinished(kPatienceMs);
    return painted ? elapsed : -1.0;
}

bool measureProcesses(int rounds)
{
    const QString program = QCoreApplication::applicationFilePath();
    timeOneProcess(program, QStringLiteral("settings"));
    timeOneProcess(program, QStringLiteral("empty"));
    std::vector<double> empty, settings;
    for (int round = 0; round < rounds; ++round) {
        const double settingsTime = timeOneProcess(program, QStringLiteral("settings"));
        const double emptyTime = timeOneProcess(program, QStringLiteral("empty"));
        if (settingsTime < 0 || emptyTime < 0)
            return false;
        settings.push_back(settingsTime);
        empty.push_back(emptyTime);
    }
    const double emptyMedian = bench::median(empty);
    const double settingsMedian = bench::median(settings);
    std::printf("process start to first painted page, median of %d paired runs (offscreen)\n", rounds);
    std::printf("  empty dialog      %8.2f ms\n", emptyMedian);
    std::printf("  settings window   %8.2f ms\n", settingsMedian);
    std::printf("  ratio             %8.2fx (target at most %.1fx)\n", settingsMedian / emptyMedian, kTargetRatio);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    const bool child = argc == 3 && std::strcmp(argv[1], "--child") == 0;
    if (!child) {
        // The children find the same card through the inherited environment.
        if (!root.isValid() || !prepareCard(root)) {
            std::fprintf(stderr, "bench_settings_window: cannot prepare the card folder\n");
            return 1;
        }
    }
    QApplication application(argc, argv);
    if (child)
        return runChild(application, argv[2]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    if (!measureProcesses(rounds)) {
        std::fprintf(stderr, "bench_settings_window: a child window was never painted\n");
        return 1;
    }
    ZLVStrings::install(application);

    // One of each first, unmeasured, so that both find their code and images warm.
    QSize size;
    openSettingsWindow(size);
    openEmptyDialog(size);

    std::vector<double> empty, settings;
    for (int round = 0; round < rounds; ++round) {
        const double settingsTime = openSettingsWindow(size);
        const double emptyTime = openEmptyDialog(size);
        if (settingsTime < 0 || emptyTime < 0) {
            std::fprintf(stderr, "bench_settings_window: a window was never painted\n");
            return 1;
        }
        settings.push_back(settingsTime);
        empty.push_back(emptyTime);
    }
    const double emptyMedian = bench::median(empty);
    const double settingsMedian = bench::median(settings);
    std::printf("open to first painted page inside a running process, median of %d paired runs (%dx%d)\n", rounds,
                size.width(), size.height());
    std::printf("  empty dialog      %8.2f ms\n", emptyMedian);
    std::printf("  settings window   %8.2f ms\n", settingsMedian);
    std::printf("  ratio             %8.2fx\n", settingsMedian / emptyMedian);
    return 0;
}
