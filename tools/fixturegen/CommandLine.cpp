/*
 * Turns the arguments into a FixtureCommand by way of a table of option rules. The first word
 * picks the command and the second is its target; the remaining words are looked up one option at
 * a time, and the option's handler checks the value and stores it over the defaults. Options take
 * effect in the order given, so a repeated one overwrites the earlier value. The first bad word
 * ends the parse with a message and no command.
 */
#include "CommandLine.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>

namespace {

// One bit per command, so a rule can name several: Recording is bit 0 and Moment bit 1. Card is
// bit 2 and appears in no rule, so a card command refuses every option.
constexpr unsigned kForRecording = 1u << static_cast<int>(FixtureCommandKind::Recording);
constexpr unsigned kForMoment = 1u << static_cast<int>(FixtureCommandKind::Moment);
constexpr int kLongestSeconds = 24 * 3600;
constexpr int kLargestSide = 3840;
constexpr int kHighestFps = 120;

// Each handler stores its value and returns an error message, empty when the value is good.
using OptionHandler = std::function<std::string(const std::string& value, FixtureCommand& command)>;

struct OptionRule
{
    bool takesValue;
    unsigned commands;
    OptionHandler apply;
};

template <typename Number> std::optional<Number> wholeNumber(const std::string& text, Number low, Number high)
{
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no plus sign, and the stop check refuses leftovers such
    // as the "s" in "10s". Empty text and values too large for Number come back as errors, so they
    // end here too.
    if (error != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

template <typename Choice> std::optional<Choice> choiceOf(const std::string& text, const std::map<std::string, Choice>& choices)
{
    const auto found = choices.find(text);
    return found == choices.end() ? std::nullopt : std::optional<Choice>(found->second);
}

const std::map<std::string, Camera> kCameras{{"front", Camera::Front}, {"rear", Camera::Rear}};

std::string setSize(const std::string& value, FixtureCommand& command)
{
    const std::size_t cross = value.find('x');
    const auto width = wholeNumber(value.substr(0, cross), 16, kLargestSide);
    // Without an "x" the width above was read from the whole text, so the height is left empty to
    // force the error. In "640x360x2" the height text is "360x2", which wholeNumber refuses.
    const auto height = cross == std::string::npos ? std::nullopt : wholeNumber(value.substr(cross + 1), 16, kLargestSide);
    // H.264 in 4:2:0 needs even sides.
    if (!width || !height || *width % 2 || *height % 2)
        return "--size takes WxH with even sides from 16 to " + std::to_string(kLargestSide);
    command.moment.recording.width = *width;
    command.moment.recording.height = *height;
    return {};
}

std::string setCameras(const std::string& value, FixtureCommand& command)
{
    std::vector<Camera> cameras;
    std::set<Camera> seen;
    // Using <= lets an empty last piece be looked at: "front," leaves start at 6, equal to the
    // size, and the empty name is refused. For "front,rear" the second piece ends at 10 and start
    // becomes 11, which ends the loop.
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const auto camera = choiceOf(value.substr(start, comma - start), kCameras);
        // insert reports false for a camera already in the set, so "front,front" is refused too.
        if (!camera || !seen.insert(*camera).second)
            return "--cameras takes front, rear or front,rear";
        cameras.push_back(*camera);
        start = comma + 1;
    }
    command.moment.cameras = cameras;
    return {};
}

// Makes a rule whose value must be a key of choices. The lambda copies the map and store, so they
// outlive this call, but name is kept as a pointer and must be a string that lives as long as the
// rule, such as a literal.
template <typename Choice, typename Store>
OptionRule choiceRule(unsigned commands, const char* name, std::map<std::string, Choice> choices, Store store)
{
    return {true, commands, [=](const std::string& value, FixtureCommand& command) -> std::string {
                const auto choice = choiceOf(value, choices);
                if (!choice)
                    return std::string("unknown value for ") + name + ": " + value;
                store(command, *choice);
                return {};
            }};
}

// Both bounds are inclusive and checked as long long, so a store function can narrow the number
// without loss as long as the rule's limits fit the narrower type.
template <typename Store>
OptionRule numberRule(unsigned commands, const char* name, long long low, long long high, Store store)
{
    return {true, commands, [=](const std::string& value, FixtureCommand& command) -> std::string {
                const auto number = wholeNumber<long long>(value, low, high);
                if (!number)
                    return std::string(name) + " takes a whole number from " + std::to_string(low) + " to "
                        + std::to_string(high);
                store(command, *number);
                return {};
            }};
}

RecordingOptions& recordingOf(FixtureCommand& command)
{
    return command.moment.recording;
}

// Built once, on first use. The key is the spelling parse looks up, while the messages carry the
// name separately, so renaming an option means changing both.
const std::map<std::string, OptionRule>& optionRules()
{
    constexpr unsigned both = kForRecording | kForMoment;
    static const std::map<std::string, OptionRule> kRules{
        {"--seconds", numberRule(both, "--seconds", 1, kLongestSeconds,
                                 [](FixtureCommand& c, long long v) { recordingOf(c).telemetry.seconds = static_cast<int>(v); })},
        {"--fps", numberRule(both, "--fps", 1, kHighestFps,
                             [](FixtureCommand& c, long long v) { recordingOf(c).fps = static_cast<int>(v); })},
        {"--seed", numberRule(both, "--seed", 0, 4294967295LL,
                              [](FixtureCommand& c, long long v) { recordingOf(c).telemetry.seed = static_cast<std::uint32_t>(v); })},
        {"--size", {true, both, setSize}},
        {"--start", {true, both,
                     [](const std::string& value, FixtureCommand& c) -> std::string {
                         const auto start = CivilTime::parse(value);
                         if (!start)
                             return "--start takes \"YYYY-MM-DD hh:mm:ss\"";
                         recordingOf(c).telemetry.localStart = *start;
                         return {};
                     }}},
        {"--drive-start", {true, both,
                           [](const std::string& value, FixtureCommand& c) -> std::string {
                               const auto start = CivilTime::parse(value);
                               if (!start)
                                   return "--drive-start takes \"YYYY-MM-DD hh:mm:ss\"";
                               recordingOf(c).telemetry.driveStart = *start;
                               return {};
                           }}},
        {"--audio", {false, both, [](const std::string&, FixtureCommand& c) { recordingOf(c).audio = true; return std::string(); }}},
        {"--audio-codec", choiceRule(both, "--audio-codec",
                                     std::map<std::string, SoundCodec>{{"aac", SoundCodec::Aac},
                                                                       {"mp3", SoundCodec::Mp3},
                                                                       {"alac", SoundCodec::Alac}},
                                     [](FixtureCommand& c, SoundCodec v) {
                                         // Naming a codec turns sound on by itself. A separate
                                         // --audio sets only the flag, so it leaves the chosen
                                         // codec alone in either order.
                                         recordingOf(c).audio = true;
                                         recordingOf(c).soundCodec = v;
                                     })},
        {"--no-video", {false, both, [](const std::string&, FixtureCommand& c) { recordingOf(c).video = false; return std::string(); }}},
        {"--camera", choiceRule(kForRecording, "--camera", kCameras, [](FixtureCommand& c, Camera v) { recordingOf(c).camera = v; })},
        {"--cameras", {true, kForMoment, setCameras}},
        {"--nmea", choiceRule(both, "--nmea", std::map<std::string, NmeaTalker>{{"gp", NmeaTalker::Gps}, {"gn", NmeaTalker::Gnss}},
                              [](FixtureCommand& c, NmeaTalker v) { recordingOf(c).telemetry.talker = v; })},
        {"--unit", choiceRule(both, "--unit",
                              std::map<std::string, char>{{"kmh", TelemetryRecord::kKilometresPerHourUnit},
                                                          {"mph", TelemetryRecord::kMilesPerHourUnit}},
                              [](FixtureCommand& c, char v) { recordingOf(c).telemetry.unit = v; })},
        {"--kind", choiceRule(kForMoment, "--kind",
                              std::map<std::string, RecordingKind>{{"always", RecordingKind::Always},
                                                                   {"parking", RecordingKind::Parking},
                                                                   {"event", RecordingKind::Event}},
                              [](FixtureCommand& c, RecordingKind v) { c.moment.kind = v; })},
    };
    return kRules;
}

FixtureCommand defaultCommand(FixtureCommandKind kind, const std::string& target)
{
    FixtureCommand command;
    command.kind = kind;
    command.target = target;
    // The literal must stay a time that parse accepts, since the result is dereferenced unchecked.
    // usage() states the same default.
    command.moment.recording.telemetry.localStart = *CivilTime::parse("2024-03-07 15:04:09");
    return command;
}

} // namespace

// Choices and defaults are typed by hand here, so a change to a rule or a default must be carried
// over.
const char* CommandLine::usage()
{
    return "usage:\n"
           "  zelvo-fixturegen recording OUT.mp4 [--seconds N=10] [--size WxH=640x360] [--fps N=30] [--audio]\n"
           "        [--audio-codec aac|mp3|alac=aac] (sound, in that codec)\n"
           "        [--start \"YYYY-MM-DD hh:mm:ss\"=2024-03-07 15:04:09] [--camera front|rear=front]\n"
           "        [--nmea gp|gn=gp] [--unit kmh|mph=kmh] [--seed N=1] [--no-video]\n"
           "  zelvo-fixturegen moment DIR --kind always|parking|event [--start ...] [--seconds N]\n"
           "        [--cameras front,rear] [--size WxH] [--fps N] [--audio] [--audio-codec aac|mp3|alac]\n"
           "        [--nmea gp|gn] [--unit kmh|mph] [--seed N] [--no-video]\n"
           "        [--drive-start \"YYYY-MM-DD hh:mm:ss\"] (goes on with that drive)\n"
           "  zelvo-fixturegen card DIR\n"
           "exit status: 0 done, 1 failure, 2 usage error\n";
}

// To be asked before parse, which needs two words and would answer a lone "--help" with a usage
// error.
bool CommandLine::asksForHelp(const std::vector<std::string>& arguments)
{
    return arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help");
}

// Test the returned optional, not error: on success without options error is never written and
// keeps what the caller had in it.
std::optional<FixtureCommand> CommandLine::parse(const std::vector<std::string>& arguments, std::string& error)
{
    static const std::map<std::string, FixtureCommandKind> kCommands{
        {"recording", FixtureCommandKind::Recording}, {"moment", FixtureCommandKind::Moment}, {"card", FixtureCommandKind::Card}};
    if (arguments.size() < 2) {
        error = "a command and its target are needed";
        return std::nullopt;
    }
    const auto kind = choiceOf(arguments[0], kCommands);
    if (!kind) {
        error = "unknown command: " + arguments[0];
        return std::nullopt;
    }
    FixtureCommand command = defaultCommand(*kind, arguments[1]);
    const unsigned commandBit = 1u << static_cast<int>(*kind);
    bool kindGiven = false;
    for (std::size_t index = 2; index < arguments.size(); ++index) {
        const auto rule = optionRules().find(arguments[index]);
        // An option that exists but belongs to another command gets the same message as an unknown
        // one, for example --cameras with recording.
        if (rule == optionRules().end() || !(rule->second.commands & commandBit)) {
            error = "unknown option for " + arguments[0] + ": " + arguments[index];
            return std::nullopt;
        }
        if (rule->second.takesValue && index + 1 == arguments.size()) {
            error = arguments[index] + " needs a value";
            return std::nullopt;
        }
        // The pre-increment consumes the value, so the loop's own step moves on to the next
        // option. The value is taken whatever it looks like: in "--seconds --fps" the word "--fps"
        // becomes the value and the number check refuses it.
        const std::string value = rule->second.takesValue ? arguments[++index] : std::string();
        error = rule->second.apply(value, command);
        if (!error.empty())
            return std::nullopt;
        kindGiven = kindGiven || rule->first == "--kind";
    }
    // The kind field holds a value whether or not the option was given, so only the flag can tell.
    if (*kind == FixtureCommandKind::Moment && !kindGiven) {
        error = "moment needs --kind always|parking|event";
        return std::nullopt;
    }
    return command;
}
