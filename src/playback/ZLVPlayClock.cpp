/*
 * Derives the time from an anchor plus the capped wall time since it, scaled by the rate.
 */
#include "ZLVPlayClock.h"

#include <algorithm>
#include <cmath>

void ZLVPlayClock::reset()
{
    m_running = false;
    m_rate = 1.0;
    seekTo(0);
}

void ZLVPlayClock::seekTo(qint64 milliseconds)
{
    m_anchor = std::max<qint64>(0, milliseconds);
    m_sinceAnchor.start();
}

void ZLVPlayClock::setRunning(bool running, double rate)
{
    // Anchors under the old rate first, so time already run is not rescaled.
    seekTo(now());
    m_running = running;
    m_rate = rate > 0 ? rate : 1.0;
}

qint64 ZLVPlayClock::now() const
{
    if (!m_running || !m_sinceAnchor.isValid())
        return m_anchor;
    const qint64 elapsed = std::min(m_sinceAnchor.elapsed(), kMaxRunAheadMs);
    return m_anchor + std::llround(static_cast<double>(elapsed) * m_rate);
}
