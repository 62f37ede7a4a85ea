#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// Where the main player's picture stands, in milliseconds of its recording. libVLC reports the
// play time only a few times a second while playing, and after a seek or a frame step while
// paused its time is not to be trusted at all. So the clock is set by every seek and every report
// of a playing player, and runs on by the wall clock in between while playing.
class ZLVPlayClock {
public:
    // The clock runs on at most this long past its last report or seek: a player that stalls
    // must not leave the shown time running away from its picture. libVLC reports about every
    // quarter of a second while its pictures flow.
    static constexpr qint64 kMaxRunAheadMs = 400;

    // Back to the start, not running.
    void reset();
    // The picture now stands at `milliseconds`; the clock keeps running or standing.
    void seekTo(qint64 milliseconds);
    // Starts running from where it stands now at `rate` times the wall clock, or stands still
    // where it has come to.
    void setRunning(bool running, double rate);
    bool isRunning() const { return m_running; }
    // Milliseconds of the recording the picture stands at now; never below 0.
    qint64 now() const;

private:
    qint64 m_anchor = 0;
    QElapsedTimer m_sinceAnchor;
    bool m_running = false;
    double m_rate = 1.0;
};
