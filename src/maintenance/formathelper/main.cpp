// zelvo-format-helper: erases one camera card with the camera's FAT32 layout. It runs as root
// (through pkexec), so it trusts nothing it is given: it takes only a device path, the cluster
// size and the whole-medium flag, formats only an unmounted block device on a removable USB
// medium, and starts mkfs.fat from a fixed place with an argument vector and a fixed environment.

#include "ZLVFormatTarget.h"

#include "platform/FatFormatCommand.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char kUsage[] = "usage: zelvo-format-helper --sectors-per-cluster N [--whole-medium] DEVICE";
// Only the system's own copy: a root program must not find its tools through a caller's PATH.
const char* const kMkfsPlaces[] = {"/usr/sbin/mkfs.fat", "/sbin/mkfs.fat"};

struct Request {
    std::string device;
    int sectorsPerCluster = 0;
    bool wholeMedium = false;
};

int fail(FormatHelperExit status, const std::string& message)
{
    std::cerr << "zelvo-format-helper: " << message << '\n';
    return status;
}

std::optional<int> smallNumber(const std::string& text)
{
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

std::optional<Request> parsedRequest(const std::vector<std::string>& args)
{
    Request request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--sectors-per-cluster" && i + 1 < args.size() && request.sectorsPerCluster == 0) {
            request.sectorsPerCluster = smallNumber(args[++i]).value_or(-1);
        } else if (args[i] == "--whole-medium" && !request.wholeMedium) {
            request.wholeMedium = true;
        } else if (args[i].rfind("-", 0) != 0 && request.device.empty()) {
            request.device = args[i];
        } else {
            return std::nullopt;
        }
    }
    if (request.device.empty() || !isValidSectorsPerCluster(request.sectorsPerCluster))
        return std::nullopt;
    return request;
}

std::optional<std::string> mkfsProgram()
{
    for (const char* place : kMkfsPlaces) {
        if (::access(place, X_OK) == 0)
            return std::string(place);
    }
    return std::nullopt;
}

int runMkfs(const std::string& program, const Request& request, const std::string& node)
{
    std::vector<std::string> words{program};
    for (const std::string& argument : fatFormatArguments(request.sectorsPerCluster, request.wholeMedium, node))
        words.push_back(argument);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    char path[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
    char locale[] = "LC_ALL=C";
    char* environment[] = {path, locale, nullptr};

    pid_t child = 0;
    const int spawnError = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environment);
    if (spawnError != 0)
        return fail(kFormatHelperMkfsFailed, program + " could not start: " + std::strerror(spawnError));
    int status = 0;
    pid_t waited = 0;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return fail(kFormatHelperMkfsFailed, "mkfs.fat did not format " + node);
    return kFormatHelperErased;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Request> request = parsedRequest(std::vector<std::string>(argv + 1, argv + argc));
    if (!request)
        return fail(kFormatHelperUsage, kUsage);
    const ZLVFormatTarget target = ZLVFormatTarget::inspect(request->device);
    if (target.status != kFormatHelperErased)
        return fail(target.status, "refused: " + target.reason);
    const std::optional<std::string> program = mkfsProgram();
    if (!program)
        return fail(kFormatHelperMkfsFailed, "mkfs.fat is not installed (package dosfstools)");
    return runMkfs(*program, *request, target.nodePath);
}
