#include "CliCommands.h"
#include "CliText.h"

#include "library/RecordingName.h"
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

// The whole list is built in memory and written at once: a card lists thousands of lines.
std::string textLines(const std::vector<ZLVMediaPtr>& medias)
{
    std::string out;
    out.reserve(medias.size() * 160);
    for (const ZLVMediaPtr& media : medias) {
        out += kKindWords[media->mediaDivision];
        out += '\t';
        out += kCameraWords[media->mediaDirection];
        out += '\t';
        out += media->dateText();
        out += '\t';
        out += media->timeText();
        out += '\t';
        appendLineSafe(out, RecordingName::lastComponent(media->path)); // the file name, not copied
        out += '\t';
        appendLineSafe(out, media->path);
        out += '\n';
    }
    return out;
}

std::string jsonDocument(const std::vector<ZLVMediaPtr>& medias)
{
    std::string out = "{\"entries\":[";
    const char* separator = "";
    for (const ZLVMediaPtr& media : medias) {
        out += separator;
        out += "{\"kind\":" + jsonQuoted(kKindWords[media->mediaDivision]);
        out += ",\"camera\":" + jsonQuoted(kCameraWords[media->mediaDirection]);
        out += ",\"date\":" + jsonQuoted(media->dateText());
        out += ",\"time\":" + jsonQuoted(media->timeText());
        out += ",\"file\":" + jsonQuoted(media->fileName());
        out += ",\"path\":" + jsonQuoted(media->path);
        out += ",\"group\":" + jsonQuoted(media->mediaGroupName());
        out += '}';
        separator = ",";
    }
    out += "]}\n";
    return out;
}

std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// One line on stderr per kind of omission, so that a partial list is never taken for the
// whole folder; the list itself stays what it is and the exit status 0.
void reportOmissions(const std::string& directory, const ZLVMediaScanner::Omissions& omissions, std::size_t listed)
{
    if (omissions.recordingsOverCap > 0) {
        std::cerr << "zelvo: listed " << listed << " of " << listed + omissions.recordingsOverCap
                  << " recordings in '" << lineSafe(directory) << "': a list holds at most "
                  << ZLVMediaScanner::kMediaCap << '\n';
    }
    if (omissions.unreadableFolders > 0) {
        std::cerr << "zelvo: left out " << counted(omissions.unreadableFolders, "folder", "folders")
                  << " that cannot be read, the first '" << lineSafe(omissions.firstUnreadableFolder)
                  << "': " << std::strerror(omissions.firstUnreadableError) << '\n';
    }
    if (omissions.overlongPaths > 0) {
        std::cerr << "zelvo: left out " << counted(omissions.overlongPaths, "folder or recording", "folders or recordings")
                  << " whose path is longer than the system opens (" << ZLVMediaScanner::longestOpenablePath()
                  << " bytes)\n";
    }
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

    const ZLVMediaScanner::Result scanned = ZLVMediaScanner::scanFolder(options->directory);
    const std::string output = options->json ? jsonDocument(scanned.medias) : textLines(scanned.medias);
    if (std::fwrite(output.data(), 1, output.size(), stdout) != output.size() || std::fflush(stdout) != 0)
        return cliFail(kExitInputError, std::string("cannot write the list: ") + std::strerror(errno));
    reportOmissions(options->directory, scanned.omissions, scanned.medias.size());
    return kExitOk;
}
