// `zelvo trips DIR [--json | --gpx] [--distance]`: the card's recordings grouped into trips, each
// with its moments; --gpx writes one track per trip with one segment per recording.
#include "CliCommands.h"
#include "CliText.h"
#include "ScanOmissionsText.h"
#include "telemetry/GpxText.h"

#include "library/ZLVMediaScanner.h"
#include "library/ZLVRecordingLengthCache.h"
#include "library/ZLVTripGrouper.h"
#include "library/ZLVTripRoute.h"

#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTrackPoints.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include <dirent.h>

namespace {

const char kUsage[] = "usage: zelvo trips DIR [--json | --gpx] [--distance]";
// Indexed by a moment's kind, so the order must follow the kind's values, and a new kind needs its
// word here.
constexpr const char* kKindWords[] = {"always", "parking", "event"};

enum class TripsFormat { Text, Json, Gpx };

struct TripsOptions {
    std::string directory;
    TripsFormat format = TripsFormat::Text;
    // Adds a metres field to the text or JSON output; parseOptions refuses it together with GPX.
    bool distance = false;
};

struct FormatOption {
    const char* option;
    TripsFormat format;
};

// Text has no entry because it is what remains when no format option is given.
constexpr FormatOption kFormats[] = {
    {"--json", TripsFormat::Json},
    {"--gpx", TripsFormat::Gpx},
};

// Applies one option; the problem when it is unknown or clashes with one given before.
std::optional<std::string> applyOption(const std::string& argument, TripsOptions& options, bool& formatGiven)
{
    // Handled before the format table, so it does not count as a format: it may be repeated, and
    // it combines with --json in either order.
    if (argument == "--distance") {
        options.distance = true;
        return std::nullopt;
    }
    for (const FormatOption& format : kFormats) {
        if (argument != format.option)
            continue;
        // Any second format is refused, even the same one again, as in "--json --json".
        if (formatGiven)
            return std::string("trips takes one of --json, --gpx");
        options.format = format.format;
        formatGiven = true;
        return std::nullopt;
    }
    return "unknown option '" + argument + "'";
}

// On failure the result is empty and the problem holds the message for the user; on success the
// problem is left as it was.
std::optional<TripsOptions> parseOptions(const CliArgs& args, std::string& problem)
{
    TripsOptions options;
    bool formatGiven = false;
    bool haveDirectory = false;
    for (const std::string& argument : args) {
        // A lone "-" is too short to be an option and is taken as the folder. So is an empty
        // argument, which is why a flag, not an empty path, records that a folder was given.
        if (argument.size() > 1 && argument[0] == '-') {
            if (const std::optional<std::string> clash = applyOption(argument, options, formatGiven)) {
                problem = *clash;
                return std::nullopt;
            }
        } else if (haveDirectory) {
            problem = "trips reads one folder";
            return std::nullopt;
        } else {
            options.directory = argument;
            haveDirectory = true;
        }
    }
    // Checked after the loop because options may stand in any order: in "--distance DIR --gpx" the
    // clash shows only at the end.
    if (!haveDirectory)
        problem = kUsage;
    else if (options.distance && options.format == TripsFormat::Gpx)
        problem = "--distance goes with the list, not with --gpx (the track holds the route itself)";
    else
        return options;
    return std::nullopt;
}

std::string unreadableReason(const std::string& directory)
{
    // The handle closes itself on return. When opendir fails the pointer is null and closedir is
    // not called, so errno still holds the reason from opendir.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
    return dir ? std::string() : std::strerror(errno);
}

// Seconds to the millisecond, a valid number in both the text and the JSON output.
std::string secondsText(double seconds)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

std::string metresText(double metres)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.1f", metres);
    return text;
}

std::string endText(const ZLVTrip& trip)
{
    // The cast drops any fraction of a second, since the clock text shows whole seconds; the
    // duration field keeps the milliseconds.
    return ZLVTripGrouper::clockText(static_cast<int64_t>(trip.end));
}

void appendPathField(std::string& out, const ZLVMediaPtr& media)
{
    out += '\t';
    // The dash keeps the number of columns the same when a moment has no recording from that
    // camera.
    if (media)
        appendLineSafe(out, media->path);
    else
        out += '-';
}

