#include "CliCommands.h"
#include "CliSupport.h"

#include "library/ZLVMedia.h"
#include "library/ZLVMediaScanner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include <dirent.h>

namespace {

constexpr const char* kKindWords[] = {"always", "parking", "event"};
constexpr const char* kCameraWords[] = {"front", "rear", "unknown"};

struct ScanOptions {
    std::string directory;
    bool json = false;
};

std::optional<ScanOptions> parseOptions(const CliArgs& args)
{
    ScanOptions options;
    bool haveDirectory = false;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            options.json = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return std::nullopt;
        } else if (haveDirectory) {
            return std::nullopt;
        } else {
            options.directory = arg;
            haveDirectory = true;
        }
    }
    return haveDirectory ? std::optional<ScanOptions>(options) : std::nullopt;
}

// Empty when the folder can be listed, else the reason it cannot.
std::string unreadableReason(const std::string& directory)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
    return dir ? std::string() : std::strerror(errno);
}

// One entry per line with tab-separated fields: control characters in a name would break the
// line apart, so they and the backslash are written as C escapes.
std::string lineSafe(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

void printText(const std::vector<ZLVMediaPtr>& medias)
{
    for (const ZLVMediaPtr& media : medias) {
        std::cout << kKindWords[media->mediaDivision] << '\t' << kCameraWords[media->mediaDirection] << '\t'
                  << media->dateText() << '\t' << media->timeText() << '\t' << lineSafe(media->fileName()) << '\t'
                  << lineSafe(media->path) << '\n';
    }
}

void printJson(const std::vector<ZLVMediaPtr>& medias)
{
    std::cout << "{\"entries\":[";
    const char* separator = "";
    for (const ZLVMediaPtr& media : medias) {
        std::cout << separator << "{\"kind\":" << jsonQuoted(kKindWords[media->mediaDivision])
                  << ",\"camera\":" << jsonQuoted(kCameraWords[media->mediaDirection])
                  << ",\"date\":" << jsonQuoted(media->dateText()) << ",\"time\":" << jsonQuoted(media->timeText())
                  << ",\"file\":" << jsonQuoted(media->fileName()) << ",\"path\":" << jsonQuoted(media->path)
                  << ",\"group\":" << jsonQuoted(media->mediaGroupName()) << '}';
        separator = ",";
    }
    std::cout << "]}\n";
}

} // namespace

int runScanCommand(const CliArgs& args)
{
    const std::optional<ScanOptions> options = parseOptions(args);
    if (!options)
        return cliFail(kExitUsage, "usage: zelvo scan DIR [--json]");
    const std::string reason = unreadableReason(options->directory);
    if (!reason.empty())
        return cliFail(kExitInputError, "cannot read folder '" + lineSafe(options->directory) + "': " + reason);

    const std::vector<ZLVMediaPtr> medias = ZLVMediaScanner::scan(options->directory);
    if (options->json)
        printJson(medias);
    else
        printText(medias);
    return kExitOk;
}
