#include "PlaybackClips.h"

#include <QDir>
#include <QProcess>

QString PlaybackClips::make(const QString& folder, const QString& name, const Options& options, QString* error)
{
    const QString path = QDir(folder).filePath(name);
    const QString seconds = QString::number(options.seconds);
    QStringList arguments = {
        "-hide_banner", "-loglevel", "error", "-y",
        "-f", "lavfi", "-i",
        QStringLiteral("testsrc2=size=%1x%2:rate=30").arg(options.width).arg(options.height),
    };
    if (options.withSound)
        arguments += {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-c:a", "aac"};
    arguments += {"-t", seconds, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", path};

    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    const bool finished = ffmpeg.waitForFinished(120000);
    if (finished && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0)
        return path;
    if (error)
        *error = QStringLiteral("ffmpeg failed for %1: %2").arg(name, QString::fromLocal8Bit(ffmpeg.readAllStandardError()));
    return {};
}
