#include "ZLVFrameGrid.h"

#include <algorithm>
#include <cmath>

ZLVFrameGrid::ZLVFrameGrid(qint64 lengthMs)
    : m_lastFrame(lengthMs > 0 ? std::max<qint64>(0, static_cast<qint64>(static_cast<double>(lengthMs) / kFrameMs) - 1) : -1)
{
}

qint64 ZLVFrameGrid::clampedFrame(qint64 frame) const
{
    return std::clamp<qint64>(frame, 0, std::max<qint64>(m_lastFrame, 0));
}

qint64 ZLVFrameGrid::frameAt(qint64 milliseconds) const
{
    // In whole numbers: a picture's exact start (2000 ms starts picture 60) must not fall into
    // the picture before it by the rounding of 1000 / 30, or a 10 s jump from 12000 ms would go
    // 301 pictures back.
    return clampedFrame(milliseconds >= 0 ? milliseconds * kFramesPerSecond / 1000 : 0);
}

qint64 ZLVFrameGrid::middleOf(qint64 frame) const
{
    return std::llround((static_cast<double>(clampedFrame(frame)) + 0.5) * kFrameMs);
}

qint64 ZLVFrameGrid::snapped(qint64 milliseconds) const
{
    return m_lastFrame < 0 ? milliseconds : middleOf(frameAt(milliseconds));
}
