#pragma once

// Holds the delayed steps of the player engine until the test moves its clock on, so that steps
// of different requests can be run in a chosen order without waiting on the wall clock.

#include "playback/ZLVStepScheduler.h"

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <vector>

class ManualStepScheduler : public ZLVStepScheduler {
public:
    void schedule(int milliseconds, QObject* context, std::function<void()> step) override
    {
        m_steps.push_back({m_now + milliseconds, m_sequence++, context, std::move(step)});
    }

    // Steps waiting to run.
    int pending() const { return int(m_steps.size()); }

    // Runs the step due first (the one scheduled first among those due at once) and moves the
    // clock to its time; false when none waits.
    bool runNext()
    {
        if (m_steps.empty())
            return false;
        const auto next = std::min_element(m_steps.begin(), m_steps.end(), [](const Step& a, const Step& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
        Step step = std::move(*next);
        m_steps.erase(next);
        m_now = std::max(m_now, step.due);
        if (step.context)
            step.run();
        return true;
    }

    // Moves the clock on, running every step that falls due meanwhile in time order, including
    // steps that those steps schedule.
    void advance(qint64 milliseconds)
    {
        const qint64 until = m_now + milliseconds;
        while (!m_steps.empty() && dueFirst() <= until)
            runNext();
        m_now = until;
    }

private:
    struct Step {
        qint64 due;
        quint64 sequence;
        QPointer<QObject> context;
        std::function<void()> run;
    };

    qint64 dueFirst() const
    {
        qint64 first = m_steps.front().due;
        for (const Step& step : m_steps)
            first = std::min(first, step.due);
        return first;
    }

    std::vector<Step> m_steps;
    qint64 m_now = 0;
    quint64 m_sequence = 0;
};
