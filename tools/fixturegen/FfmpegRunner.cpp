/*
 * Builds an ffmpeg command line for a synthetic recording and runs it as a child process.
 * arguments() picks the picture and tone by camera, strings the drawing filters into one chain and
 * adds the encoder settings; encode() runs that list and turns the outcome into a message, empty
 * on success. The order of the list matters, because ffmpeg applies an option to the input or
 * output that follows it.
 */
#include "FfmpegRunner.h"

#include "ChildProcess.h"
#include "FrameMarks.h"

#include <QFileInfo>

#include <map>

namespace {

struct CameraLook
{
    const char* pattern;
    const char* label;
    int toneHertz;
};

// The looks are static, so the returned reference stays valid after the call.
const CameraLook& lookOf(Camera camera)
{
    static const CameraLook kFront{"testsrc2", "FRONT", 440};
    static const CameraLook kRear{"testsrc", "REAR", 660};
    return camera == Camera::Front ? kFront : kRear;
}

// ffmpeg's encoder options for each sound codec.
const std::vector<std::string>& soundEncoderArguments(SoundCodec codec)
{
    static const std::map<SoundCodec, std::vector<std::string>> kArguments{
        {SoundCodec::Aac, {"-c:a", "aac", "-b:a", "64k"}},
        {SoundCodec::Mp3, {"-c:a", "libmp3lame", "-b:a", "64k"}},
        {SoundCodec::Alac, {"-c:a", "alac"}},
    };
    // at() throws std::out_of_range for a codec missing from the table, so a new SoundCodec needs
    // an entry here.
    return kArguments.at(codec);
}

// The caption needs a font file; without one the picture simply carries no caption.
std::string captionFont()
{
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };
    for (const char* candidate : kCandidates) {
        // The first file found wins, so the list is in order of preference.
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

// Camera name and the camera's local clock, advancing with the picture. The local start is
// passed as if it were UTC so that gmtime prints the wall-clock time the camera shows.
std::string captionFilter(const RecordingOptions& options, const std::string& font)
{
    // Colons separate options in a filter, so those inside the %{pts} expansion are escaped. The
    // number is an offset in seconds that ffmpeg adds to the picture's own timestamp.
    return "drawtext=fontfile=" + font + ":text='" + lookOf(options.camera).label + " %{pts\\:gmtime\\:"
        + std::to_string(options.telemetry.localStart.epochSeconds())
        + "}':x=8:y=h-th-8:fontsize=h/18:fontcolor=white:box=1:boxcolor=black@0.6";
}

// The thickness is text because it is either a number of pixels or the word "fill".
std::string drawbox(const FrameMarkRect& rect, const char* colour, const std::string& thickness)
{
    return "drawbox=x=" + std::to_string(rect.x) + ":y=" + std::to_string(rect.y) + ":w=" + std::to_string(rect.width)
        + ":h=" + std::to_string(rect.height) + ":color=" + colour + ":t=" + thickness;
}

// The border and the frame counter (see FrameMarks). Each bit's block is drawn white only on
// the frames whose number has that bit set; the expression avoids commas, which would split
// the filter chain.
std::string frameMarksFilter(const RecordingOptions& options)
{
    const FrameMarks marks(options.width, options.height);
    std::string chain = drawbox({0, 0, options.width, options.height}, "white",
                                std::to_string(marks.borderThickness()));
    // Filters draw in chain order, so the black backing must come before the blocks that lie on
    // it.
    chain += "," + drawbox(marks.counterBacking(), "black", "fill");
    // Block 0 has no enable condition and is white on each frame; the counter's bits therefore
    // start at block 1.
    chain += "," + drawbox(marks.counterBlock(0), "white", "fill");
    for (int bit = 0; bit < FrameMarks::kCounterBits; ++bit) {
        const std::string low = std::to_string(1LL << bit);
        const std::string high = std::to_string(1LL << (bit + 1));
        // The expression gives bit number "bit" of frame n as 0 or 1. For n = 5, bit 0 is 5 - 2*2
        // = 1, bit 1 is 2 - 2*1 = 0 and bit 2 is 1 - 2*0 = 1, which is binary 101.
        chain += "," + drawbox(marks.counterBlock(bit + 1), "white", "fill") + ":enable=trunc(n/" + low
            + ")-2*trunc(n/" + high + ")";
    }
    return chain;
}

} // namespace

FfmpegRunner::FfmpegRunner(std::string program) : m_program(std::move(program)) {}

std::vector<std::string> FfmpegRunner::arguments(const RecordingOptions& options, const std::string& output) const
{
    const CameraLook& look = lookOf(options.camera);
    const std::string fps = std::to_string(options.fps);
    // The program itself is the first element. -nostdin keeps ffmpeg from reading the terminal, -y
    // overwrites an existing output without asking, and the log level limits the error output to
    // real errors.
    std::vector<std::string> arguments{m_program, "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                                       "-f", "lavfi", "-i",
                                       std::string(look.pattern) + "=size=" + std::to_string(options.width) + "x"
                                           + std::to_string(options.height) + ":rate=" + fps};
    if (options.audio) {
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i",
                                           "sine=frequency=" + std::to_string(look.toneHertz) + ":sample_rate=48000"});
    }
    // The generated sources have no end of their own, so this sets the length. Standing after the
    // inputs, it applies to the output and so covers picture and sound together.
    arguments.insert(arguments.end(), {"-t", std::to_string(options.telemetry.seconds)});
    const std::string font = captionFont();
    std::string filters = frameMarksFilter(options);
    // Added last, so the caption is drawn over the border and not under it.
    if (!font.empty())
        filters += "," + captionFilter(options, font);
    arguments.insert(arguments.end(), {"-vf", filters});
    // The largest and smallest keyframe distance are both one second of frames, and scene
    // detection, which could insert extra ones, is off. At 30 fps the keyframes are frames 0, 30,
    // 60 and so on.
    arguments.insert(arguments.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", fps,
                                       "-keyint_min", fps, "-sc_threshold", "0"});
    if (options.audio) {
        const std::vector<std::string>& sound = soundEncoderArguments(options.soundCodec);
        arguments.insert(arguments.end(), sound.begin(), sound.end());
    }
    // Naming the format makes the container MP4 whatever the extension of the output path.
    arguments.insert(arguments.end(), {"-f", "mp4", output});
    return arguments;
}

std::string FfmpegRunner::encode(const RecordingOptions& options, const std::string& output) const
{
    const ChildProcess::Result result = ChildProcess::run(arguments(options, output));
    if (result.succeeded())
        return {};
    // A program that never started has no exit status to report, so the error text is passed on
    // alone.
    if (!result.started)
        return result.errorOutput;
    return m_program + " failed (exit status " + std::to_string(result.exitStatus) + "): " + result.errorOutput;
}
