#pragma once

#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

// Tells when a seek of paused players has settled, so that the next one may go out. Paused,
// libVLC decodes only the one picture a seek asks for; a seek that reaches a player while the
// picture of the one before is still being decoded is lost, and that player then shows no new
// picture, whatever it is sent, until it plays again. On a busy machine that picture can take a
// few hundred milliseconds. So the next seek waits (ZLVPausedSeekGate) until every player shows
// another picture than it showed when the seek went out, or until a time limit: a seek to the
// picture a player already shows changes nothing that could be seen.
class ZLVSeekSettling {
public:
    // A seek went out to the players, which showed these pictures (ZLVVideoFrame::fingerprint;
    // empty for a player not waited for, one without a file); returns the number the seek settles
    // under. A seek still settling is replaced.
    quint64 start(std::vector<std::optional<quint64>> picturesBefore);
    // Player `player` (its place in the list given to start) shows `picture` now; true when this
    // settles the seek.
    bool pictureShown(std::size_t player, quint64 picture);
    // Player `player` failed: no picture of it is waited for any more. True when this settles the
    // seek.
    bool forget(std::size_t player);
    // The time limit of seek `seek` ran out; true when that seek was still settling, which it
    // then no longer is. The limit of an older seek does nothing.
    bool limitReached(quint64 seek);
    // Ends the wait without the seek's pictures (a play, a newer request).
    // True when a seek was settling.
    bool stop();
    bool isSettling() const { return m_settling; }

private:
    quint64 m_seek = 0;
    bool m_settling = false;
    // What each player showed before the seek; empty once it shows another picture.
    std::vector<std::optional<quint64>> m_waiting;
};
