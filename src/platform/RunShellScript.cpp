/*
 * Runs one external command to its end and turns the outcome into an error record, which is empty
 * on success. The command is first given its privilege program if it needs one, then logged, run
 * and logged again with its record. The call blocks its thread without a time limit, including
 * while the user is asked to authenticate.
 */
#include "RunShellScript.h"

#include "platform/ZLVLogging.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <unistd.h>

namespace {

constexpr int kCannotStartStatus = 127;
constexpr int kSignalStatusBase = 128;
const QString kPrivilegeProgram = QStringLiteral("pkexec");

QStringList commandToRun(const QStringList& argv, bool privileged)
{
    // The effective user decides, since that is whose rights the child process would run with.
    if (privileged && ::geteuid() != 0)
        return QStringList{kPrivilegeProgram} + argv;
    return argv;
}

QVariantMap errorRecord(int number, const QString& message)
{
    return {{kScriptErrorNumberKey, number}, {kScriptErrorMessageKey, message}};
}

QString errorOutput(QProcess& process)
{
    return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
}

QVariantMap runToEnd(const QStringList& command)
{
    if (command.isEmpty())
        return errorRecord(kCannotStartStatus, QStringLiteral("no command given"));
    QProcess process;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    // Nothing may wait for input that never comes, and the output is of no use to the caller.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    // A program that cannot be started has no error output, so the message comes from QProcess
    // instead.
    if (!process.waitForStarted(-1))
        return errorRecord(kCannotStartStatus, process.errorString());
    process.waitForFinished(-1);
    // For a killed process Qt on Unix keeps the signal number in exitCode, so SIGKILL gives 128 +
    // 9 = 137. This test must come before the plain one, which would report just 9.
    if (process.exitStatus() == QProcess::CrashExit)
        return errorRecord(kSignalStatusBase + process.exitCode(), errorOutput(process));
    if (process.exitCode() != 0)
        return errorRecord(process.exitCode(), errorOutput(process));
    return {};
}

QString quotedForReading(const QString& argument)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    if (plain.match(argument).hasMatch())
        return argument;
    QString quoted = argument;
    // A single quote cannot stand inside single quotes, so it's becomes 'it'\''s'. An empty
    // argument fails the pattern above and shows as ''.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

QString commandLineText(const QStringList& argv)
{
    QStringList words;
    for (const QString& argument : argv)
        words << quotedForReading(argument);
    return words.join(QLatin1Char(' '));
}

QString errorRecordText(const QVariantMap& record)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(record)).toJson(QJsonDocument::Compact));
}

QVariantMap runShellScript(const QStringList& argv, bool privileged)
{
    const QStringList command = commandToRun(argv, privileged);
    qCInfo(zlvCommandsLog).noquote() << commandLineText(command);
    const QVariantMap record = runToEnd(command);
    qCInfo(zlvCommandsLog).noquote() << "ERROR=" + errorRecordText(record);
    return record;
}
