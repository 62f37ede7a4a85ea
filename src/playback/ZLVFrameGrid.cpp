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
    return clampedFrame(static_cast<qint64>(std::floor(static_cast<double>(milliseconds) / kFrameMs)));
}

qint64 ZLVFrameGrid::middleOf(qint64 frame) const
{
    return std::llround((static_cast<double>(clampedFrame(frame)) + 0.5) * kFrameMs);
}

qint64 ZLVFrameGrid::snapped(qint64 milliseconds) const
{
    return m_lastFrame < 0 ? milliseconds : middleOf(frameAt(milliseconds));
}
