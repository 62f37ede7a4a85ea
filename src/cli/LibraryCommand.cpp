// `zelvo library import|list|search|keep|prune|verify [--library DIR]`: the library on the
// computer that outlives the card (src/archive).
#include "CliCommands.h"
#include "CliText.h"

#include "archive/Library.h"
#include "archive/LibraryClock.h"
#include "archive/LibraryImport.h"
#include "archive/SqliteError.h"

#include "library/ZLVTripGrouper.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <unistd.h>

namespace {

const char kUsage[] = "usage: zelvo library import CARD [--events-only] | list [--json]"
                      " | search [--near LAT,LON [--within METRES]] [--from DATE] [--to DATE] [--kind K] [--json]"
                      " | keep PATH... | prune --older-than DAYS | verify  [--library DIR]";
// Indexed by a recording's kind, and searchOf turns a word back into its index, so "parking" is 1
// in both directions. Reordering the words would change what list and search print and what --kind
// finds.
constexpr const char* kKindWords[] = {"always", "parking", "event"};
// Indexed by a recording's camera, so the order is tied to those numbers as well; 2 prints as
// "unknown".
constexpr const char* kCameraWords[] = {"front", "rear", "unknown"};

// The arguments after parse has checked them. Option names keep their leading dashes as keys, so a
// lookup asks for "--near", not "near".
struct LibraryOptions {
    std::string subcommand;
    std::vector<std::string> positionals;
    std::map<std::string, std::string> values; // options with a value
    std::set<std::string> flags;               // options without one
};

// One option and where it is allowed. parse reads this table both to refuse an option the
// subcommand does not take and to decide whether the next argument belongs to it.
struct OptionRule {
    const char* name;
    bool takesValue;
    // The subcommands that take it, space-separated; empty for every one.
    const char* subcommands;
};

constexpr OptionRule kOptions[] = {
    {"--library", true, ""},
    {"--json", false, "list search"},
    {"--events-only", false, "import"},
    {"--near", true, "search"},
    {"--within", true, "search"},
    {"--from", true, "search"},
    {"--to", true, "search"},
    {"--kind", true, "search"},
    {"--older-than", true, "prune"},
};

// How many arguments besides options a subcommand accepts, both bounds included. The table of
// these is also the list of names parse recognises as subcommands.
struct Positionals {
    const char* subcommand;
    std::size_t least;
    std::size_t most;
};

// SIZE_MAX leaves keep without an upper limit; import needs exactly one folder, which runImport
// then reads as positionals[0] without a check of its own.
constexpr Positionals kPositionals[] = {
    {"import", 1, 1}, {"list", 0, 0}, {"search", 0, 0}, {"keep", 1, SIZE_MAX}, {"prune", 0, 0}, {"verify", 0, 0},
};

// Both the list and the name are padded with spaces so that only whole words match: " list search
// " contains " list " but would not contain " sea ".
bool takes(const OptionRule& rule, const std::string& subcommand)
{
    const std::string list = std::string(" ") + rule.subcommands + " ";
    return rule.subcommands[0] == '\0' || list.find(" " + subcommand + " ") != std::string::npos;
}

// Reads the subcommand, then sorts the remaining arguments into positionals, flags and values, and
// last checks the rules that need the whole line. On failure it returns nothing and leaves in
// problem the text to show the user.
std::optional<LibraryOptions> parse(const CliArgs& args, std::string& problem)
{
    LibraryOptions options;
    // The subcommand has to come first, so even --library is refused in front of it.
    if (args.empty() || args[0].rfind('-', 0) == 0) {
        problem = kUsage;
        return std::nullopt;
    }
    options.subcommand = args[0];
    const Positionals* counts = nullptr;
    for (const Positionals& each : kPositionals)
        counts = options.subcommand == each.subcommand ? &each : counts;
    if (!counts) {
        problem = "unknown library command '" + options.subcommand + "'";
        return std::nullopt;
    }
    // Options and positionals may be mixed in any order after the subcommand.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& argument = args[i];
        // An empty argument and a lone "-" count as positionals, not as options.
        if (argument.size() < 2 || argument[0] != '-') {
            options.positionals.push_back(argument);
            continue;
        }
        const OptionRule* rule = nullptr;
        for (const OptionRule& each : kOptions)
            rule = argument == each.name ? &each : rule;
        if (!rule || !takes(*rule, options.subcommand)) {
            problem = "unknown option '" + argument + "' for library " + options.subcommand;
            return std::nullopt;
        }
        if (!rule->takesValue) {
            options.flags.insert(argument);
        } else if (i + 1 >= args.size()) {
            problem = argument + " needs a value";
            return std::nullopt;
        } else {
            // The next argument is taken whatever it starts with, which lets a southern place
            // through: --near -33.9,151.2. When an option is repeated, its last value stays.
            options.values[argument] = args[++i];
        }
    }
    if (options.positionals.size() < counts->least || options.positionals.size() > counts->most) {
        problem = kUsage;
        return std::nullopt;
    }
    // runPrune reads this value with at(), which would throw if the option could be absent there.
    if (options.subcommand == "prune" && !options.values.count("--older-than")) {
        problem = "library prune needs --older-than DAYS";
        return std::nullopt;
    }
    if (options.values.count("--within") && !options.values.count("--near")) {
        problem = "--within goes with --near";
        return std::nullopt;
    }
    return options;
}

