#include "SoundCopy.h"

#include "Mp4VideoWriter.h"

bool SoundCopy::add(AVPacket& packet)
{
    if (packet.pts == AV_NOPTS_VALUE)
        return true;
    const double seconds = videoSecondsOf(packet.pts);
    if (seconds < m_fromSeconds || seconds >= m_toSeconds)
        return true;
    return m_writer.writeSound(&packet, m_stream->time_base, seconds);
}
