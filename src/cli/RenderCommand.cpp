// `zelvo render OUT.mp4 (--moment FRONT.mp4 | --trip DIR --at "YYYY-MM-DD hh:mm:ss") [--from S --to S]
// [--layout pip|side|stack|front|rear] [--pip-corner tl|tr|bl|br] [--overlay LIST | --no-overlay]
// [--size 1080|720|source] [--audio front|rear|none]`: one video of both cameras with the
// telemetry drawn in, through the render module (loaded here, on first use).
#include "CliCommands.h"
#include "CliText.h"

#include "library/ZLVMediaScanner.h"
#include "library/ZLVTripGrouper.h"
#include "render/ZLVRenderModule.h"
#include "render/ZLVRenderPlan.h"
#include "render/ZLVVideoExport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kUsage[] = "usage: zelvo render OUT.mp4 (--moment FRONT.mp4 | --trip DIR --at \"YYYY-MM-DD hh:mm:ss\") "
                      "[--from S --to S] [--layout pip|side|stack|front|rear] [--pip-corner tl|tr|bl|br] "
                      "[--overlay time,speed,g,map,distance | --no-overlay] [--size 1080|720|source] "
                      "[--audio front|rear|none]";

// What the command line asked for. Once parseOptions has returned it, exactly one of moment and
// trip is set, and at is set exactly when trip is; the code below dereferences them on that
// promise.
struct RenderOptions {
    std::string output;
    std::optional<std::string> moment;
    std::optional<std::string> trip;
    std::optional<std::int64_t> at;
    ZLVRenderPlan::Range range;
    ZLVRenderSettings settings;
    // Set by --overlay and --no-overlay alike, so that the second of them is refused whichever
    // comes first.
    bool overlayGiven = false;
};

// A finite count of seconds from 0 up, with nothing after it: "12.5" is accepted, "1:30" and "-2"
// are not. errno is cleared first because strtod sets it on a range error but does not reset it on
// success.
std::optional<double> secondsIn(const std::string& text)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// Stores a recognised choice and returns an empty text, the sign of success among the option
// rules. An unknown word leaves the setting as it was and returns the problem.
template <typename Value>
std::string setChoice(const std::optional<Value>& chosen, Value& into, const std::string& option)
{
    if (!chosen)
        return "unknown value for " + option;
    into = *chosen;
    return {};
}

using OptionRule = std::function<std::string(const std::string& value, RenderOptions& options)>;

// Each option that takes a value, and how it is applied; the problem when the value is not one.
const std::map<std::string, OptionRule>& valueOptions()
{
    // Built on the first call and kept for the life of the process, so the reference and the
    // iterators parseOptions takes from it stay valid.
    static const std::map<std::string, OptionRule> rules{
        {"--moment", [](const std::string& v, RenderOptions& o) { o.moment = v; return std::string(); }},
        {"--trip", [](const std::string& v, RenderOptions& o) { o.trip = v; return std::string(); }},
        {"--at",
         [](const std::string& v, RenderOptions& o) {
             o.at = ZLVTripGrouper::secondsOfClockText(v);
             return o.at ? std::string() : std::string("--at takes \"YYYY-MM-DD hh:mm:ss\"");
         }},
        {"--from",
         [](const std::string& v, RenderOptions& o) {
             o.range.from = secondsIn(v);
             return o.range.from ? std::string() : std::string("--from takes seconds");
         }},
        {"--to",
         [](const std::string& v, RenderOptions& o) {
             o.range.to = secondsIn(v);
             return o.range.to ? std::string() : std::string("--to takes seconds");
         }},
        {"--layout",
         [](const std::string& v, RenderOptions& o) {
             return setChoice(ZLVRenderSettings::layoutNamed(v), o.settings.layout, "--layout");
         }},
        {"--pip-corner",
         [](const std::string& v, RenderOptions& o) {
             return setChoice(ZLVRenderSettings::cornerNamed(v), o.settings.corner, "--pip-corner");
         }},
        {"--size",
         [](const std::string& v, RenderOptions& o) {
             return setChoice(ZLVRenderSettings::sizeNamed(v), o.settings.size, "--size");
         }},
        {"--audio",
         [](const std::string& v, RenderOptions& o) {
             return setChoice(ZLVRenderSettings::soundNamed(v), o.settings.sound, "--audio");
         }},
        {"--overlay",
         [](const std::string& v, RenderOptions& o) {
             if (o.overlayGiven)
                 return std::string("render takes one of --overlay, --no-overlay");
             o.overlayGiven = true;
             return setChoice(ZLVRenderSettings::overlaysNamed(v), o.settings.overlays, "--overlay");
         }},
    };
    return rules;
}

