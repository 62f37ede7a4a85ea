/*
 * Decodes the recordings, composes each output frame and writes pictures and sound into one MP4.
 * The first segment is opened ahead of the others because its picture sizes and frame rate fix the
 * canvas and timing of the whole video. Segments then run one after another, the main recording
 * setting the pace, the second camera being matched to it by time, and sound packets being passed
 * on while pictures are decoded. The count of frames written so far places each segment in the
 * video. The preview takes the same path but stops after one frame and has no sound.
 */
#include "AvVideoRenderer.h"

#include "FrameComposer.h"
#include "Mp4VideoWriter.h"
#include "SoundCopy.h"
#include "SoundEncoder.h"
#include "VideoDecoder.h"

#include "playback/ZLVPairedTime.h"

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// A decoded picture held beyond the decoder's next call.
struct OwnedFrame {
    OwnedFrame() : frame(av_frame_alloc()) {}
    ~OwnedFrame() { av_frame_free(&frame); }
    OwnedFrame(const OwnedFrame&) = delete;
    OwnedFrame& operator=(const OwnedFrame&) = delete;
    // The old picture is released first, because av_frame_move_ref overwrites its destination
    // without doing so and the buffers would leak. The source frame is left blank, ready for its
    // owner to fill again.
    void take(AVFrame* from)
    {
        av_frame_unref(frame);
        av_frame_move_ref(frame, from);
        held = true;
    }
    AVFrame* frame;
    bool held = false;
    double seconds = 0;
};

// Owns one libavcodec parameter block. Copying is forbidden because two owners would free the same
// block.
struct CodecParameters {
    CodecParameters() : parameters(avcodec_parameters_alloc()) {}
    ~CodecParameters() { avcodec_parameters_free(&parameters); }
    CodecParameters(const CodecParameters&) = delete;
    CodecParameters& operator=(const CodecParameters&) = delete;
    AVCodecParameters* parameters;
};

std::unique_ptr<VideoDecoder> openIfGiven(const std::string& path, const std::function<bool()>& cancelled)
{
    return path.empty() ? nullptr : std::make_unique<VideoDecoder>(path, cancelled);
}

