// Start-up of the viewer as users run it, against a bare Qt window: the time from starting a
// process until its main window's first frame is drawn, both as whole processes, offscreen unless
// QT_QPA_PLATFORM names another platform (xcb on an X display shows what OpenGL costs). The
// viewer is the real zelvo-viewer program, told by ZELVO_QUIT_AT_FIRST_FRAME to report its first
// frame and end; the bare window is this program, which links Qt Widgets and nothing else.
//
// Two kinds of start are measured, each in pairs that alternate which program goes first:
// - warm: the programs' files are in the file cache, as on a second start (each program starts
//   once unmeasured first);
// - cold-ish: before each start, every file that either program loads (found once by asking the
//   dynamic loader, LD_DEBUG: libraries, Qt and VLC plugins, the map module) is dropped
//   from the file cache, as after a long pause. Pages that other running processes have mapped
//   stay cached, hence "-ish"; both programs start equally cold.
// Every start is a first start: each process gets a new, empty home folder (HOME and the XDG
// config, data, cache and state folders in it), so nothing a user's earlier runs remembered (the
// last card, window frames) enters the measurement.
// It prints each kind's medians and the median of its pairs' ratios.
//
//   bench_startup [PAIRS [VIEWER]]   PAIRS of each kind (default 15); VIEWER another build of
//                                    the viewer to measure (default: the one built with this)
//   bench_startup --bare-window      (internal) one bare window that reports its first frame
#include "app/ZLVFirstFrameWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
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

// The XDG folders a program finds its user's settings and files in, below its home folder.
constexpr struct {
    const char* variable;
    const char* relativePath;
} kUserFolders[] = {
    {"XDG_CONFIG_HOME", ".config"},
    {"XDG_DATA_HOME", ".local/share"},
    {"XDG_CACHE_HOME", ".cache"},
    {"XDG_STATE_HOME", ".local/state"},
};

// `home` (an empty folder) as the user's home for a child, with every XDG folder inside it.
void useHome(QProcessEnvironment& environment, const QString& home)
{
    environment.insert(QStringLiteral("HOME"), home);
    for (const auto& folder : kUserFolders)
        environment.insert(QString::fromLatin1(folder.variable), home + QLatin1Char('/') + QLatin1String(folder.relativePath));
}

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QString::fromLatin1(ZLVFirstFrameWatch::kQuitVariable), QStringLiteral("1"));
    return environment;
}

struct Program {
    const char* name;
    QString path;
    QStringList arguments;
};

// Milliseconds from starting the program until it reports its first frame; negative on
// failure, after passing on what the program said.
double timeOneStart(const Program& program)
{
    const QTemporaryDir home;
    QProcessEnvironment environment = childEnvironment();
    useHome(environment, home.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    child.start(program.path, program.arguments);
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

// Every file the dynamic loader maps for the program up to its first frame, plugins included.
QSet<QString> loadedFiles(const Program& program)
{
    const QTemporaryDir home;
    QProcess child;
    QProcessEnvironment environment = childEnvironment();
    useHome(environment, home.path());
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files,libs"));
    child.setProcessEnvironment(environment);
    child.start(program.path, program.arguments);
    child.waitForFinished(kChildPatienceMs);
    // Libraries found by search show as "trying file=PATH", plugins opened by path as
    // "file=PATH [0];  generating link map".
    static const QRegularExpression mapped(
        QStringLiteral("(?:trying file=(/\\S+)$|file=(/\\S+) \\[\\d+\\];\\s+generating link map)"));
    QSet<QString> files {program.path};
    for (const QString& line : QString::fromLocal8Bit(child.readAllStandardError()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = mapped.match(line);
        if (match.hasMatch())
            files.insert(match.captured(1) + match.captured(2));
    }
    return files;
}

void dropFromFileCache(const QSet<QString>& files)
{
    for (const QString& file : files) {
        const int descriptor = open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
        close(descriptor);
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Kind {
    const char* name;
    // Runs before each start; nothing for warm starts.
    std::function<void()> prepare;
};

// Pairs of starts of the two programs, the order swapped from pair to pair, and their medians
// printed; false when a program failed to draw.
bool measureKind(const Kind& kind, const Program (&programs)[2], int pairs)
{
    std::vector<double> times[2];
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        const int first = pair % 2;
        double milliseconds[2] = {};
        for (int index : {first, 1 - first}) {
            if (kind.prepare)
                kind.prepare();
            milliseconds[index] = timeOneStart(programs[index]);
            if (milliseconds[index] < 0) {
                std::fprintf(stderr, "bench_startup: the %s never drew its first frame\n", programs[index].name);
                return false;
            }
            times[index].push_back(milliseconds[index]);
        }
        ratios.push_back(milliseconds[1] / milliseconds[0]);
    }
    std::printf("  %s starts:\n", kind.name);
    for (int index : {0, 1})
        std::printf("    %-16s %8.1f ms\n", programs[index].name, median(times[index]));
    std::printf("    ratio            %8.2fx (target at most %.1fx)\n", median(ratios), kTargetRatio);
    return true;
}

int measure(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
    const QString viewer = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(ZELVO_VIEWER);
    const Program programs[2] = {
        {"bare Qt window", QCoreApplication::applicationFilePath(), {QString::fromLatin1(kBareWindowOption)}},
        {"viewer window", viewer, {}},
    };

    const QSet<QString> files = loadedFiles(programs[0]) + loadedFiles(programs[1]);
    for (const Program& program : programs)
        timeOneStart(program);
    const Kind kinds[] = {
        {"warm", {}},
        {"cold-ish", [&files] { dropFromFileCache(files); }},
    };
    // Offscreen, no OpenGL stack is ever loaded; on a display (QT_QPA_PLATFORM=xcb under Xvfb,
    // say) a start that asks for OpenGL pays for it, as users' starts do.
    std::printf("process start to the main window's first frame, median of %d pairs each (%s)\n", pairs,
                qPrintable(childEnvironment().value(QStringLiteral("QT_QPA_PLATFORM"))));
    for (const Kind& kind : kinds) {
        if (!measureKind(kind, programs, pairs))
            return 1;
    }
    std::printf("  (cold-ish: %lld files dropped from the file cache before each start)\n",
                static_cast<long long>(files.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kBareWindowOption) == 0)
        return runBareWindow(argc, argv);
    return measure(argc, argv);
}
