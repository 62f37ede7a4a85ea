#include "CliCommands.h"
#include "CliSupport.h"

int runConfigCommand(const CliArgs&)
{
    return cliFail(kExitUsage, "not yet available");
}