// The stream's index, or a negative error code when the recording has no sound.
int soundStreamOf(const AvInput& input)
{
    return av_find_best_stream(input.context(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
}

// The recording of a segment whose sound goes into the video; empty for none.
const std::string& soundPathOf(const ZLVRenderSegment& segment, ZLVRenderSound sound)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string kNone;
    switch (sound) {
    case ZLVRenderSound::Front: return segment.frontPath;
    case ZLVRenderSound::Rear: return segment.rearPath;
    case ZLVRenderSound::None: return kNone;
    }
    return kNone;
}

// The extradata holds the decoder's setup, which packets copied into one track have to share. With
// a size of zero the bytes are not touched, so the pointers may be null.
bool sameExtradata(const AVCodecParameters& one, const AVCodecParameters& other)
{
    return one.extradata_size == other.extradata_size
        && (one.extradata_size <= 0 || std::equal(one.extradata, one.extradata + one.extradata_size, other.extradata));
}

// The chosen camera's sound over the whole video: the first recording's, and whether every
// recording's is AAC of that same kind, so that its packets can be copied as they are.
struct SoundChoice {
    SoundChoice(const ZLVVideoRenderInput& input, const std::function<bool()>& cancelled);

    CodecParameters first;
    AVRational firstTimeBase{1, 48000};
    bool found = false;
    // Starts true and can only turn false; it means something only when a sound was found.
    bool copied = true;
};

SoundChoice::SoundChoice(const ZLVVideoRenderInput& input, const std::function<bool()>& cancelled)
{
    for (const ZLVRenderSegment& segment : input.segments) {
        const std::string& path = soundPathOf(segment, input.settings.sound);
        if (path.empty())
            continue;
        // A recording that cannot be read is the render's own to report, when it comes to it.
        const AvInput recording(path, cancelled);
        const int stream = recording.error().empty() ? soundStreamOf(recording) : -1;
        // Recordings without sound are passed over and do not prevent copying for the rest.
        if (stream < 0)
            continue;
        const AVStream& sound = *recording.context()->streams[stream];
        if (!found) {
            avcodec_parameters_copy(first.parameters, sound.codecpar);
            firstTimeBase = sound.time_base;
            found = true;
        }
        const AVCodecParameters& kind = *first.parameters;
        // The first recording is compared with itself, which leaves the codec test as the one that
        // matters for it. A later one at 44100 Hz after a first at 48000 Hz makes this false for
        // the whole video, and all sound is then encoded again.
        copied = copied && sound.codecpar->codec_id == AV_CODEC_ID_AAC && sound.codecpar->sample_rate == kind.sample_rate
            && sound.codecpar->ch_layout.nb_channels == kind.ch_layout.nb_channels
            && sound.codecpar->profile == kind.profile && sameExtradata(*sound.codecpar, kind);
    }
}

// The container counts its duration in units of 1/AV_TIME_BASE second, so 60500000 becomes 60500
// ms. An unknown duration gives 0.
double lengthMillisecondsOf(VideoDecoder& decoder)
{
    const std::int64_t duration = decoder.input().context()->duration;
    return duration == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(duration) * 1000.0 / AV_TIME_BASE;
}

// One segment's readers: the main recording's pictures set the frames, the second camera's
// picture of the same time stands beside each, and the chosen camera's sound goes to its sink.
class SegmentRun {
public:
    // Opens the files at once, so error() has to be asked before the sizes or run() are used. The
    // segment and the input are kept as references and must outlive the object.
    SegmentRun(const ZLVRenderSegment& segment, std::size_t index, const ZLVVideoRenderInput& input,
               const std::function<bool()>& cancelled)
        : m_segment(segment), m_index(index), m_input(input), m_front(openIfGiven(segment.frontPath, cancelled)),
          m_rear(openIfGiven(segment.rearPath, cancelled))
    {
    }

    std::string error() const
    {
        for (const auto* decoder : {m_front.get(), m_rear.get()}) {
            if (decoder && !decoder->ok())
                return decoder->error();
        }
        return m_front || m_rear ? std::string() : std::string("no recording");
    }
    ZLVPictureSize frontSize() const { return m_front ? ZLVPictureSize{m_front->width(), m_front->height()} : ZLVPictureSize{}; }
    ZLVPictureSize rearSize() const { return m_rear ? ZLVPictureSize{m_rear->width(), m_rear->height()} : ZLVPictureSize{}; }
    // Needs at least one open recording; error() reports "no recording" when there is neither.
    VideoDecoder& main() const { return m_front ? *m_front : *m_rear; }
    // The recording whose sound goes into the video; null for none.
    VideoDecoder* soundSource() const
    {
        const std::string& path = soundPathOf(m_segment, m_input.settings.sound);
        if (path.empty())
            return nullptr;
        return path == m_segment.frontPath ? m_front.get() : m_rear.get();
    }

    // Where the composed frames go (false stops the segment) and, when given, the sound.
    struct Sinks {
        std::function<bool(AVFrame*)> picture;
        SoundSink* sound = nullptr;
    };

    // Composes the segment's frames after `framesBefore` frames of video; the frames given.
    std::int64_t run(FrameComposer& composer, const Sinks& sinks, AVRational frameRate, std::int64_t framesBefore,
                     std::string& error)
    {
        const double halfFrame = 0.5 / av_q2d(frameRate);
        // Taken from the frames actually written, not from the nominal lengths of earlier
        // segments, so rounding does not add up between picture and sound. After 300 frames at 30
        // per second the segment starts at 10 s.
        const double startSeconds = static_cast<double>(framesBefore) / av_q2d(frameRate);
        VideoDecoder& main = this->main();
        VideoDecoder* second = m_front && m_rear ? m_rear.get() : nullptr;
        VideoDecoder* sound = sinks.sound ? soundSource() : nullptr;
        const int soundStream = sound ? soundStreamOf(sound->input()) : -1;
        if (soundStream < 0)
            sound = nullptr;
        if (sound) {
            const double length = m_segment.toSeconds - m_segment.fromSeconds;
            // The second argument is what turns a time in the recording into a time in the video:
            // a stretch from 5 s that starts at 10 s in the video gives 5, so sound at 7 s belongs
            // at 12 s.
            if (!sinks.sound->begin(*sound->input().context()->streams[soundStream], startSeconds - m_segment.fromSeconds,
                                    startSeconds, startSeconds + length)) {
                error = sinks.sound->error();
                return 0;
            }
        }
        // After the first refusal no more packets are offered; the sink's error is picked up after
        // the pictures are done.
        bool soundGoesOn = true;
        const auto soundPacket = [&](AVPacket* packet) {
            if (packet->stream_index == soundStream && soundGoesOn)
                soundGoesOn = sinks.sound->add(*packet);
        };
        // The sound may lie in either camera's file. Only the decoder reading that file gets the
        // packet handler; the other gets an empty function.
        const auto onlyFor = [&](VideoDecoder* decoder) {
            return decoder == sound ? std::function<void(AVPacket*)>(soundPacket) : std::function<void(AVPacket*)>();
        };

        main.startAt(m_segment.fromSeconds);
        if (second)
            second->startAt(m_segment.fromSeconds);
        const double secondLength = second ? lengthMillisecondsOf(*second) : 0;
        OwnedFrame shown, coming;
        std::int64_t written = 0;
        while (AVFrame* picture = main.next(onlyFor(&main))) {
            const double seconds = main.secondsOf(picture);
            // Both ends are moved by half a frame, so small timestamp deviations do not cost or
            // add a picture. At 30 per second half a frame is about 0.0167 s: for a start at 5 s a
            // picture at 4.99 s is kept and one at 4.98 s skipped. The end follows the same rule,
            // so a picture at a cut between two adjoining stretches falls into just one of them.
            if (seconds + halfFrame < m_segment.fromSeconds)
                continue;
            if (seconds + halfFrame >= m_segment.toSeconds)
                break;
            if (second) {
                // The pairing works in whole milliseconds, so 12.3456 s is asked for as 12346, and
                // the answer is turned back into seconds of the second recording.
                const std::int64_t milliseconds = std::llround(seconds * 1000.0);
                const double paired = static_cast<double>(pairedTimeOf(milliseconds, std::llround(secondLength))) / 1000.0;
                advanceTo(*second, paired, shown, coming, onlyFor(second));
            }
            const AVFrame* front = m_front ? picture : nullptr;
            // With two cameras the rear picture is null until one has been decoded. With a rear
            // recording alone, the main picture is the rear one.
            const AVFrame* rear = second ? (shown.held ? shown.frame : nullptr) : (m_front ? nullptr : picture);
            const ZLVOverlayPatches overlays = m_input.overlayAt ? m_input.overlayAt(m_index, seconds) : nullptr;
            if (!composer.compose(front, rear, overlays)) {
                error = "Cannot compose the pictures";
                return written;
            }
            ++written;
            // Leaves the error empty on purpose: the sink's owner knows whether a cancel, a failed
            // write or a finished preview stopped it. The frame counts as written here in each
            // case.
            if (!sinks.picture(composer.frame()))
                return written;
        }
        // The decoder returns null both at the end of the file and on a failure; ok() tells them
        // apart.
        if (!main.ok()) {
            error = main.error();
            return written;
        }
        // The sound that follows the last picture in the file.
        if (sound) {
            // Sound packets can be stored behind the pictures they belong to, so reading goes on
            // until a picture lies more than a second past the end: for an end at 60 s, beyond 61
            // s. The pictures themselves are dropped.
            while (AVFrame* picture = sound->next(soundPacket)) {
                if (sound->secondsOf(picture) > m_segment.toSeconds + 1)
                    break;
            }
            if (!soundGoesOn || !sinks.sound->end())
                error = sinks.sound->error();
        }
        return written;
    }

private:
    // The second camera's picture shown at `seconds`: the last one that starts at or before it
    // (the first one when the recording starts later).
    static void advanceTo(VideoDecoder& decoder, double seconds, OwnedFrame& shown, OwnedFrame& coming,
                          const std::function<void(AVPacket*)>& otherPacket)
    {
        // Half a millisecond makes up for the rounding of the wanted time. A picture at 1.03333 s
        // asked for as 1.033 would otherwise count as not yet due, and the one before it would be
        // shown.
        constexpr double kTolerance = 0.0005;
        for (;;) {
            if (!coming.held) {
                AVFrame* next = decoder.next(otherPacket);
                // When the second recording runs out, its last picture stays in place for the
                // remaining frames.
                if (!next)
                    return;
                coming.seconds = decoder.secondsOf(next);
                coming.take(next);
            }
            // The picture read ahead waits here for a later call. With nothing shown yet it is
            // taken even if it starts later, which gives the first picture its special case.
            if (shown.held && coming.seconds > seconds + kTolerance)
                return;
            // Swapping the pointers reuses both frames without copying pixels. With 1.000 shown,
            // 1.033 waiting and 1.040 wanted, 1.033 moves up; 1.067 is then read and left waiting.
            std::swap(shown.frame, coming.frame);
            shown.seconds = coming.seconds;
            shown.held = true;
            coming.held = false;
            av_frame_unref(coming.frame);
        }
    }

    const ZLVRenderSegment& m_segment;
    std::size_t m_index;
    const ZLVVideoRenderInput& m_input;
    std::unique_ptr<VideoDecoder> m_front;
    std::unique_ptr<VideoDecoder> m_rear;
};

std::vector<Mp4VideoWriter::Chapter> chaptersOf(const std::vector<ZLVRenderSegment>& segments)
{
    std::vector<Mp4VideoWriter::Chapter> chapters;
    double start = 0;
    for (const ZLVRenderSegment& segment : segments) {
        // Chapters follow each other without gaps: stretches of 0 to 60 s and 5 to 35 s give
        // chapters 0 to 60 and 60 to 90.
        const double end = start + segment.toSeconds - segment.fromSeconds;
        chapters.push_back({segment.title, start, end});
        start = end;
    }
    return chapters;
}

} // namespace