// A finite number that fills the whole text. strtod stops at the first character it cannot use, so
// comparing its end with the text's end refuses "12m"; the finite check refuses "inf", "nan" and
// values too large for a double.
std::optional<double> numberOf(const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Splits at the first comma and range-checks both halves. "48.1,11.5" is a place; "48,1,11,5" is
// not, because its second half "1,11,5" is no number.
std::optional<ZLVGeoPosition> placeOf(const std::string& text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const std::optional<double> latitude = numberOf(text.substr(0, comma));
    const std::optional<double> longitude = numberOf(text.substr(comma + 1));
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return ZLVGeoPosition{*latitude, *longitude};
}

// Builds the index query from the option values and returns nothing if one of them is malformed. A
// well-formed --near, --from or --to is stored by the assignment inside its own condition; the
// condition is then false and the later name tests do not match. Names it does not handle, such as
// --library, are passed over. The loop does not stop at a bad value, so with several of them
// problem holds the message of the last in the map's alphabetical order.
std::optional<LibrarySearch> searchOf(const LibraryOptions& options, std::string& problem)
{
    LibrarySearch search;
    for (const auto& [name, value] : options.values) {
        if (name == "--near" && !(search.near = placeOf(value)))
            problem = "--near takes LAT,LON in decimal degrees";
        else if (name == "--within") {
            const std::optional<double> metres = numberOf(value);
            if (!metres || *metres < 0 || *metres > 20000000)
                problem = "--within takes metres from 0 to 20000000";
            else
                search.withinMetres = *metres;
        } else if (name == "--from" && !(search.from = LibraryClock::secondsOf(value, false)))
            problem = "--from takes YYYY-MM-DD or \"YYYY-MM-DD hh:mm:ss\"";
        else if (name == "--to" && !(search.to = LibraryClock::secondsOf(value, true)))
            problem = "--to takes YYYY-MM-DD or \"YYYY-MM-DD hh:mm:ss\"";
        else if (name == "--kind") {
            // The index of the matching word is the kind to search for, so "event" gives 2;
            // without a match the kind stays empty and is refused below.
            for (int kind = 0; kind < 3; ++kind)
                search.kind = value == kKindWords[kind] ? std::optional<int>(kind) : search.kind;
            if (!search.kind)
                problem = "--kind takes always, parking or event";
        }
    }
    if (!problem.empty())
        return std::nullopt;
    return search;
}

// An unknown time becomes an empty column in the tab-separated output, whereas jsonClock writes
// null, so neither form shows an invented time.
std::string clockText(const std::optional<std::int64_t>& seconds)
{
    return seconds ? ZLVTripGrouper::clockText(*seconds) : std::string();
}

std::string jsonClock(const std::optional<std::int64_t>& seconds)
{
    return seconds ? jsonQuoted(ZLVTripGrouper::clockText(*seconds)) : std::string("null");
}

std::string sourceOf(const LibraryRecording& recording)
{
    return recording.sourceSerial.empty() ? recording.sourceLabel
                                          : recording.sourceLabel + " (" + recording.sourceSerial + ")";
}

// A number with a set count of decimals: fixed(12.3456, 1) gives "12.3". snprintf cuts a text that
// does not fit the buffer instead of running past it.
std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Flushes at once because stdout is buffered: without it, a full disk or closed pipe could go
// unnoticed until after the exit status was chosen.
int writeOut(const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return cliFail(kExitInputError, "cannot write the output");
    return kExitOk;
}

// Prints one tab-separated line or one JSON object for each indexed recording. lineSafe is applied
// to the path and source, the free texts of a line; the other columns are fixed words, numbers and
// clock texts. The column order is what scripts depend on.
int runList(Library& library, const LibraryOptions& options)
{
    const bool json = options.flags.count("--json") > 0;
    std::string out = json ? "{\"recordings\":[" : "";
    bool first = true;
    for (const LibraryRecording& recording : library.index().recordings()) {
        const std::string path = library.absolutePath(recording.path);
        if (json) {
            out += std::string(first ? "" : ",") + "{\"path\":" + jsonQuotedPath(path) + ",\"sha256\":"
                + jsonQuoted(recording.sha256) + ",\"kind\":" + jsonQuoted(kKindWords[recording.kind])
                + ",\"camera\":" + jsonQuoted(kCameraWords[recording.camera]) + ",\"start\":" + jsonClock(recording.start)
                + ",\"seconds\":" + (recording.seconds ? fixed(*recording.seconds, 3) : std::string("null"))
                + ",\"source\":" + jsonQuoted(sourceOf(recording)) + ",\"kept\":" + (recording.kept ? "true" : "false")
                + "}";
        } else {
            out += lineSafe(path) + '\t' + kKindWords[recording.kind] + '\t' + kCameraWords[recording.camera] + '\t'
                + clockText(recording.start) + '\t' + (recording.seconds ? fixed(*recording.seconds, 3) : "-") + '\t'
                + lineSafe(sourceOf(recording)) + '\t' + (recording.kept ? "kept" : "-") + '\n';
        }
        first = false;
    }
    if (json)
        out += "]}\n";
    return writeOut(out);
}

// Checks the search options before it touches the index, then prints each result in the form
// runList uses, with the matching time and distance added.
int runSearch(Library& library, const LibraryOptions& options)
{
    std::string problem;
    const std::optional<LibrarySearch> search = searchOf(options, problem);
    if (!search)
        return cliFail(kExitUsage, problem);
    const bool json = options.flags.count("--json") > 0;
    std::string out = json ? "{\"results\":[" : "";
    bool first = true;
    for (const LibrarySearchResult& result : library.index().search(*search)) {
        const LibraryRecording& recording = result.recording;
        const std::string path = library.absolutePath(recording.path);
        // The matching time is printed only for a recording whose start is known; otherwise it
        // becomes null or an empty column. It is rounded to the nearest whole second, as the clock
        // text takes whole seconds.
        const std::optional<std::int64_t> at = recording.start
            ? std::optional<std::int64_t>(static_cast<std::int64_t>(std::llround(result.at)))
            : std::nullopt;
        if (json) {
            out += std::string(first ? "" : ",") + "{\"path\":" + jsonQuotedPath(path) + ",\"kind\":"
                + jsonQuoted(kKindWords[recording.kind]) + ",\"camera\":" + jsonQuoted(kCameraWords[recording.camera])
                + ",\"start\":" + jsonClock(recording.start) + ",\"at\":" + jsonClock(at) + ",\"distance_m\":"
                + (result.distanceMetres ? fixed(*result.distanceMetres, 1) : std::string("null")) + "}";
        } else {
            out += lineSafe(path) + '\t' + kKindWords[recording.kind] + '\t' + kCameraWords[recording.camera] + '\t'
                + clockText(recording.start) + '\t' + clockText(at) + '\t'
                + (result.distanceMetres ? fixed(*result.distanceMetres, 1) : "-") + '\n';
        }
        first = false;
    }
    if (json)
        out += "]}\n";
    return writeOut(out);
}

std::string counted(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " recording" : " recordings");
}