// Walks the arguments once, applying each option as it is met, and then checks the combinations,
// which cannot be judged before the last argument is read. Options may stand before or after the
// output name.
std::optional<RenderOptions> parseOptions(const CliArgs& args, std::string& problem)
{
    RenderOptions options;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& argument = args[index];
        if (argument == "--no-overlay") {
            if (options.overlayGiven) {
                problem = "render takes one of --overlay, --no-overlay";
                return std::nullopt;
            }
            options.overlayGiven = true;
            // An empty set of overlays is how "draw nothing" is passed on to the export.
            options.settings.overlays.clear();
        } else if (argument.size() > 1 && argument[0] == '-') {
            const auto rule = valueOptions().find(argument);
            if (rule == valueOptions().end()) {
                problem = "unknown option '" + argument + "'";
                return std::nullopt;
            }
            if (index + 1 >= args.size()) {
                problem = argument + " takes a value";
                return std::nullopt;
            }
            // The index moves on to the value, which is taken even if it starts with a dash; the
            // rule's text is both the message and the test for failure.
            if (problem = rule->second(args[++index], options); !problem.empty())
                return std::nullopt;
        } else if (!options.output.empty()) {
            problem = "render writes one file";
            return std::nullopt;
        } else {
            options.output = argument;
        }
    }
    // Equal answers mean that both sources were given or neither, and each is a usage error. The
    // next test also refuses --at beside --moment, since trip is then unset while at is set.
    if (options.output.empty() || options.moment.has_value() == options.trip.has_value())
        problem = kUsage;
    else if (options.trip.has_value() != options.at.has_value())
        problem = "--trip goes with --at, and --at with --trip";
    else if (options.range.from && options.range.to && !(*options.range.to > *options.range.from))
        problem = "--to must lie after --from";
    else
        return options;
    return std::nullopt;
}

// The folder part of a path, for checking that the output has somewhere to go. "clips/out.mp4"
// gives "clips" and "out.mp4" gives "."; for "/out.mp4" the slash is at 0, and the minimum length
// of 1 keeps "/" instead of an empty name.
std::string parentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, std::max<std::size_t>(slash, 1));
}

// The input's problem when it is not there or not of its kind; empty when it is.
std::string unreadable(const std::string& path, bool folder)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return "cannot read '" + lineSafe(path) + "': " + std::strerror(errno);
    // For a recording it is enough not to be a folder; whether the name is a recording's is
    // decided later, in momentSegments.
    if (folder != S_ISDIR(status.st_mode))
        return "'" + lineSafe(path) + "' is not a " + (folder ? "folder" : "recording");
    return {};
}

// Finds the moment a recording belongs to by scanning its whole folder, because the other camera's
// file has to be found too. The path is compared with both cameras, so a rear recording selects
// the same moment as its front one. An empty result goes with an explanation in problem.
std::vector<ZLVRenderSegment> momentSegments(const RenderOptions& options, std::string& problem)
{
    const ZLVMediaPtr media = ZLVMediaScanner::createMediaByPath(*options.moment);
    if (!media) {
        problem = "'" + lineSafe(*options.moment) + "' is not named as a recording";
        return {};
    }
    // Compares with media->path, not with the text the user typed, so both sides come from the
    // scanner.
    for (const ZLVTripMoment& moment : ZLVTripGrouper::momentsOf(ZLVMediaScanner::scan(media->dir))) {
        if ((moment.front && moment.front->path == media->path) || (moment.rear && moment.rear->path == media->path))
            return ZLVRenderPlan::ofMoment(moment, options.range, problem);
    }
    problem = "'" + lineSafe(*options.moment) + "' is no recording of its folder";
    return {};
}

// Groups the folder's recordings into trips and picks the one for the requested time. It relies on
// parseOptions having set at together with trip.
std::vector<ZLVRenderSegment> tripSegments(const RenderOptions& options, std::string& problem)
{
    const std::optional<ZLVTrip> trip = ZLVRenderPlan::tripAt(ZLVTripGrouper::tripsOf(ZLVMediaScanner::scan(*options.trip)), *options.at);
    if (!trip) {
        problem = "no trip in '" + lineSafe(*options.trip) + "' at " + ZLVTripGrouper::clockText(*options.at);
        return {};
    }
    return ZLVRenderPlan::ofTrip(*trip, options.range, problem);
}

// The one thing the signal handler touches. A handler may interrupt the program anywhere, so it
// only sets this flag, and the export reads it through the callback given to run.
std::atomic<bool> g_interrupted{false};

void interrupt(int)
{
    g_interrupted = true;
}

// "42 %, 1:05 left" on one line of a terminal, redrawn in place.
class TerminalProgress {
public:
    // Whether to draw is decided once, here; with standard error sent to a file, both other
    // methods do nothing.
    TerminalProgress() : m_shown(::isatty(STDERR_FILENO) == 1), m_start(std::chrono::steady_clock::now()) {}

