#pragma once

#include <string>
#include <vector>

// Every subcommand of the `zelvo` tool takes the arguments after its own name
// and returns the process exit code (see CliSupport.h for the codes).
using CliArgs = std::vector<std::string>;

int runScanCommand(const CliArgs& args);
int runTelemetryCommand(const CliArgs& args);
int runConfigCommand(const CliArgs& args);
int runRecordsCommand(const CliArgs& args);
int runTimesetCommand(const CliArgs& args);
int runVolumesCommand(const CliArgs& args);
int runFormatCommand(const CliArgs& args);
int runTripsCommand(const CliArgs& args);
int runLibraryCommand(const CliArgs& args);
int runRenderCommand(const CliArgs& args);