// trip N, start, end, duration, moments[, metres]; then per moment: kind, start, length, front, rear.
std::string textOf(const std::vector<ZLVTrip>& trips, const std::vector<double>& distances)
{
    // The distances are either empty, when none were asked for, or hold one value per trip in the
    // same order, as they are read by the trip's index.
    std::string out;
    for (std::size_t t = 0; t < trips.size(); ++t) {
        const ZLVTrip& trip = trips[t];
        out += "trip\t" + std::to_string(t + 1) + '\t' + ZLVTripGrouper::clockText(trip.start) + '\t' + endText(trip)
            + '\t' + secondsText(trip.duration()) + '\t' + std::to_string(trip.moments.size());
        if (!distances.empty())
            out += '\t' + metresText(distances[t]);
        out += '\n';
        for (const ZLVTripMoment& moment : trip.moments) {
            out += std::string("moment\t") + kKindWords[moment.kind] + '\t' + ZLVTripGrouper::clockText(moment.start)
                + '\t' + (moment.length ? secondsText(*moment.length) : std::string("-"));
            appendPathField(out, moment.front);
            appendPathField(out, moment.rear);
            out += '\n';
        }
    }
    return out;
}

std::string jsonPath(const ZLVMediaPtr& media)
{
    return media ? jsonQuotedPath(media->path) : std::string("null");
}

std::string jsonMoment(const ZLVTripMoment& moment)
{
    // The length goes in unquoted, as a number with three decimals, or as null when it is not
    // known; a missing front or rear recording is null too.
    return std::string("{\"kind\":") + jsonQuoted(kKindWords[moment.kind]) + ",\"group\":" + jsonQuoted(moment.groupName)
        + ",\"start\":" + jsonQuoted(ZLVTripGrouper::clockText(moment.start))
        + ",\"length\":" + (moment.length ? secondsText(*moment.length) : std::string("null"))
        + ",\"front\":" + jsonPath(moment.front) + ",\"rear\":" + jsonPath(moment.rear) + '}';
}

std::string jsonOf(const std::vector<ZLVTrip>& trips, const std::vector<double>& distances)
{
    // The document is put together by hand: the comma goes before every element but the first, so
    // no list ends in one, and an empty list of trips still gives valid JSON.
    std::string out = "{\"trips\":[";
    for (std::size_t t = 0; t < trips.size(); ++t) {
        const ZLVTrip& trip = trips[t];
        out += t ? ",{" : "{";
        out += "\"start\":" + jsonQuoted(ZLVTripGrouper::clockText(trip.start)) + ",\"end\":" + jsonQuoted(endText(trip))
            + ",\"duration\":" + secondsText(trip.duration())
            + ",\"ends_at_unknown_length\":" + (trip.endsAtUnknownLength ? "true" : "false");
        if (!distances.empty())
            out += ",\"distance_m\":" + metresText(distances[t]);
        out += ",\"moments\":[";
        for (std::size_t m = 0; m < trip.moments.size(); ++m)
            out += (m ? "," : "") + jsonMoment(trip.moments[m]);
        out += "]}";
    }
    out += "]}\n";
    return out;
}

// One track per trip, named after its start; one segment per recording that has a route.
std::string gpxOf(const std::vector<ZLVTrip>& trips)
{
    std::ostringstream out;
    writeGpxStart(out);
    ZLVBlackBoxData data;
    for (const ZLVTrip& trip : trips) {
        out << "  <trk>\n    <name>" << ZLVTripGrouper::clockText(trip.start) << "</name>\n";
        for (const ZLVTripMoment& moment : trip.moments) {
            // A recording whose telemetry cannot be extracted is passed over and the trip goes on
            // with the next moment. The main recording is used without a null test, so each moment
            // must have one.
            if (!data.ExtractStreamInformation(moment.mainMedia()->path.c_str()))
                continue;
            const std::vector<ZLVTrackPoint> points = ZLVTrackPoints::pointsOf(data);
            // Tested before the segment is opened, so that no empty trkseg is written. The trip's
            // own track stays even when none of its recordings has points.
            if (points.empty())
                continue;
            out << "    <trkseg>\n";
            for (const ZLVTrackPoint& point : points)
                writeGpxPoint(point, out);
            out << "    </trkseg>\n";
        }
        out << "  </trk>\n";
    }
    writeGpxEnd(out);
    return out.str();
}

