#pragma once

#include <string>
#include <vector>

// Runs a program from an argument vector (never through a shell), with no input and its
// output discarded, and waits for it. Its error output is kept (the last few kilobytes)
// for the message when it fails.
class ChildProcess
{
public:
    struct Result
    {
        bool started = false;
        int exitStatus = -1; // -1 when it did not exit normally
        std::string errorOutput;
        bool succeeded() const { return started && exitStatus == 0; }
    };

    static Result run(const std::vector<std::string>& arguments);
};
