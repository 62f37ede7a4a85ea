// The rendered video's sound is AAC whatever the recordings carry: AAC copied packet for packet,
// any other codec (or AAC of two kinds in one trip) decoded and encoded again. Read back with
// libavformat (the streams, their codecs, where their packets begin and end) and decoded with
// ffmpeg (the camera's tone, with no gap).
#include "RenderFixture.h"

#include "evidence/AvInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

using namespace render_test;

namespace {

// Each generated camera records one tone.
constexpr double kFrontToneHertz = 440;
constexpr double kRearToneHertz = 660;
constexpr int kSampleRate = 48000;

struct StreamFacts {
    AVCodecID codec = AV_CODEC_ID_NONE;
    double startSeconds = 1e9;
    double endSeconds = -1e9;
    std::set<QByteArray> packets;
};

// The video's and the sound's stream, from their packets.
std::map<AVMediaType, StreamFacts> streamsOf(const std::string& path)
{
    std::map<AVMediaType, StreamFacts> streams;
    AvInput input(path, {});
    EXPECT_EQ(input.error(), "");
    if (!input.error().empty())
        return streams;
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(input.context(), packet) >= 0) {
        const AVStream& stream = *input.context()->streams[packet->stream_index];
        StreamFacts& facts = streams[stream.codecpar->codec_type];
        facts.codec = stream.codecpar->codec_id;
        const double start = static_cast<double>(packet->pts) * av_q2d(stream.time_base);
        facts.startSeconds = std::min(facts.startSeconds, start);
        facts.endSeconds = std::max(facts.endSeconds, start + static_cast<double>(packet->duration) * av_q2d(stream.time_base));
        facts.packets.insert(QByteArray(reinterpret_cast<const char*>(packet->data), packet->size));
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return streams;
}

// The sound, decoded by ffmpeg as one channel at 48 kHz.
std::vector<float> samplesOf(const std::string& video)
{
    const ToolRun decoded = runTool(QStringLiteral("ffmpeg"), {"-v", "error", "-i", QString::fromStdString(video), "-map",
                                                               "0:a:0", "-ac", "1", "-ar", QString::number(kSampleRate),
                                                               "-f", "f32le", "-"});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    std::vector<float> samples(static_cast<std::size_t>(decoded.out.size()) / sizeof(float));
    std::memcpy(samples.data(), decoded.out.constData(), samples.size() * sizeof(float));
    return samples;
}

// The tone's pitch from how often it crosses zero, in windows of a tenth of a second; a window
// without sound gives 0.
std::vector<double> pitchesOf(const std::vector<float>& samples)
{
    constexpr std::size_t kWindow = kSampleRate / 10;
    std::vector<double> pitches;
    for (std::size_t start = 0; start + kWindow <= samples.size(); start += kWindow) {
        int crossings = 0;
        double energy = 0;
        for (std::size_t at = start + 1; at < start + kWindow; ++at) {
            crossings += (samples[at - 1] < 0) != (samples[at] < 0);
            energy += double(samples[at]) * samples[at];
        }
        const bool heard = std::sqrt(energy / kWindow) > 0.01;
        pitches.push_back(heard ? crossings * 10.0 / 2 : 0.0);
    }
    return pitches;
}

TEST(RenderSound, TheVideoCarriesAacOfTheChosenCameraFromItsFirstFrameToItsLast)
{
    const struct {
        const char* name;
        QStringList codecs; // of each recording, in order
        ZLVRenderSound sound;
        ZLVRenderPlan::Range range;
        double videoSeconds;
        bool copied;
    } cases[] = {
        {"aac is copied", {"aac"}, ZLVRenderSound::Front, {0.5, 3.5}, 3.0, true},
        {"mp3 is encoded again", {"mp3"}, ZLVRenderSound::Front, {0.5, 3.5}, 3.0, false},
        // ALAC decodes to 16-bit integers: libswresample converts them to the encoder's floats.
        {"alac of the rear camera is encoded again", {"alac"}, ZLVRenderSound::Rear, {}, 4.0, false},
        // One recording's AAC cannot stand beside another's MP3 in one stream: both are encoded.
        {"a trip of aac and mp3 is encoded again", {"aac", "mp3"}, ZLVRenderSound::Front, {}, 8.0, false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const GeneratedDrive drive(static_cast<int>(example.codecs.size()), 4, true, example.codecs);
        const auto segments = example.codecs.size() > 1 ? drive.tripSegments(example.range)
                                                        : drive.momentSegments(example.range);
        ZLVRenderSettings settings = sourceSized(ZLVRenderLayout::PictureInPicture);
        settings.sound = example.sound;
        const std::string target = drive.folder.filePath("sound.mp4").toStdString();
        const auto result = render(settings, segments, target);
        ASSERT_EQ(result.status, ZLVVideoExport::Status::Done) << result.message;

        const auto streams = streamsOf(target);
        ASSERT_EQ(streams.count(AVMEDIA_TYPE_VIDEO), 1u);
        ASSERT_EQ(streams.count(AVMEDIA_TYPE_AUDIO), 1u);
        const StreamFacts& video = streams.at(AVMEDIA_TYPE_VIDEO);
        const StreamFacts& audio = streams.at(AVMEDIA_TYPE_AUDIO);
        EXPECT_EQ(audio.codec, AV_CODEC_ID_AAC);
        EXPECT_NEAR(video.endSeconds - video.startSeconds, example.videoSeconds, 0.5 / kFps);
        EXPECT_NEAR(audio.startSeconds, video.startSeconds, 1.0 / kFps);
        EXPECT_NEAR(audio.endSeconds, video.endSeconds, 1.0 / kFps);

        // Copied: every packet is one of the recording's own.
        const std::string source = example.sound == ZLVRenderSound::Front ? segments[0].frontPath : segments[0].rearPath;
        const std::set<QByteArray> recorded = streamsOf(source).at(AVMEDIA_TYPE_AUDIO).packets;
        const bool allRecorded = std::includes(recorded.begin(), recorded.end(), audio.packets.begin(), audio.packets.end());
        EXPECT_EQ(allRecorded, example.copied);

        // The chosen camera's tone all through, across the joins too (the first and the last
        // tenth of a second may hold the encoder's run-in and run-out).
        const double tone = example.sound == ZLVRenderSound::Front ? kFrontToneHertz : kRearToneHertz;
        const std::vector<double> pitches = pitchesOf(samplesOf(target));
        ASSERT_GE(pitches.size(), static_cast<std::size_t>(example.videoSeconds * 10) - 1);
        for (std::size_t window = 1; window + 1 < pitches.size(); ++window)
            EXPECT_NEAR(pitches[window], tone, tone * 0.03) << "at " << window / 10.0 << " s";
    }
}

} // namespace