std::vector<double> distancesOf(const std::vector<ZLVTrip>& trips)
{
    // Filled in trip order with one value each, because textOf and jsonOf pair the two lists by
    // index.
    std::vector<double> distances;
    for (const ZLVTrip& trip : trips)
        distances.push_back(ZLVTripRoute::distanceMetres(trip));
    return distances;
}

std::string counted(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " recording" : " recordings");
}

// What the trips do not show, one line each, so that they are never taken for the whole card:
// recordings that cannot be placed in time, and what the walk of the card left out, as `scan`
// says it.
void reportLeftOut(const std::string& directory, const ZLVMediaScanner::Result& scanned)
{
    std::size_t undated = 0;
    std::size_t impossible = 0;
    const ZLVMedia* firstImpossible = nullptr;
    for (const ZLVMediaPtr& media : scanned.medias) {
        // The year is tested first, so a name without a date is counted only as undated, and the
        // second test sees only names that carry one.
        if (media->year < 1) {
            ++undated;
        } else if (!ZLVTripGrouper::isPlacedInTime(*media)) {
            // The counter is zero only at the first hit, so the pointer is set once and then kept.
            // It points into the scan result, which outlives this call.
            firstImpossible = impossible++ == 0 ? media.get() : firstImpossible;
        }
    }
    if (undated)
        std::cerr << "zelvo: left out " << counted(undated) << " whose name carries no date\n";
    if (impossible)
        std::cerr << "zelvo: left out " << counted(impossible) << " whose name carries " << kImpossibleDateText
                  << ", the first '" << lineSafe(firstImpossible->path) << "'\n";
    // The count is the whole scanned list, including the undated and impossible recordings
    // reported above, since the cap applies to that list and not to the trips.
    std::cerr << scanOmissionsText(directory, scanned.omissions, scanned.medias.size());
}

std::string outputOf(const TripsOptions& options, const std::vector<ZLVTrip>& trips)
{
    if (options.format == TripsFormat::Gpx)
        return gpxOf(trips);
    // Distances are worked out only on request; an empty list tells both writers to leave the
    // field out.
    const std::vector<double> distances = options.distance ? distancesOf(trips) : std::vector<double>();
    return options.format == TripsFormat::Json ? jsonOf(trips, distances) : textOf(trips, distances);
}

} // namespace

// Checks the arguments, then the folder, then scans, groups and composes the whole output before
// the first byte goes to stdout. The notes on what was left out go to stderr last, so they appear
// only after the trips were written in full.
int runTripsCommand(const CliArgs& args)
{
    std::string problem;
    const std::optional<TripsOptions> options = parseOptions(args, problem);
    if (!options)
        return cliFail(kExitUsage, problem);
    if (const std::string reason = unreadableReason(options->directory); !reason.empty())
        return cliFail(kExitInputError, "cannot read folder '" + lineSafe(options->directory) + "': " + reason);

    const ZLVMediaScanner::Result scanned = ZLVMediaScanner::scanFolder(options->directory);
    // Lengths learnt on an earlier run come from the cache; a cache that cannot be written only
    // costs the next run its speed, so its failure is no failure of the command.
    ZLVRecordingLengthCache lengths(ZLVRecordingLengthCache::defaultPath());
    const std::vector<ZLVTrip> trips = ZLVTripGrouper::tripsOf(scanned.medias, lengths.reader());
    // Saved after the grouping, because that is when lengths are asked for through the reader.
    lengths.save();
    const std::string output = outputOf(*options, trips);
    // The flush is part of the test: fwrite may only fill the buffer, so a full disk or a closed
    // pipe can show up first when the buffer is written out.
    if (std::fwrite(output.data(), 1, output.size(), stdout) != output.size() || std::fflush(stdout) != 0)
        return cliFail(kExitInputError, std::string("cannot write the trips: ") + std::strerror(errno));
    reportLeftOut(options->directory, scanned);
    return kExitOk;
}
