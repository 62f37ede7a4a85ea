// A window's long work on a thread of its own: its progress and result come on the window's
// thread, a cancel reaches it, and a run waited for gives way to the next one (its result is
// dropped); destroying the job waits for the work and hands nothing over. The work here is held
// by the test until each case lets it go on, so no case depends on the machine's speed.
#include "controls/ZLVBackgroundJob.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

constexpr int kPatienceMs = 30000;

// Work that reports a progress, then waits until it is let go on or cancelled.
struct HeldWork {
    QSemaphore started;
    QSemaphore goOn;
    std::atomic<bool> sawCancel{false};

    auto work(int result)
    {
        return [this, result](const ZLVBackgroundJob::Progress& progress, const ZLVBackgroundJob::Cancelled& cancelled) {
            progress(0.5);
            started.release();
            while (!goOn.tryAcquire(1, 5)) {
                if (cancelled()) {
                    sawCancel = true;
                    return -result;
                }
            }
            return result;
        };
    }
};

} // namespace

class ZLVBackgroundJobTest : public QObject {
    Q_OBJECT

private slots:
    // The result and the progress come on the job's thread; the progress while it runs.
    void theResultAndTheProgressComeOnTheWindowsThread()
    {
        HeldWork held;
        ZLVBackgroundJob job;
        QSignalSpy progressed(&job, &ZLVBackgroundJob::progressed);
        QList<int> results;
        QThread* deliveredOn = nullptr;
        job.start(held.work(7), [&](int result) {
            results << result;
            deliveredOn = QThread::currentThread();
        });
        QVERIFY(job.isRunning());
        QVERIFY(held.started.tryAcquire(1, kPatienceMs));
        QTRY_VERIFY_WITH_TIMEOUT(!progressed.isEmpty(), kPatienceMs);
        QCOMPARE(progressed.last().at(0).toDouble(), 0.5);
        held.goOn.release();
        QTRY_COMPARE_WITH_TIMEOUT(results, QList<int>{7}, kPatienceMs);
        QCOMPARE(deliveredOn, QThread::currentThread());
        QVERIFY(!job.isRunning());
    }

    // Cancel reaches the work, whose result (however it ended) still comes; cancelAndWait
    // returns once the work has, and a start after it drops the earlier run's result.
    void aCancelledRunEndsAndTheNextOneTakesItsPlace()
    {
        HeldWork first;
        HeldWork second;
        ZLVBackgroundJob job;
        QList<int> results;
        const auto collect = [&](int result) { results << result; };
        job.start(first.work(1), collect);
        QVERIFY(first.started.tryAcquire(1, kPatienceMs));
        job.cancelAndWait();
        QVERIFY(first.sawCancel);
        QVERIFY(!job.isRunning());
        // The first run's result is on its way; the second run starts before it arrives.
        job.start(second.work(2), collect);
        QVERIFY(second.started.tryAcquire(1, kPatienceMs));
        QCoreApplication::processEvents();
        QVERIFY(results.isEmpty());
        QVERIFY(job.isRunning());
        job.cancel();
        QTRY_COMPARE_WITH_TIMEOUT(results, QList<int>{-2}, kPatienceMs);
        QVERIFY(second.sawCancel);
    }

    // A job destroyed with its window while the work runs stops and waits for the work; nothing
    // is handed over afterwards.
    void destroyingTheJobWaitsForTheWorkAndHandsNothingOver()
    {
        HeldWork held;
        bool handedOver = false;
        auto job = std::make_unique<ZLVBackgroundJob>();
        job->start(held.work(3), [&](int) { handedOver = true; });
        QVERIFY(held.started.tryAcquire(1, kPatienceMs));
        job.reset();
        QVERIFY(held.sawCancel);
        QCoreApplication::processEvents();
        QVERIFY(!handedOver);
    }
};

QTEST_MAIN(ZLVBackgroundJobTest)
#include "ZLVBackgroundJobTest.moc"