// Decimal gigabytes, so 1500000000 bytes read "1.50 GB".
std::string sizeText(std::uint64_t bytes)
{
    return fixed(static_cast<double>(bytes) / 1e9, 2) + " GB";
}

// Copies the card's recordings and prints the summary even when the import failed or refused some,
// so the user learns what did get copied. The exit status follows the gravest outcome: a failed
// import first, then refused recordings, then a failed write of the summary.
int runImport(Library& library, const LibraryOptions& options)
{
    LibraryImport::Options importOptions;
    importOptions.eventsOnly = options.flags.count("--events-only") > 0;
    const auto began = std::chrono::steady_clock::now();
    // Progress is drawn only when standard error is a terminal, which keeps carriage returns out
    // of log files; standard output carries just the summary.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    if (terminal) {
        importOptions.progress = [&](const LibraryImport::Progress& progress) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            // With nothing to copy the total is 0, and the share is set to 1 instead of dividing
            // by it.
            const double share = progress.bytesTotal ? double(progress.bytesDone) / double(progress.bytesTotal) : 1.0;
            std::string line = "\r" + std::to_string(progress.recordingsDone) + " of "
                + std::to_string(progress.recordingsTotal) + ", " + sizeText(progress.bytesDone) + " of "
                + sizeText(progress.bytesTotal);
            // The time left is the projected total minus the time spent: 20 s at a share of 0.25
            // projects 80 s, leaving 60, shown as 61 because of the added second. The first
            // hundredth and the first second are skipped, as a tiny share would give wild
            // estimates.
            if (share > 0.01 && elapsed > 1)
                line += ", about " + std::to_string(static_cast<long>(elapsed / share - elapsed) + 1) + " s left";
            // The trailing spaces cover what remains of a slightly longer line drawn before.
            std::cerr << line << "   " << std::flush;
        };
    }
    const LibraryImport::Result result = LibraryImport::run(library, options.positionals[0], importOptions);
    if (terminal)
        std::cerr << '\n';
    for (const std::string& refusal : result.refused)
        std::cerr << "zelvo: refused " << lineSafe(refusal) << '\n';
    const int written = writeOut("copied " + counted(result.copied) + ", " + std::to_string(result.alreadyThere)
                                 + " already in the library\n");
    if (result.status == LibraryImport::Status::Failed)
        return cliFail(kExitInputError, lineSafe(result.message));
    if (!result.refused.empty())
        return cliFail(kExitInputError, counted(result.refused.size()) + " refused");
    return written;
}

