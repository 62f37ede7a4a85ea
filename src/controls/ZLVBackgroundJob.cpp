/*
 * Runs one piece of work on a std::thread and brings its result back through a queued call to
 * workReturned(). The worker writes m_progress and reads m_cancelled, both atomic, while a timer
 * on the object's side reports the progress.
 */
#include "ZLVBackgroundJob.h"

#include <QTimer>

namespace {

constexpr int kProgressStepMs = 100;

} // namespace

ZLVBackgroundJob::ZLVBackgroundJob(QObject* parent) : QObject(parent), m_progressTimer(new QTimer(this))
{
    m_progressTimer->setInterval(kProgressStepMs);
    connect(m_progressTimer, &QTimer::timeout, this, [this] { emit progressed(m_progress.load()); });
}

ZLVBackgroundJob::~ZLVBackgroundJob()
{
    cancelAndWait();
}

void ZLVBackgroundJob::startWork(std::function<HandOver(const Progress&, const Cancelled&)> work)
{
    // The old thread must be joined first: assigning to a joinable std::thread ends the program,
    // and resetting m_cancelled early would let the old work run on.
    cancelAndWait();
    m_progress = 0.0;
    m_cancelled = false;
    const std::uint64_t run = ++m_run;
    m_progressTimer->start();
    m_worker = std::thread([this, run, work = std::move(work)] {
        const HandOver handOver = work([this](double fraction) { m_progress = fraction; },
                                       [this] { return m_cancelled.load(); });
        // Posted while the job still lives: destroying it waits for this thread first.
        QMetaObject::invokeMethod(this, [this, run, handOver] { workReturned(run, handOver); }, Qt::QueuedConnection);
    });
}

void ZLVBackgroundJob::cancelAndWait()
{
    m_cancelled = true;
    if (m_worker.joinable())
        m_worker.join();
    m_progressTimer->stop();
}

void ZLVBackgroundJob::workReturned(std::uint64_t run, const HandOver& handOver)
{
    if (run != m_run)
        return;
    // Joined before the hand-over, so that the receiver finds isRunning() false and may start the
    // next work. After cancelAndWait() there is nothing left to join.
    if (m_worker.joinable())
        m_worker.join();
    m_progressTimer->stop();
    handOver();
}
