// Plays two 1080p30 recordings at once in the viewer's player layer for 20 seconds and sets the
// CPU time that costs against ffmpeg decoding the same 20 seconds of both files, plus the
// pictures libVLC lost. A second round plays with the views hidden, so that the share of the
// picture conversion and painting shows.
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

// A camera-like recording: 1080p30 H.264 (CABAC, B-frames) with AAC sound.
bool makeRecording(const QString& path, const QString& pattern)
{
    return runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("%1=size=1920x1080:rate=30").arg(pattern),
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

    QTemporaryDir folder;
    const QStringList files = {folder.filePath("alwa_20240101_120000_F.mp4"), folder.filePath("alwa_20240101_120000_R.mp4")};
    if (!folder.isValid() || !makeRecording(files[0], "testsrc2") || !makeRecording(files[1], "mandelbrot")) {
        std::fprintf(stderr, "could not make the recordings with ffmpeg\n");
        return 1;
    }

    const double baseline = plainDecodingSeconds(files);
    if (baseline <= 0) {
        std::fprintf(stderr, "ffmpeg could not decode the recordings\n");
        return 1;
    }
    std::printf("two 1080p30 recordings, %d s each; load average %s\n", kPlaySeconds, loadAverage().constData());
    std::printf("%-32s %7.2f s CPU\n", "ffmpeg -benchmark decoding", baseline);
    printRound("player layer, views shown", playTogether(files, true), baseline);
    printRound("player layer, views hidden", playTogether(files, false), baseline);
    return 0;
}