ZLVVideoRenderResult AvVideoRenderer::render(const ZLVVideoRenderInput& input, const std::string& target,
                                             const std::function<void(double)>& progress,
                                             const std::function<bool()>& cancelled) const
{
    ZLVVideoRenderResult result;
    if (input.segments.empty()) {
        result.error = "Nothing to render";
        return result;
    }
    // Kept and handed to the loop below, so the first recordings are not opened twice.
    auto first = std::make_unique<SegmentRun>(input.segments.front(), 0, input, cancelled);
    if (std::string error = first->error(); !error.empty()) {
        result.error = error;
        // An interrupted open looks like a read error, so the cancel is noted beside it.
        result.cancelled = cancelled();
        return result;
    }
    const ZLVRenderGeometry geometry = input.geometryFor(first->frontSize(), first->rearSize());
    FrameComposer composer(geometry);
    const AVStream* mainVideo = first->main().input().video();
    AVRational frameRate = av_guess_frame_rate(first->main().input().context(), const_cast<AVStream*>(mainVideo), nullptr);
    // An unknown rate comes back as 0/1. It would make every division by the rate below
    // meaningless, so 30 per second stands in.
    if (frameRate.num <= 0 || frameRate.den <= 0)
        frameRate = {30, 1};

    Mp4VideoWriter::Options options;
    options.width = geometry.canvas.width;
    options.height = geometry.canvas.height;
    options.frameRate = frameRate;
    options.creationTime = input.creationTime;
    options.chapters = chaptersOf(input.segments);
    // Copied when every recording's sound is AAC of one kind, else encoded again as AAC.
    const SoundChoice soundChoice(input, cancelled);
    // The options hold a bare pointer to these parameters, so they live at function level and not
    // inside the branches that fill them.
    CodecParameters sound;
    std::unique_ptr<SoundEncoder> encoder;
    if (soundChoice.found && soundChoice.copied) {
        avcodec_parameters_copy(sound.parameters, soundChoice.first.parameters);
        options.sound = sound.parameters;
        options.soundTimeBase = soundChoice.firstTimeBase;
    } else if (soundChoice.found) {
        encoder = std::make_unique<SoundEncoder>(*soundChoice.first.parameters);
        if (!encoder->error().empty()) {
            result.error = encoder->error();
            return result;
        }
        // The track is described by what the encoder puts out, not by the recordings' own sound,
        // and its time base comes from the encoder as well.
        avcodec_parameters_from_context(sound.parameters, encoder->encoder());
        options.sound = sound.parameters;
        options.soundTimeBase = encoder->encoder()->time_base;
    }
    // The look through the sound passes over recordings it cannot open, which a cancel can cause
    // too. Asking here keeps such a half-finished choice from being used.
    if (cancelled()) {
        result.cancelled = true;
        return result;
    }
    Mp4VideoWriter writer(target, options);
    if (!writer.error().empty()) {
        result.error = writer.error();
        result.errorNumber = writer.errorNumber();
        return result;
    }
    // Declared after the writer that the sink is given, so the sink is destroyed first. It stays
    // null when there is no sound.
    std::unique_ptr<SoundSink> soundSink;
    if (encoder) {
        encoder->writeInto(writer);
        soundSink = std::move(encoder);
    } else if (options.sound) {
        soundSink = std::make_unique<SoundCopy>(writer);
    }

    double totalSeconds = 0;
    for (const ZLVRenderSegment& segment : input.segments)
        totalSeconds += segment.toSeconds - segment.fromSeconds;
    // At least 1, so that the progress below never divides by zero.
    const double expectedFrames = std::max(1.0, totalSeconds * av_q2d(frameRate));
    std::int64_t framesWritten = 0;
    SegmentRun::Sinks sinks;
    sinks.sound = soundSink.get();
    sinks.picture = [&](AVFrame* picture) {
        if (!writer.writePicture(picture))
            return false;
        ++framesWritten;
        // Held at 0.99 because the estimate can be exceeded and the file still has to be finished.
        // For 90 s at 30 per second 2700 frames are expected, so frame 1350 reports 0.5; 1.0
        // follows after the writer's finish.
        if (progress)
            progress(std::min(0.99, static_cast<double>(framesWritten) / expectedFrames));
        return !cancelled();
    };
    for (std::size_t index = 0; index < input.segments.size(); ++index) {
        // The run belongs to one pass of the loop, so a segment's files are closed before the next
        // one's are opened.
        auto run = index == 0 ? std::move(first) : std::make_unique<SegmentRun>(input.segments[index], index, input, cancelled);
        std::string error = run->error();
        if (error.empty())
            run->run(composer, sinks, frameRate, framesWritten, error);
        result.frames = framesWritten;
        // Asked before the errors, since a cancel can also show up as a failed read.
        if (cancelled()) {
            result.cancelled = true;
            return result;
        }
        if (!error.empty() || !writer.error().empty()) {
            // The writer's error goes first: a failed write only makes the picture sink return
            // false, and the run then reports nothing itself.
            result.error = writer.error().empty() ? error : writer.error();
            result.errorNumber = writer.errorNumber();
            return result;
        }
    }
    const double videoSeconds = static_cast<double>(framesWritten) / av_q2d(frameRate);
    // The sound is ended at the length the pictures really have: 2700 frames at 30 per second make
    // 90 s. If the writer is what failed, the report is left to its finish below, which passes the
    // errno along.
    if (soundSink && !soundSink->finish(videoSeconds) && writer.error().empty()) {
        result.error = soundSink->error();
        return result;
    }
    if (!writer.finish()) {
        result.error = writer.error();
        result.errorNumber = writer.errorNumber();
        result.cancelled = cancelled();
        return result;
    }
    if (progress)
        progress(1.0);
    return result;
}

