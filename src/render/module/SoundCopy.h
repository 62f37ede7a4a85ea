#pragma once

#include "SoundSink.h"

class Mp4VideoWriter;

// The sound copied packet by packet, when every recording's sound already is AAC of one kind:
// each packet that starts inside the part of the video its recording fills, at its own time.
class SoundCopy : public SoundSink {
public:
    explicit SoundCopy(Mp4VideoWriter& writer) : m_writer(writer) {}

    bool add(AVPacket& packet) override;
    bool finish(double) override { return true; }

private:
    Mp4VideoWriter& m_writer;
};
