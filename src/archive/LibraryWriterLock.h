#pragma once

#include <string>

// One writer at a time per library: an exclusive lock on the lock file in the library's folder,
// held for the writer's whole life and let go by the system when its process ends, however it
// ends (a killed importer leaves no stale lock behind).
class LibraryWriterLock {
public:
    // How long a second writer waits for the first one before it gives up.
    static constexpr int kDefaultWaitMilliseconds = 2000;

    // Waits up to `waitMilliseconds` for the lock; isHeld() tells whether it came.
    explicit LibraryWriterLock(const std::string& folder, int waitMilliseconds = kDefaultWaitMilliseconds);
    ~LibraryWriterLock();
    LibraryWriterLock(const LibraryWriterLock&) = delete;
    LibraryWriterLock& operator=(const LibraryWriterLock&) = delete;

    bool isHeld() const { return m_held; }
    // Why the lock could not be taken: empty when it is held, or when another writer holds it.
    const std::string& problem() const { return m_problem; }

private:
    int m_descriptor = -1;
    bool m_held = false;
    std::string m_problem;
};
