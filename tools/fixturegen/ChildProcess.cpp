/*
 * Starts a program with posix_spawnp, reads its error output through a pipe until the pipe ends,
 * then reaps it and reports how it ended. A failure to set up or start returns early with started
 * still false and the reason in errorOutput.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr std::size_t kKeptErrorBytes = 8192;

// Owns the spawn file actions so that every exit path releases them.
class SpawnActions
{
public:
    SpawnActions() { posix_spawn_file_actions_init(&m_actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

std::string drain(int descriptor)
{
    std::string kept;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        kept.append(buffer, static_cast<std::size_t>(count));
        // Cutting from the front keeps the newest text; between reads at most 8192 bytes stay.
        if (kept.size() > kKeptErrorBytes)
            kept.erase(0, kept.size() - kKeptErrorBytes);
    }
    return kept;
}

int waitForExit(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child killed by a signal has no exit status and counts as -1, which succeeded() rejects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ChildProcess::Result ChildProcess::run(const std::vector<std::string>& arguments)
{
    Result result;
    int errorPipe[2];
    if (arguments.empty() || pipe2(errorPipe, O_CLOEXEC) != 0) {
        result.errorOutput = "cannot prepare the child process";
        return result;
    }

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The pipe's own descriptors close on exec; the duplicate made here does not, so the child
    // keeps it as its standard error.
    posix_spawn_file_actions_adddup2(actions.get(), errorPipe[1], STDERR_FILENO);

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawnError = posix_spawnp(&child, argv[0], actions.get(), nullptr, argv.data(), environ);
    // Our copy of the write end must go before draining, or read would never see the end of the
    // pipe.
    close(errorPipe[1]);
    if (spawnError != 0) {
        close(errorPipe[0]);
        result.errorOutput = "cannot start " + arguments.front() + ": " + std::strerror(spawnError);
        return result;
    }
    result.started = true;
    // Draining comes before waiting: a child blocked on a full pipe could never exit.
    result.errorOutput = drain(errorPipe[0]);
    close(errorPipe[0]);
    result.exitStatus = waitForExit(child);
    return result;
}
