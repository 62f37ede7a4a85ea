// The `zelvo` process. `scan` and `telemetry` run here, in a program without Qt: loading Qt
// would cost a listing more than walking the card does, and several times what reading one
// recording's telemetry does. Every other command needs Qt and runs in
// zelvo-commands, installed beside this program, which replaces this process (same arguments,
// streams and exit status).
#include "CliCommands.h"
#include "CliText.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* kCommandsProgram = "zelvo-commands";

// The folder this program was started from, with a trailing slash; empty when unknown.
std::string ownFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string self(path, static_cast<std::size_t>(length));
    return self.substr(0, self.rfind('/') + 1);
}

int runInCommandsProgram(char** argv)
{
    const std::string program = ownFolder() + kCommandsProgram;
    execv(program.c_str(), argv);
    return cliFail(kExitInputError, "cannot start " + program + ": " + std::strerror(errno));
}

struct LocalCommand {
    const char* name;
    int (*run)(const CliArgs&);
};

int printVersion(const CliArgs&)
{
    std::fputs("zelvo " ZELVO_VERSION "\n", stdout);
    return kExitOk;
}

// The commands that need no Qt. `telemetry` is run once per recording by scripts, so its cost
// is mostly start-up.
constexpr LocalCommand kLocalCommands[] = {
    {"scan", runScanCommand},
    {"telemetry", runTelemetryCommand},
    {"--version", printVersion},
};

} // namespace

int main(int argc, char** argv)
{
    for (const LocalCommand& command : kLocalCommands) {
        if (argc >= 2 && std::strcmp(argv[1], command.name) == 0)
            return command.run(CliArgs(argv + 2, argv + argc));
    }
    return runInCommandsProgram(argv);
}