// Works in two passes: every path is resolved and found in the index before the first one is
// marked, so a mistyped name changes nothing. A failure in the second pass stops there, with the
// earlier recordings already marked.
int runKeep(Library& library, const LibraryOptions& options)
{
    std::vector<std::string> relativePaths;
    for (const std::string& path : options.positionals) {
        const std::optional<std::string> relative = library.relativePathOf(path);
        if (!relative || !library.index().withPath(*relative))
            return cliFail(kExitInputError, "not in the library: '" + lineSafe(path) + "'");
        relativePaths.push_back(*relative);
    }
    for (const std::string& relative : relativePaths) {
        if (!library.keep(relative))
            return cliFail(kExitInputError, "cannot mark '" + lineSafe(library.absolutePath(relative)) + "' kept");
    }
    return writeOut("kept " + counted(relativePaths.size()) + "\n");
}

int runPrune(Library& library, const LibraryOptions& options)
{
    const std::optional<double> days = numberOf(options.values.at("--older-than"));
    // The upper limit keeps the cast to int in range, and the comparison with floor refuses
    // fractions such as 2.5. Zero is accepted.
    if (!days || *days < 0 || *days > 100000 || *days != std::floor(*days))
        return cliFail(kExitUsage, "--older-than takes a whole number of days");
    const std::vector<LibraryRecording> removed = library.prune(static_cast<int>(*days), std::time(nullptr));
    std::string out;
    for (const LibraryRecording& recording : removed)
        out += "removed\t" + lineSafe(library.absolutePath(recording.path)) + '\n';
    return writeOut(out + "removed " + counted(removed.size()) + "\n");
}

