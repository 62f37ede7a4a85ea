/*
 * Runs the fixture generator as a child process, waits for it to end and turns its exit into
 * either the recording's path or an error text.
 */
#include "PlaybackClips.h"

#include "BuildTree.h"

#include <QDir>
#include <QProcess>

QString PlaybackClips::make(const QString& folder, const QString& name, const Options& options, QString* error)
{
    const QString path = QDir(folder).filePath(name);
    QStringList arguments = {"recording", path, "--seconds", QString::number(options.seconds), "--size",
                             QStringLiteral("%1x%2").arg(options.width).arg(options.height)};
    if (options.withSound)
        arguments += "--audio";

    QProcess generator;
    generator.start(QString::fromUtf8(BuildTree::fixturegenProgram()), arguments);
    const bool finished = generator.waitForFinished(120000);
    // A generator that has not ended within the two minutes counts as failed; exitCode means
    // something only after a normal exit.
    if (finished && generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0)
        return path;
    if (error)
        *error = QStringLiteral("the fixture generator failed for %1: %2")
                     .arg(name, QString::fromLocal8Bit(generator.readAllStandardError()));
    return {};
}
