// Start-up of the viewer against a bare Qt window: the time from starting a process until its
// main window is painted the first time, measured by this program on copies of itself started
// as child processes, offscreen. Each kind runs several times in turns; the medians are compared.
//
//   bench_startup [ROUNDS]        measures and prints the medians and their ratio
//   bench_startup --child KIND    (internal) starts one window of KIND and exits at its first paint
#include "app/ZLVAppDelegate.h"
#include "controls/ZLVStrings.h"
#include "app/CustomWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kDefaultRounds = 7;
constexpr int kChildPatienceMs = 60000;
constexpr const char* kPaintedLine = "painted";
constexpr double kTargetRatio = 1.5;

// Announces the first paint of the watched window and ends the process at once: what the
// process would do after it is no part of its start-up.
class FirstPaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            std::printf("%s\n", kPaintedLine);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return QObject::eventFilter(watched, event);
    }
};

int runBareWindow(QApplication& application)
{
    FirstPaintWatch watch;
    QWidget window;
    window.installEventFilter(&watch);
    window.resize(1020, 640);
    window.show();
    return application.exec();
}

// The same steps as the viewer's own main().
int runViewer(QApplication& application)
{
    ZLVStrings::install(application);
    QApplication::setWindowIcon(ZLVStrings::applicationIcon());
    FirstPaintWatch watch;
    ZLVAppDelegate delegate;
    delegate.window()->installEventFilter(&watch);
    delegate.applicationDidFinishLaunching();
    return application.exec();
}

int runChild(int argc, char** argv, const char* kind)
{
    QApplication application(argc, argv);
    return std::strcmp(kind, "viewer") == 0 ? runViewer(application) : runBareWindow(application);
}

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The map's web engine refuses to start as root with its sandbox on; measuring machines often
    // run as root. Only this measurement switches it off, never the viewer itself.
    if (geteuid() == 0)
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    return environment;
}

// Milliseconds from starting the child until it reports its first paint; negative on failure,
// after passing on what the child said.
double timeOneStart(const QString& program, const QString& kind)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment());

    QElapsedTimer clock;
    clock.start();
    child.start(program, {QStringLiteral("--child"), kind});
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(kChildPatienceMs))
            break;
    }
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    const bool painted = child.readLine().trimmed() == kPaintedLine;
    child.waitForFinished(kChildPatienceMs);
    if (!painted)
        std::fputs(child.readAllStandardError().constData(), stderr);
    return painted ? elapsed : -1.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int measure(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    const QString program = QCoreApplication::applicationFilePath();
    const QStringList kinds = {QStringLiteral("bare"), QStringLiteral("viewer")};

    // One start of each first, unmeasured, so that both find the libraries in the file cache.
    for (const QString& kind : kinds)
        timeOneStart(program, kind);

    std::vector<double> times[2];
    for (int round = 0; round < rounds; ++round) {
        for (int index = 0; index < 2; ++index) {
            const double milliseconds = timeOneStart(program, kinds[index]);
            if (milliseconds < 0) {
                std::fprintf(stderr, "bench_startup: the %s window was never painted\n", qPrintable(kinds[index]));
                return 1;
            }
            times[index].push_back(milliseconds);
        }
    }
    const double bare = median(times[0]);
    const double viewer = median(times[1]);
    std::printf("start to first paint, median of %d (offscreen)\n", rounds);
    std::printf("  bare Qt window   %8.1f ms\n", bare);
    std::printf("  viewer window    %8.1f ms\n", viewer);
    std::printf("  ratio            %8.2fx (target at most %.1fx)\n", viewer / bare, kTargetRatio);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2]);
    return measure(argc, argv);
}
