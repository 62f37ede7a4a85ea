#pragma once

#include "CliCommands.h"

// The subcommands of `zelvo config` that drive the settings pages, through the same page models
// as the settings window, so that a script sees and changes a record exactly as a user would.

// `config view FILE [--json]`: what every page shows for the file's record.
int runConfigView(const CliArgs& args);

// `config apply FILE PAGE CONTROL=VALUE...`: changes controls of one page as a user would, then
// writes the page back into the file when the page accepts the input.
int runConfigApply(const CliArgs& args);