    // Redraws only when the whole percentage changes, however often the export calls it.
    void operator()(double fraction)
    {
        const int percent = static_cast<int>(fraction * 100);
        if (!m_shown || percent == m_lastPercent)
            return;
        m_lastPercent = percent;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        // Assumes the rest goes at the average speed so far: 30 s for a fraction of 0.25 leaves 30
        // * 0.75 / 0.25 = 90 s, shown as 1:30. Up to one hundredth the estimate is held back as
        // -1, which also keeps a fraction of 0 out of the division.
        const long left = fraction > 0.01 ? std::lround(elapsed * (1 - fraction) / fraction) : -1;
        std::fprintf(stderr, "\rzelvo: rendering %3d %%", percent);
        if (left >= 0)
            std::fprintf(stderr, ", %ld:%02ld left  ", left / 60, left % 60);
        std::fflush(stderr);
    }
    // Moves off the redrawn line so that a following message starts on its own; if nothing was
    // drawn, no blank line is left.
    void end() const
    {
        if (m_shown && m_lastPercent >= 0)
            std::fputc('\n', stderr);
    }

private:
    bool m_shown;
    std::chrono::steady_clock::time_point m_start;
    // Starts below every real percentage, so that 0 % is drawn too, and tells end whether anything
    // was.
    int m_lastPercent = -1;
};

} // namespace

// Does the cheap checks first: options, input, output folder and the choice of segments all come
// before the GUI application and the render module are started, so a mistake is answered quickly.
int runRenderCommand(const CliArgs& args)
{
    std::string problem;
    const std::optional<RenderOptions> options = parseOptions(args, problem);
    if (!options)
        return cliFail(kExitUsage, problem);
    if (std::string missing = options->moment ? unreadable(*options->moment, false) : unreadable(*options->trip, true);
        !missing.empty())
        return cliFail(kExitInputError, missing);
    if (std::string missing = unreadable(parentOf(options->output), true); !missing.empty())
        return cliFail(kExitInputError, missing);
    const std::vector<ZLVRenderSegment> segments
        = options->moment ? momentSegments(*options, problem) : tripSegments(*options, problem);
    if (segments.empty())
        return cliFail(kExitInputError, problem);

    // A GUI application looks into the session's runtime folder as it starts, and warns when there
    // is none (a script run by cron, or over ssh without a session): a private empty one, removed
    // at the end, stands in for it.
    std::optional<QTemporaryDir> runtimeFolder;
    // Has to happen before the application is constructed, which is when the variable is read. The
    // folder's holder is declared ahead of the application and so is destroyed after it, which
    // keeps the folder there while the application runs.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeFolder.emplace(QDir::tempPath() + QStringLiteral("/zelvo-runtime-XXXXXX"));
        // If the folder could not be made, the variable stays unset and the render goes on.
        if (runtimeFolder->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()));
    }
    // The overlays' text needs the fonts of a GUI application; no display is needed for it. The
    // module is looked for beside the program, which the application knows.
    int argc = 3;
    // Writable arrays, not literals, because QGuiApplication takes argc by reference and may
    // remove the arguments it recognises. They must also outlive the application, as locals
    // declared before it do.
    char programName[] = "zelvo", platformOption[] = "-platform", offscreen[] = "offscreen";
    char* argv[] = {programName, platformOption, offscreen, nullptr};
    const QGuiApplication application(argc, argv);
    std::string moduleError;
    const ZLVVideoRenderer* renderer = ZLVRenderModule::renderer(&moduleError);
    if (!renderer)
        return cliFail(kExitInputError, "cannot load the render module: " + moduleError);

    struct sigaction action {};
    // Installed only now, just before the export that polls the flag; until here an interrupt ends
    // the process in the default way.
    action.sa_handler = interrupt;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    TerminalProgress progress;
    // The progress is passed by reference because it remembers the last percentage drawn. A copy
    // inside run would keep that to itself, and end would find nothing to finish.
    const ZLVVideoExport::Result result = ZLVVideoExport(options->settings, segments, options->output, *renderer)
                                              .run(std::ref(progress), [] { return g_interrupted.load(); });
    progress.end();
    switch (result.status) {
    case ZLVVideoExport::Status::Done:
        return kExitOk;
    case ZLVVideoExport::Status::Cancelled:
        return cliFail(kExitInputError, "render cancelled, nothing written");
    case ZLVVideoExport::Status::DiskFull:
        return cliFail(kExitInputError, "the disk is full, nothing written: " + lineSafe(result.message));
    case ZLVVideoExport::Status::Damaged:
        return cliFail(kExitInputError, "'" + lineSafe(result.message) + "' is damaged, nothing written");
    // Leaves the switch for the general message below it, which also serves as the return the
    // compiler needs after the last case.
    case ZLVVideoExport::Status::Failed:
        break;
    }
    return cliFail(kExitInputError, lineSafe(result.message) + ", nothing written");
}
