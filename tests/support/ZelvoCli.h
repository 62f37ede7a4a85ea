/*
 * Starts the command-line tool as a child process, blocks until it ends and returns its exit code
 * with both output streams as text.
 */
#pragma once

#include "BuildTree.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>
#include <vector>

// Runs the built `zelvo` tool as a real process, as scripts do.
struct ZelvoCliRun {
    int exitCode; // -1 when the tool crashed
    std::string out;
    std::string err;
};

inline ZelvoCliRun runZelvo(const QStringList& arguments,
                            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(QString::fromUtf8(BuildTree::zelvoProgram()), arguments);
    // -1 waits without a time limit, so a tool that hangs holds up the test as well; the output is
    // read after the end, when it is complete.
    cli.waitForFinished(-1);
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            cli.readAllStandardOutput().toStdString(), cli.readAllStandardError().toStdString()};
}

inline ZelvoCliRun runZelvo(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return runZelvo(list);
}
