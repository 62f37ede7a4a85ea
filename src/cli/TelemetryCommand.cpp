#include "CliCommands.h"
#include "CliSupport.h"

int runTelemetryCommand(const CliArgs&)
{
    return cliFail(kExitUsage, "not yet available");
}
