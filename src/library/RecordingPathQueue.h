#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Recording paths handed from the thread that walks a card to the thread that takes them apart.
// They go over in batches, so the two threads meet a few dozen times per card rather than once
// per recording. One thread pushes and finishes, one thread takes.
class RecordingPathQueue {
public:
    struct Batch {
        std::string bytes;
        std::vector<std::size_t> ends; // where each path ends in bytes
    };

    // Adds a path.
    void push(std::string_view path);
    // Hands over what is left; once it is taken, next() says there is no more.
    void finish();
    // Waits for the next batch; false when finished and every batch was taken.
    bool next(Batch& batch);

private:
    void handOver(bool finished);

    Batch m_filling; // only the pushing thread touches it
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_ready;
    bool m_finished = false;
};
