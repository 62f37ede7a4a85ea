// Start-up of the viewer as users run it, against a bare Qt window: the time from starting a
// process until its main window's first frame is drawn, both as whole processes, offscreen. The
// viewer is the real zelvo-viewer program, told by ZELVO_QUIT_AT_FIRST_FRAME to report its first
// frame and end; the bare window is this program, which links Qt Widgets and nothing else. Each
// starts once unmeasured, so that both find their libraries in the file cache; then the two take
// turns, the order swapped from pair to pair, and the medians and the median of the pairs'
// ratios are printed.
//
//   bench_startup [PAIRS [VIEWER]]   PAIRS starts of each (default 15); VIEWER another build of
//                                    the viewer to measure (default: the one built with this)
//   bench_startup --bare-window      (internal) one bare window that reports its first frame
#include "app/ZLVFirstFrameWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kDefaultPairs = 15;
constexpr int kChildPatienceMs = 120000;
constexpr double kTargetRatio = 1.5;
constexpr const char* kBareWindowOption = "--bare-window";

int runBareWindow(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1020, 640);
    window.show();
    const ZLVFirstFrameWatch firstFrame(window, [] { ZLVFirstFrameWatch::reportAndQuitIfAsked(); });
    return application.exec();
}

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QString::fromLatin1(ZLVFirstFrameWatch::kQuitVariable), QStringLiteral("1"));
    // The map's web engine refuses to start as root with its sandbox on; measuring machines often
    // run as root. Only this measurement switches it off, never the viewer itself.
    if (geteuid() == 0)
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    return environment;
}

// Milliseconds from starting the program until it reports its first frame; negative on
// failure, after passing on what the program said.
double timeOneStart(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(kChildPatienceMs))
            break;
    }
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    const bool drawn = child.readLine().trimmed() == ZLVFirstFrameWatch::kReportLine;
    if (!child.waitForFinished(kChildPatienceMs))
        child.kill();
    if (!drawn)
        std::fputs(child.readAllStandardError().constData(), stderr);
    return drawn ? elapsed : -1.0;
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
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
    const QString viewer = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(ZELVO_VIEWER);
    const struct {
        const char* name;
        QString program;
        QStringList arguments;
    } kinds[] = {
        {"bare Qt window", QCoreApplication::applicationFilePath(), {QString::fromLatin1(kBareWindowOption)}},
        {"viewer window", viewer, {}},
    };

    for (const auto& kind : kinds)
        timeOneStart(kind.program, kind.arguments);
    std::vector<double> times[2];
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        const int first = pair % 2;
        double milliseconds[2] = {};
        for (int index : {first, 1 - first}) {
            milliseconds[index] = timeOneStart(kinds[index].program, kinds[index].arguments);
            if (milliseconds[index] < 0) {
                std::fprintf(stderr, "bench_startup: the %s never drew its first frame\n", kinds[index].name);
                return 1;
            }
            times[index].push_back(milliseconds[index]);
        }
        ratios.push_back(milliseconds[1] / milliseconds[0]);
    }
    std::printf("process start to the main window's first frame, median of %d pairs (offscreen)\n", pairs);
    for (int index : {0, 1})
        std::printf("  %-16s %8.1f ms\n", kinds[index].name, median(times[index]));
    std::printf("  ratio            %8.2fx (target at most %.1fx)\n", median(ratios), kTargetRatio);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kBareWindowOption) == 0)
        return runBareWindow(argc, argv);
    return measure(argc, argv);
}
