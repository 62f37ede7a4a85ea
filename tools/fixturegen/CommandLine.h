#pragma once

#include "MomentPlanner.h"

#include <optional>
#include <string>
#include <vector>

enum class FixtureCommandKind { Recording, Moment, Card };

struct FixtureCommand
{
    FixtureCommandKind kind = FixtureCommandKind::Recording;
    std::string target;   // the recording's path, or the folder of a moment or card
    MomentOptions moment; // a single recording uses moment.recording alone
};

// Reads the command line of zelvo-fixturegen. A usage error gives no command and a message.
class CommandLine
{
public:
    static std::optional<FixtureCommand> parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* usage();
    // True for a lone "--help", "-h" or "help": the usage goes to standard output, exit status 0.
    static bool asksForHelp(const std::vector<std::string>& arguments);
};
