#include "CliCommands.h"
#include "CliSupport.h"

int runVolumesCommand(const CliArgs&)
{
    return cliFail(kExitUsage, "not yet available");
}
