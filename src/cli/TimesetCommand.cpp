#include "CliCommands.h"
#include "CliSupport.h"

int runTimesetCommand(const CliArgs&)
{
    return cliFail(kExitUsage, "not yet available");
}
