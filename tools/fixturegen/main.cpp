/*
 * Turns the command line into one fixture on disk and an exit code. The arguments are parsed into
 * a command, the command's kind picks a writer, and the writer's failures come back as a list of
 * texts in which no entry means success. Errors go to standard error, one per line.
 */
#include "CommandLine.h"
#include "DemoCardWriter.h"
#include "RecordingWriter.h"

#include <QDir>

#include <exception>
#include <iostream>

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

std::vector<std::string> writeMoment(const FixtureCommand& command)
{
    if (!QDir().mkpath(QString::fromStdString(command.target)))
        return {"cannot create the folder " + command.target};
    return RecordingBatch::writeAll(MomentPlanner::plan(command.moment, command.target));
}

std::vector<std::string> run(const FixtureCommand& command)
{
    // A single recording's writer reports one string, empty on success. It is turned into a list
    // of no or one entry so that main handles the three kinds alike.
    switch (command.kind) {
    case FixtureCommandKind::Recording: {
        const std::string error = RecordingWriter::write(command.moment.recording, command.target);
        return error.empty() ? std::vector<std::string>() : std::vector<std::string>{error};
    }
    case FixtureCommandKind::Moment: return writeMoment(command);
    case FixtureCommandKind::Card: return DemoCardWriter::write(command.target);
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Asked before parsing, so a request for help prints the usage to standard output and exits
    // with 0 even beside arguments that would not parse.
    if (CommandLine::asksForHelp(arguments)) {
        std::cout << CommandLine::usage();
        return kDone;
    }
    std::string usageError;
    const auto command = CommandLine::parse(arguments, usageError);
    if (!command) {
        std::cerr << "zelvo-fixturegen: " << usageError << "\n" << CommandLine::usage();
        return kUsageError;
    }
    try {
        const std::vector<std::string> errors = run(*command);
        for (const std::string& error : errors)
            std::cerr << "zelvo-fixturegen: " << error << "\n";
        return errors.empty() ? kDone : kFailed;
    } catch (const std::exception& error) {
        std::cerr << "zelvo-fixturegen: " << error.what() << "\n";
        return kFailed;
    }
}