// Runs the first segment from the wanted time with a picture sink that converts one frame and then
// stops the run. No cancel is offered, and without a sound sink the sound is skipped.
ZLVPreviewFrame AvVideoRenderer::previewFrame(const ZLVVideoRenderInput& input, double seconds) const
{
    ZLVPreviewFrame preview;
    if (input.segments.empty()) {
        preview.error = "Nothing to render";
        return preview;
    }
    ZLVRenderSegment segment = input.segments.front();
    segment.fromSeconds = std::max(0.0, seconds);
    // Leaves at least a second to search. For a stretch ending at 60 s and a preview at 60 s, the
    // end moves to 61; otherwise the first picture reached would already count as past it.
    segment.toSeconds = std::max(segment.toSeconds, segment.fromSeconds + 1.0);
    SegmentRun run(segment, 0, input, [] { return false; });
    if (std::string error = run.error(); !error.empty()) {
        preview.error = error;
        return preview;
    }
    const ZLVRenderGeometry geometry = input.geometryFor(run.frontSize(), run.rearSize());
    FrameComposer composer(geometry);
    // Kept outside the sink so that it can be freed after the run; freeing null is allowed when no
    // picture came.
    SwsContext* toRgb = nullptr;
    SegmentRun::Sinks sinks;
    sinks.picture = [&](AVFrame* picture) {
        // The size stays the same and only the pixel format changes. BGRA bytes read as a
        // little-endian 32-bit number are 0xAARRGGBB, the form the preview promises.
        toRgb = sws_getContext(picture->width, picture->height, static_cast<AVPixelFormat>(picture->format),
                               picture->width, picture->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!toRgb)
            return false;
        preview.width = picture->width;
        preview.height = picture->height;
        preview.argb.resize(std::size_t(preview.width) * preview.height);
        std::uint8_t* target[4] = {reinterpret_cast<std::uint8_t*>(preview.argb.data()), nullptr, nullptr, nullptr};
        const int lines[4] = {preview.width * 4, 0, 0, 0};
        sws_scale(toRgb, picture->data, picture->linesize, 0, picture->height, target, lines);
        return false; // one frame is all
    };
    std::string error;
    const AVRational frameRate = av_guess_frame_rate(run.main().input().context(), run.main().input().video(), nullptr);
    run.run(composer, sinks, frameRate.num > 0 ? frameRate : AVRational{30, 1}, 0, error);
    sws_freeContext(toRgb);
    // The pixels decide: an empty result gets the run's error, or a general reason when the run
    // simply found no picture there.
    if (preview.argb.empty())
        preview.error = error.empty() ? "No picture at that time" : error;
    return preview;
}

// The object is made with new and belongs to the caller. The log level set here holds for libav in
// the whole process, not just for this renderer.
ZLVVideoRenderer* zelvoCreateVideoRenderer()
{
    // Quiet by default: the libraries' own chatter (the encoder's statistics, the muxer's second
    // pass) would fill a terminal; their errors come back as results.
    av_log_set_level(AV_LOG_QUIET);
    return new AvVideoRenderer;
}
