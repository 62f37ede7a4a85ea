/*
 * Defines fsync and close so that calls in the test program arrive here first. Each asks errorFor
 * whether the armed failure matches the descriptor's file, and otherwise passes the call on to the
 * next definition. One record under one mutex holds the failure, so arming a new one replaces the
 * last and restarts its count.
 */
#include "FailingFileCalls.h"

#include <cerrno>
#include <climits>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace {

struct Failure {
    bool armed = false;
    FileCall call = FileCall::Sync;
    std::string namePrefix;
    int error = 0;
    int count = 0;
};

std::mutex& failureMutex()
{
    static std::mutex mutex;
    return mutex;
}

Failure& failure()
{
    static Failure state;
    return state;
}

template <typename Function>
Function nextDefinition(const char* name)
{
    // RTLD_NEXT looks past this program's own definition; finding that one would recurse without
    // end.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

std::string fileNameOf(int fd)
{
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0)
        return {};
    // readlink adds no terminating zero, so the length bounds the text.
    const std::string full(path, static_cast<std::size_t>(length));
    return full.substr(full.rfind('/') + 1);
}

// The error to fail this call with, or 0 to let it through.
int errorFor(FileCall call, int fd)
{
    std::lock_guard<std::mutex> guard(failureMutex());
    Failure& state = failure();
    if (!state.armed || state.call != call || fileNameOf(fd).rfind(state.namePrefix, 0) != 0)
        return 0;
    ++state.count;
    return state.error;
}

} // namespace

void failFileCall(FileCall call, const std::string& namePrefix, int error)
{
    std::lock_guard<std::mutex> guard(failureMutex());
    failure() = {true, call, namePrefix, error, 0};
}

void stopFailingFileCalls()
{
    std::lock_guard<std::mutex> guard(failureMutex());
    // The count stays readable after disarming.
    failure().armed = false;
}

int failedFileCalls()
{
    std::lock_guard<std::mutex> guard(failureMutex());
    return failure().count;
}

extern "C" int fsync(int fd)
{
    static const auto realFsync = nextDefinition<int (*)(int)>("fsync");
    if (const int error = errorFor(FileCall::Sync, fd)) {
        errno = error;
        return -1;
    }
    return realFsync(fd);
}

extern "C" int close(int fd)
{
    static const auto realClose = nextDefinition<int (*)(int)>("close");
    // The name must be looked up before the real close, which removes the /proc entry.
    const int error = errorFor(FileCall::Close, fd);
    const int result = realClose(fd);
    if (error == 0)
        return result;
    // Set last, because realClose may change errno itself.
    errno = error;
    return -1;
}
