#pragma once

#include "SoundSink.h"

struct AVAudioFifo;
struct SwrContext;
class Mp4VideoWriter;

// The sound encoded again as AAC (libavcodec's own encoder), for recordings whose sound is not AAC
// or not all of one kind: each recording's sound is decoded, converted by libswresample to the
// encoder's sample format, rate and channels, and encoded in the encoder's frame size. Every
// sample keeps its place in the video: a gap (a recording without sound, a late start) is filled
// with silence, an overlap is dropped, and nothing lies outside the part of the video its
// recording fills.
class SoundEncoder : public SoundSink {
public:
    // An encoder for sound like `first`: its sample rate where AAC has it (else 48 kHz), mono or
    // stereo as it is (more channels are mixed down to two).
    explicit SoundEncoder(const AVCodecParameters& first);
    ~SoundEncoder() override;
    SoundEncoder(const SoundEncoder&) = delete;
    SoundEncoder& operator=(const SoundEncoder&) = delete;

    // The encoder, whose parameters the video's sound stream takes.
    const AVCodecContext* encoder() const { return m_encoder; }
    // Where the encoded packets go; before the first recording begins.
    void writeInto(Mp4VideoWriter& writer) { m_writer = &writer; }

    bool begin(const AVStream& stream, double offsetSeconds, double fromSeconds, double toSeconds) override;
    bool add(AVPacket& packet) override;
    bool end() override;
    bool finish(double endSeconds) override;

private:
    bool fail(int code, const std::string& what);
    void closeRecording();
    bool receiveDecoded();
    bool convert(AVFrame* decoded);
    bool place(std::int64_t position, int count);
    bool appendSilence(std::int64_t count);
    bool encodeWhole(bool toTheEnd);
    bool drainEncoder();
    std::int64_t samplesAt(double seconds) const;

    AVCodecContext* m_encoder = nullptr;
    AVCodecContext* m_decoder = nullptr;
    SwrContext* m_converter = nullptr;
    AVAudioFifo* m_queue = nullptr;
    AVFrame* m_decoded = nullptr;
    AVFrame* m_converted = nullptr;
    AVFrame* m_chunk = nullptr;
    AVPacket* m_packet = nullptr;
    Mp4VideoWriter* m_writer = nullptr;
    // The place in the video of the next sample queued, and of the next one sent to the encoder.
    std::int64_t m_queuedUpTo = 0;
    std::int64_t m_encodedUpTo = 0;
};
