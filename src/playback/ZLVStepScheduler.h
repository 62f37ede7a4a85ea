#pragma once

#include <functional>

class QObject;

// Runs a step on the main thread some time from now, unless its context object is gone by then.
// The engine's delayed steps (the end of a seek, the stages of a swap, the move to the next entry)
// all go through one, so that a test can hold them and run them when and in the order it chooses
// instead of waiting on the wall clock. This one runs them on a timer.
class ZLVStepScheduler {
public:
    virtual ~ZLVStepScheduler() = default;
    virtual void schedule(int milliseconds, QObject* context, std::function<void()> step);
};