// Lists missing files, then damaged ones, on standard output, and gives the count as a failure
// message. The "verified" line appears only when neither list has an entry.
int runVerify(Library& library, const LibraryOptions&)
{
    const Library::Damage damage = library.verify();
    std::string out;
    for (const LibraryRecording& recording : damage.missing)
        out += "missing\t" + lineSafe(library.absolutePath(recording.path)) + '\n';
    for (const LibraryRecording& recording : damage.damaged)
        out += "damaged\t" + lineSafe(library.absolutePath(recording.path)) + '\n';
    const std::size_t total = library.index().recordings().size();
    if (!damage.any())
        out += "verified " + counted(total) + "\n";
    // A failed write is returned first, since the list of damage would then be incomplete.
    if (const int written = writeOut(out); written != kExitOk)
        return written;
    if (damage.any())
        return cliFail(kExitInputError, counted(damage.missing.size() + damage.damaged.size()) + " of "
                                            + std::to_string(total) + " damaged or missing");
    return kExitOk;
}

// Ties a subcommand to the access its library is opened with and the function that runs it. A new
// subcommand needs an entry here and in kPositionals, and its options need their place in
// kOptions.
struct Action {
    const char* subcommand;
    Library::Access access;
    int (*run)(Library&, const LibraryOptions&);
};

constexpr Action kActions[] = {
    {"import", Library::Access::Write, runImport}, {"list", Library::Access::Read, runList},
    {"search", Library::Access::Read, runSearch},  {"keep", Library::Access::Write, runKeep},
    {"prune", Library::Access::Write, runPrune},   {"verify", Library::Access::Write, runVerify},
};

} // namespace

// Parses first, so a usage mistake is reported without opening a library. The library then lives
// inside the try block for just the one action, and failures thrown while opening it or running
// the action both end as a message and an exit status.
int runLibraryCommand(const CliArgs& args)
{
    std::string problem;
    const std::optional<LibraryOptions> options = parse(args, problem);
    if (!options)
        return cliFail(kExitUsage, problem);
    const auto folder = options->values.find("--library");
    for (const Action& action : kActions) {
        if (options->subcommand != action.subcommand)
            continue;
        try {
            Library library(folder != options->values.end() ? folder->second : Library::defaultFolder(), action.access);
            // The notice goes to standard error, so that JSON on standard output stays parsable.
            if (library.wasRebuilt())
                std::cerr << "zelvo: the library's index was missing or damaged and was rebuilt from its files\n";
            return action.run(library, *options);
        } catch (const Library::Unusable& unusable) {
            return cliFail(kExitInputError, lineSafe(unusable.what()));
        } catch (const SqliteError& error) {
            return cliFail(kExitInputError, lineSafe(std::string("the library's index failed: ") + error.what()));
        }
    }
    // Reached only if a name is in kPositionals but has no action; the two tables now hold the
    // same names.
    return cliFail(kExitUsage, kUsage);
}
