#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

// Runs a step once a window's first frame has been drawn: at the window's first paint the step
// is queued, so it runs when every widget of that frame is painted and the frame handed to the
// screen. Start-up work that nothing on screen waits for goes there, and start-up measurements
// of whole processes end there (ZELVO_QUIT_AT_FIRST_FRAME).
class ZLVFirstFrameWatch : public QObject {
public:
    static constexpr const char* kQuitVariable = "ZELVO_QUIT_AT_FIRST_FRAME";
    static constexpr const char* kReportLine = "first frame";

    // Install it after anything else that watches the window's paints, so that its step is
    // queued, and run, before theirs.
    ZLVFirstFrameWatch(QWidget& window, std::function<void()> step)
        : m_step(std::move(step))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_step) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, std::exchange(m_step, {}), Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

    // For measurements: when ZELVO_QUIT_AT_FIRST_FRAME is set, one line on standard output and
    // the end of the process at once (what would follow is no part of start-up).
    static void reportAndQuitIfAsked()
    {
        if (!qEnvironmentVariableIsSet(kQuitVariable))
            return;
        std::printf("%s\n", kReportLine);
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    std::function<void()> m_step;
};
