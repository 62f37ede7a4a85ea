#include "CliCommands.h"
#include "CliSupport.h"

int runRecordsCommand(const CliArgs&)
{
    return cliFail(kExitUsage, "not yet available");
}
