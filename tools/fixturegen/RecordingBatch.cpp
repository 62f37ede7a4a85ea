/*
 * Runs the jobs on a small pool of threads that draw job indexes from one shared atomic counter.
 * Failures are gathered under a mutex, in the order they happen and not in job order.
 */
#include "RecordingBatch.h"

#include "RecordingWriter.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace {

std::string writeOne(const RecordingJob& job)
{
    // An exception that left a thread's function would end the whole program, so it becomes an
    // error text here.
    try {
        return RecordingWriter::write(job.options, job.path);
    } catch (const std::exception& error) {
        return error.what();
    }
}

} // namespace

std::vector<std::string> RecordingBatch::writeAll(const std::vector<RecordingJob>& jobs, int workers)
{
    std::atomic<std::size_t> next{0};
    std::mutex errorsLock;
    std::vector<std::string> errors;
    const auto work = [&] {
        for (std::size_t index = next++; index < jobs.size(); index = next++) {
            const std::string error = writeOne(jobs[index]);
            if (error.empty())
                continue;
            const std::lock_guard<std::mutex> guard(errorsLock);
            errors.push_back(jobs[index].path + ": " + error);
        }
    };
    std::vector<std::thread> threads;
    // At least one thread and no more than there are jobs: 8 workers for 3 jobs start 3 threads.
    const int threadCount = std::clamp(workers, 1, static_cast<int>(std::max<std::size_t>(jobs.size(), 1)));
    for (int thread = 0; thread < threadCount; ++thread)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    return errors;
}
