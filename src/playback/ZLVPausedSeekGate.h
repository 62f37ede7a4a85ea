#pragma once

#include <QtGlobal>

#include <optional>
#include <utility>

// Holds the players' seeks for a moment after a pause has landed. libVLC loses a seek sent in the
// first moments of a pause, and that player then shows no new picture, whatever it is sent, until
// it plays again; a tenth of a second later every paused seek shows its picture. While seeks are
// held only the newest counts; it goes out when the pause has settled, or before a play.
class ZLVPausedSeekGate {
public:
    void hold() { m_holding = true; }
    bool isHolding() const { return m_holding; }
    // True when the seek to `milliseconds` is held here instead of sent.
    bool holds(qint64 milliseconds)
    {
        if (m_holding)
            m_held = milliseconds;
        return m_holding;
    }
    // Lets seeks through again; returns the held one, to be sent now.
    std::optional<qint64> release()
    {
        m_holding = false;
        return std::exchange(m_held, std::nullopt);
    }

private:
    bool m_holding = false;
    std::optional<qint64> m_held;
};
