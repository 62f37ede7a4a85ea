/*
 * Gathers paths in a batch outside the lock and takes the mutex just to pass it on, so finish()
 * must follow the last push() or the taking thread waits forever.
 */
#include "RecordingPathQueue.h"

#include <utility>

namespace {

constexpr std::size_t kBatchPaths = 256;

} // namespace

void RecordingPathQueue::push(std::string_view path)
{
    m_filling.bytes += path;
    m_filling.ends.push_back(m_filling.bytes.size());
    if (m_filling.ends.size() == kBatchPaths)
        handOver(false);
}

void RecordingPathQueue::finish()
{
    handOver(true);
}

bool RecordingPathQueue::next(Batch& batch)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_finished; });
    // Batches queued before finish() are still taken first.
    if (m_ready.empty())
        return false;
    batch = std::move(m_ready.front());
    m_ready.pop_front();
    return true;
}

void RecordingPathQueue::handOver(bool finished)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_filling.ends.empty())
            m_ready.push_back(std::move(m_filling));
        m_finished = finished;
    }
    m_changed.notify_one();
    // A moved-from batch has unspecified content, and the next batch's offsets must start from 0.
    m_filling = Batch();
}
