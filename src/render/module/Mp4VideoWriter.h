#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

// Encodes composed pictures with libx264 into an MP4 with the fast-start layout (the index before
// the media, so a player or a site can start before the whole file is there), with the sound's
// AAC packets (copied or encoded again by a SoundSink) beside them.
class Mp4VideoWriter {
public:
    struct Chapter {
        std::string title;
        double startSeconds = 0;
        double endSeconds = 0;
    };
    struct Options {
        int width = 0;
        int height = 0;
        AVRational frameRate{30, 1};
        // The sound stream's parameters (its packets' codec); null for no sound.
        const AVCodecParameters* sound = nullptr;
        AVRational soundTimeBase{1, 48000};
        std::string creationTime;
        std::vector<Chapter> chapters;
    };

    Mp4VideoWriter(const std::string& path, const Options& options);
    ~Mp4VideoWriter();
    Mp4VideoWriter(const Mp4VideoWriter&) = delete;
    Mp4VideoWriter& operator=(const Mp4VideoWriter&) = delete;

    // Empty while all is well; else why not, and the errno behind a failed write.
    const std::string& error() const { return m_error; }
    int errorNumber() const { return m_errorNumber; }
    bool hasSound() const { return m_soundStream != nullptr; }

    // A picture the caller may reuse once this returns; its timestamp is the frame's index.
    bool writePicture(AVFrame* picture);
    // A sound packet, at `seconds` of the video (its duration kept).
    bool writeSound(AVPacket* packet, AVRational packetTimeBase, double seconds);
    // Drains the encoder and writes the index; the file is complete only when this succeeds.
    bool finish();

private:
    bool fail(int code, const std::string& what);
    bool drainEncoder();

    AVFormatContext* m_output = nullptr;
    AVCodecContext* m_encoder = nullptr;
    AVStream* m_videoStream = nullptr;
    AVStream* m_soundStream = nullptr;
    AVPacket* m_packet = nullptr;
    std::int64_t m_pictures = 0;
    bool m_headerWritten = false;
    std::string m_error;
    int m_errorNumber = 0;
};
