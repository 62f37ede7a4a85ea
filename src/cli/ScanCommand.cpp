#include "CliCommands.h"
#include "CliSupport.h"

int runScanCommand(const CliArgs&)
{
    return cliFail(kExitUsage, "not yet available");
}
