#include "CliCommands.h"
#include "CliSupport.h"

#include <cstring>
#include <iostream>

namespace {

struct Subcommand {
    const char* name;
    int (*run)(const CliArgs&);
};

constexpr Subcommand kSubcommands[] = {
    {"scan", runScanCommand},
    {"telemetry", runTelemetryCommand},
    {"config", runConfigCommand},
    {"records", runRecordsCommand},
    {"timeset", runTimesetCommand},
    {"volumes", runVolumesCommand},
    {"format", runFormatCommand},
};

const char kUsage[] =
    "usage: zelvo <command> [arguments]\n"
    "  scan DIR [--json]\n"
    "  telemetry FILE.mp4 [--json | --csv | --gpx]\n"
    "  config show FILE [--json] | config default FILE | config set FILE NAME=VALUE...\n"
    "  config view FILE [--json] | config apply FILE PAGE CONTROL=VALUE...\n"
    "  records FILE.drv|FILE.obd [-o OUT.csv]\n"
    "  timeset OUT [--at \"YYYY/MM/DD HH:MM:SS\"]\n"
    "  volumes [--json]\n"
    "  format DEVICE [--yes]\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    const CliArgs rest(argv + 2, argv + argc);
    for (const Subcommand& sub : kSubcommands) {
        if (std::strcmp(argv[1], sub.name) == 0)
            return sub.run(rest);
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::cout << kUsage;
        return kExitOk;
    }
    std::cerr << "zelvo: unknown command '" << argv[1] << "'\n" << kUsage;
    return kExitUsage;
}
