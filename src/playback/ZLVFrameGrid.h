#pragma once

#include <QtGlobal>

// The pictures of a recording on its time line: one every kFrameMs, each shown from its start
// until the next one starts. Paused, libVLC shows the picture whose interval holds the time it is
// sent to, every time and in every player of the same recording kind. Next to an interval's edge
// it may show either neighbour (a time given in whole milliseconds meets a picture's own
// timestamp there), so the players are only ever sent to the middle of an interval.
class ZLVFrameGrid {
public:
    // The camera records at 30 frames per second.
    static constexpr qint64 kFramesPerSecond = 30;
    static constexpr double kFrameMs = 1000.0 / kFramesPerSecond;

    // A recording `lengthMs` long; a length of 0 or less (not known yet) has no grid.
    explicit ZLVFrameGrid(qint64 lengthMs);

    // The picture shown at `milliseconds`, within the recording's pictures.
    qint64 frameAt(qint64 milliseconds) const;
    // The middle of picture `frame`'s interval, the frame taken within the recording's pictures.
    qint64 middleOf(qint64 frame) const;
    // The middle of the picture shown at `milliseconds`; the time itself without a grid.
    qint64 snapped(qint64 milliseconds) const;

private:
    qint64 clampedFrame(qint64 frame) const;

    qint64 m_lastFrame;
};
