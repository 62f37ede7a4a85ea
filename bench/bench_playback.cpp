// Plays two recordings at once in the viewer's player layer for 20 seconds and sets the CPU time
// that costs against ffmpeg decoding the same 20 seconds of both files, plus the pictures libVLC
// lost. A second round plays with the views hidden, so that the share of the picture conversion
// and painting shows.
//
//   bench_playback              generated pairs: two 1080p30 recordings; a 4K30 front with a
//                               1080p30 rear
//   bench_playback FRONT REAR   the given pair (at least 22 seconds long)
#include "playback/ZLVPlayer.h"
#include "playback/ZLVVideoView.h"
#include "playback/ZLVVlcInstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPlaySeconds = 20;
// The recordings are a little longer than the measured stretch, so that no end is reached.
constexpr int kRecordingSeconds = kPlaySeconds + 2;

double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList {"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// A camera-like recording: 30 frames a second, H.264 (CABAC, B-frames) with AAC sound.
bool makeRecording(const QString& path, const QString& pattern, const QString& size)
{
    return runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("%1=size=%2:rate=30").arg(pattern, size),
        "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
        "-t", QString::number(kRecordingSeconds), "-c:v", "libx264", "-preset", "veryfast", "-b:v", "12M",
        "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "1", path});
}

// CPU seconds ffmpeg needs to decode the first kPlaySeconds of each file (video and sound).
double plainDecodingSeconds(const QStringList& files)
{
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    for (const QString& file : files) {
        if (!runFfmpeg({"-benchmark", "-i", file, "-t", QString::number(kPlaySeconds), "-f", "null", "-"}))
            return -1;
    }
    return cpuSeconds(RUSAGE_CHILDREN) - before;
}

struct PlayerRound {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    QList<ZLVPlayer::Statistics> statistics;
};

// Both players as the main window holds them: a large view and a small one.
PlayerRound playTogether(const QStringList& files, bool viewsShown)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* mainView = new ZLVVideoView;
    auto* secondView = new ZLVVideoView;
    mainView->setMinimumSize(768, 432);
    secondView->setMinimumSize(256, 144);
    layout->addWidget(mainView);
    layout->addWidget(secondView);
    if (viewsShown)
        window.show();

    const QList<ZLVVideoView*> views = {mainView, secondView};
    std::vector<std::unique_ptr<ZLVPlayer>> players;
    PlayerRound round;
    QElapsedTimer wall;
    const double before = cpuSeconds(RUSAGE_SELF);
    wall.start();
    for (int index = 0; index < files.size(); ++index) {
        players.push_back(std::make_unique<ZLVPlayer>(*views[index]));
        players.back()->setMedia(files[index]);
        players.back()->play();
    }
    QEventLoop loop;
    QTimer::singleShot(kPlaySeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    for (const auto& player : players)
        round.statistics.append(player->statistics());
    players.clear();
    round.cpuSeconds = cpuSeconds(RUSAGE_SELF) - before;
    round.wallSeconds = double(wall.elapsed()) / 1000;
    return round;
}

void printRound(const char* title, const PlayerRound& round, double baseline)
{
    std::printf("%-32s %7.2f s CPU in %5.1f s  ratio %.2fx\n", title, round.cpuSeconds, round.wallSeconds,
        round.cpuSeconds / baseline);
    for (int index = 0; index < round.statistics.size(); ++index) {
        const ZLVPlayer::Statistics& s = round.statistics[index];
        std::printf("  player %d: decoded %d, displayed %d, lost %d pictures\n", index + 1, s.decodedPictures,
            s.displayedPictures, s.lostPictures);
    }
}

// Other work on the machine makes libVLC drop late pictures (and so spend less): print the load.
QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray("unknown");
}

// Both rounds for one pair of recordings, against the plain decoding of the same pair.
bool measurePair(const QString& title, const QStringList& files)
{
    const double baseline = plainDecodingSeconds(files);
    if (baseline <= 0) {
        std::fprintf(stderr, "ffmpeg could not decode %s\n", qPrintable(files.join(QStringLiteral(" and "))));
        return false;
    }
    std::printf("%s, %d s each; load average %s\n", qPrintable(title), kPlaySeconds, loadAverage().constData());
    std::printf("%-32s %7.2f s CPU\n", "ffmpeg -benchmark decoding", baseline);
    printRound("player layer, views shown", playTogether(files, true), baseline);
    printRound("player layer, views hidden", playTogether(files, false), baseline);
    std::fflush(stdout);
    return true;
}

struct GeneratedPair {
    const char* title;
    const char* frontSize;
    const char* rearSize;
};

constexpr GeneratedPair kGeneratedPairs[] = {
    {"two 1080p30 recordings", "1920x1080", "1920x1080"},
    {"4K30 front with 1080p30 rear", "3840x2160", "1920x1080"},
};

int measureGeneratedPairs()
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    for (const GeneratedPair& pair : kGeneratedPairs) {
        const QString front = folder.filePath(QStringLiteral("%1_F.mp4").arg(QLatin1String(pair.frontSize)));
        const QString rear = folder.filePath(QStringLiteral("%1_R.mp4").arg(QLatin1String(pair.rearSize)));
        if ((!QFile::exists(front) && !makeRecording(front, "testsrc2", pair.frontSize))
            || (!QFile::exists(rear) && !makeRecording(rear, "mandelbrot", pair.rearSize))) {
            std::fprintf(stderr, "could not make the recordings with ffmpeg\n");
            return 1;
        }
        if (!measurePair(QString::fromLatin1(pair.title), {front, rear}))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ZLVVlcInstance::addArguments({QStringLiteral("--aout=adummy")});
    if (!ZLVVlcInstance::shared()) {
        std::fprintf(stderr, "libVLC could not be started\n");
        return 1;
    }

    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 2)
        return measurePair(QStringLiteral("%1 with %2").arg(arguments[0], arguments[1]), arguments) ? 0 : 1;
    if (!arguments.isEmpty()) {
        std::fprintf(stderr, "usage: bench_playback [FRONT REAR]\n");
        return 2;
    }
    return measureGeneratedPairs();
}
