/*
 * Runs the command line: the first argument picks a row of one table, and that row's function gets
 * the arguments after it and returns the exit status. The same rows supply the usage texts, so a
 * command added to the table is at once runnable, listed and covered by help. Help words are tried
 * only after the table, and a name found in neither place prints the full usage on standard error
 * with the usage exit code.
 */
#include "CliCommands.h"
#include "CliSupport.h"

#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

struct Subcommand {
    const char* name;
    int (*run)(const CliArgs&);
    // The command's usage lines, each starting with its name.
    const char* usage;
};

// Rows are listed to the user in this order. A usage text may hold several lines, each ending in
// its own newline, because printUsage adds none and printCommandUsage splits on them. Without
// ZELVO_RENDER_COMMAND, render is an unknown command.
constexpr Subcommand kSubcommands[] = {
    {"scan", runScanCommand, "  scan DIR [--json]\n"},
    {"telemetry", runTelemetryCommand, "  telemetry FILE.mp4 [--json | --csv | --gpx]\n"},
    {"config", runConfigCommand,
     "  config show FILE [--json] | config default FILE | config set FILE NAME=VALUE...\n"
     "  config view FILE [--json] | config apply FILE PAGE CONTROL=VALUE...\n"},
    {"records", runRecordsCommand, "  records FILE.drv|FILE.obd [-o OUT.csv|-]\n"},
    {"timeset", runTimesetCommand, "  timeset OUT [--at \"YYYY/MM/DD HH:MM:SS\"]\n"},
    {"volumes", runVolumesCommand, "  volumes [--json]\n"},
    {"format", runFormatCommand, "  format DEVICE [--yes]\n"},
    {"trips", runTripsCommand, "  trips DIR [--json | --gpx] [--distance]\n"},
    {"library", runLibraryCommand,
     "  library import CARD [--events-only] [--library DIR]\n"
     "  library list [--json] [--library DIR]\n"
     "  library search [--near LAT,LON [--within METRES]] [--from DATE] [--to DATE] [--kind K] [--json] [--library DIR]\n"
     "  library keep PATH... [--library DIR] | library prune --older-than DAYS [--library DIR]\n"
     "  library verify [--library DIR]\n"},
#ifdef ZELVO_RENDER_COMMAND
    {"render", runRenderCommand,
     "  render OUT.mp4 (--moment FRONT.mp4 | --trip DIR --at \"YYYY-MM-DD hh:mm:ss\") [--from S --to S] "
     "[--layout pip|side|stack|front|rear] [--pip-corner tl|tr|bl|br] [--overlay time,speed,g,map,distance | "
     "--no-overlay] [--size 1080|720|source] [--audio front|rear|none]\n"},
#endif
};

const char kUsageHead[] = "usage: zelvo <command> [arguments]\n";
const char kHelpLine[] = "  help [COMMAND]\n";

void printUsage(std::ostream& out)
{
    out << kUsageHead;
    for (const Subcommand& sub : kSubcommands)
        out << sub.usage;
    out << kHelpLine;
}

// "usage:" and the command's lines, each as it is typed ("  zelvo scan DIR [--json]").
void printCommandUsage(const Subcommand& sub, std::ostream& out)
{
    out << "usage:\n";
    std::istringstream lines(sub.usage);
    // Drops the indent meant for the full listing before the program name goes in front. A blank
    // line inside a usage text would make find_first_not_of return npos and substr throw.
    for (std::string line; std::getline(lines, line);)
        out << "  zelvo " << line.substr(line.find_first_not_of(' ')) << '\n';
}

bool isHelpWord(const char* argument)
{
    return std::strcmp(argument, "help") == 0 || std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

// zelvo help [COMMAND], zelvo --help: the usage of every command, or of the one named, on standard
// output; an unknown name is a usage error.
int runHelp(const CliArgs& args)
{
    if (args.empty()) {
        printUsage(std::cout);
        return kExitOk;
    }
    for (const Subcommand& sub : kSubcommands) {
        if (args.size() == 1 && args[0] == sub.name) {
            printCommandUsage(sub, std::cout);
            return kExitOk;
        }
    }
    std::cerr << "zelvo: no help for '" << args[0] << "'\n";
    printUsage(std::cerr);
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    // A missing command counts as a usage error and goes to standard error, whereas a request for
    // help succeeds on standard output.
    if (argc < 2) {
        printUsage(std::cerr);
        return kExitUsage;
    }
    // Relies on the check above: with argc at 2 both ends meet and the list is empty, with less
    // the range would run backwards.
    const CliArgs rest(argv + 2, argv + argc);
    for (const Subcommand& sub : kSubcommands) {
        if (std::strcmp(argv[1], sub.name) == 0)
            return sub.run(rest);
    }
    if (isHelpWord(argv[1]))
        return runHelp(rest);
    std::cerr << "zelvo: unknown command '" << argv[1] << "'\n";
    printUsage(std::cerr);
    return kExitUsage;
}
