#include "CliCommands.h"
#include "CliText.h"
#include "ListOutput.h"
#include "ScanOmissionsText.h"

#include "library/RecordingListing.h"
#include "library/ZLVMedia.h"
#include "library/ZLVMediaScanner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

// The value in decimal, zero-padded to the width, as "%0*d" writes it.
void appendPadded(std::string& out, unsigned value, std::size_t width)
{
    char digits[10];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (count < width)
        out.append(width - count, '0');
    while (count > 0)
        out += digits[--count];
}

// The fields joined by the separator, as ZLVMedia::dateText and timeText show them: nothing
// when the name carried no valid date.
void appendDateFields(std::string& out, const RecordingListing::Recording& recording,
    std::initializer_list<std::pair<unsigned, std::size_t>> fields, char separator)
{
    if (recording.year < 1)
        return;
    bool first = true;
    for (const auto& [value, width] : fields) {
        if (!first)
            out += separator;
        appendPadded(out, value, width);
        first = false;
    }
}

// Each folder's path as the text list shows it. Escaping works byte by byte, so a path's
// escaped text is its folder's, a slash and its name's: each folder is escaped once.
std::vector<std::string> escapedFolders(const RecordingListing& listing)
{
    std::vector<std::string> escaped;
    for (const std::string& folder : listing.folders())
        escaped.push_back(lineSafe(folder));
    return escaped;
}

// One tab-separated line of the text list, from the recording's escaped name and folder.
void appendTextLine(std::string& out, const RecordingListing::Recording& recording, std::string_view escapedName,
    std::string_view escapedFolder)
{
    out += kKindWords[recording.mediaDivision];
    out += '\t';
    out += kCameraWords[recording.mediaDirection];
    out += '\t';
    appendDateFields(out, recording, {{recording.year, 4}, {recording.month, 2}, {recording.day, 2}}, '-');
    out += '\t';
    appendDateFields(out, recording, {{recording.hour, 2}, {recording.minute, 2}, {recording.second, 2}}, ':');
    out += '\t';
    out += escapedName;
    out += '\t';
    out += escapedFolder;
    out += '/';
    out += escapedName;
    out += '\n';
}

// One object of the JSON document's entries, from the recording's full record.
void appendJsonEntry(std::string& out, const ZLVMedia& media)
{
    out += "{\"kind\":" + jsonQuoted(kKindWords[media.mediaDivision]);
    out += ",\"camera\":" + jsonQuoted(kCameraWords[media.mediaDirection]);
    out += ",\"date\":" + jsonQuoted(media.dateText());
    out += ",\"time\":" + jsonQuoted(media.timeText());
    out += ",\"file\":" + jsonQuotedPath(media.fileName());
    out += ",\"path\":" + jsonQuotedPath(media.path);
    out += ",\"group\":" + jsonQuoted(media.mediaGroupName());
    out += '}';
}

// The system's error number when the list could not be written, else 0.
int writeList(const RecordingListing& listing, bool json)
{
    ListOutput output;
    if (json) {
        output.text() = "{\"entries\":[";
        const char* separator = "";
        for (const RecordingListing::Recording& recording : listing.recordings()) {
            output.text() += separator;
            appendJsonEntry(output.text(), ZLVMedia(listing.pathOf(recording)));
            output.lineDone();
            separator = ",";
        }
        output.text() += "]}\n";
    } else {
        const std::vector<std::string> folders = escapedFolders(listing);
        std::string name;
        for (const RecordingListing::Recording& recording : listing.recordings()) {
            name.clear();
            appendLineSafe(name, listing.nameOf(recording));
            appendTextLine(output.text(), recording, name, folders[recording.folder]);
            output.lineDone();
        }
    }
    return output.finish();
}

bool hasRealDate(const RecordingListing::Recording& recording)
{
    return ZLVMedia::isRealDate(recording.year, recording.month, recording.day, recording.hour, recording.minute,
                                recording.second);
}

// A name whose date no calendar has is listed as it is named (the list shows the card's files),
// and said so: such a recording cannot be placed in time, and `trips` leaves it out.
void reportImpossibleDates(const RecordingListing& listing)
{
    std::size_t count = 0;
    const RecordingListing::Recording* first = nullptr;
    for (const RecordingListing::Recording& recording : listing.recordings()) {
        if (recording.year >= 1 && !hasRealDate(recording))
            first = count++ == 0 ? &recording : first;
    }
    if (count > 0)
        std::cerr << "zelvo: listed " << count << (count == 1 ? " recording" : " recordings") << " whose name carries "
                  << kImpossibleDateText << " as named, the first '" << lineSafe(listing.pathOf(*first))
                  << "'; `zelvo trips` leaves " << (count == 1 ? "it" : "them") << " out\n";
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

    const RecordingListing listing = RecordingListing::scanFolder(options->directory);
    if (const int error = writeList(listing, options->json))
        return cliFail(kExitInputError, std::string("cannot write the list: ") + std::strerror(error));
    std::cerr << scanOmissionsText(options->directory, listing.omissions(), listing.recordings().size());
    reportImpossibleDates(listing);
    return kExitOk;
}
