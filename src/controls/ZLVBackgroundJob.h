#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

class QTimer;

// A window's one long piece of work (an export, a render) on a thread of its own: the window is
// told its progress every tenth of a second, may ask it to stop, and gets its result back on its
// own thread. Waiting for the work (cancelAndWait(), or destroying the job) lets whatever the work
// cleans up on a cancel be cleaned up before the window goes.
class ZLVBackgroundJob : public QObject {
    Q_OBJECT
public:
    // What the work is given: where its progress (0..1) goes, and what says it should stop.
    using Progress = std::function<void(double)>;
    using Cancelled = std::function<bool()>;

    explicit ZLVBackgroundJob(QObject* parent = nullptr);
    ~ZLVBackgroundJob() override;

    // Runs `work(progress, cancelled)` on the job's thread; once it returns, `done` is given its
    // result on this object's thread. One job at a time: not while isRunning().
    template <typename Work, typename Done>
    void start(Work work, Done done)
    {
        using Result = std::invoke_result_t<Work&, const Progress&, const Cancelled&>;
        startWork([work = std::move(work), done = std::move(done)](const Progress& progress,
                                                                   const Cancelled& cancelled) mutable {
            auto result = std::make_shared<Result>(work(progress, cancelled));
            return std::function<void()>([done, result] { done(std::move(*result)); });
        });
    }
    // Asks the work to stop at its next check; its result still comes.
    void cancel() { m_cancelled = true; }
    // Asks the work to stop and waits until it has returned.
    void cancelAndWait();
    // Started, and not yet returned or waited for.
    bool isRunning() const { return m_worker.joinable(); }

signals:
    // The work's progress, every tenth of a second while it runs.
    void progressed(double fraction);

private:
    using HandOver = std::function<void()>;
    void startWork(std::function<HandOver(const Progress&, const Cancelled&)> work);
    void workReturned(std::uint64_t run, const HandOver& handOver);

    std::thread m_worker;
    std::atomic<double> m_progress{0.0};
    std::atomic<bool> m_cancelled{false};
    // Which start a result belongs to: one of a run waited for and followed by another is dropped.
    std::uint64_t m_run = 0;
    QTimer* m_progressTimer = nullptr;
};
