/*
 * A single-shot Qt timer runs the step in the context's thread.
 */
#include "ZLVStepScheduler.h"

#include <QTimer>

void ZLVStepScheduler::schedule(int milliseconds, QObject* context, std::function<void()> step)
{
    QTimer::singleShot(milliseconds, context, std::move(step));
}
