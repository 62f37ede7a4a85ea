#pragma once

#include <chrono>
#include <string>

// An exclusive advisory lock (flock) on the file a path names, held from before it is read until
// after its replacement is in place, so that two writers that each read, change and write the
// file (two scripts, or a script and the viewer's Save) take turns and neither change is lost.
//
// The lock is taken on the file itself, not on a lock file beside it: the card's folder stays as
// the camera knows it, with no stray file in it. As the atomic writer replaces the file by rename,
// a writer that was waiting may get the lock on a file that is no longer the one by that name;
// it then lets go and locks the new one, so it always reads what the writer before it wrote.
// Links are followed: writers that name one file through different links meet on it.
//
// Nothing is locked where there is nothing to lose: no file by that name yet, or a name that is
// not a regular file (the reader and the writer refuse it with their own reasons).
class ZLVFileUpdateLock {
public:
    static constexpr std::chrono::milliseconds kDefaultPatience{10000};

    // Waits for the lock at most `patience`, in short steps (never for good: a writer that hangs
    // must not stop every other one).
    explicit ZLVFileUpdateLock(const std::string& path, std::chrono::milliseconds patience = kDefaultPatience);
    ~ZLVFileUpdateLock();
    ZLVFileUpdateLock(const ZLVFileUpdateLock&) = delete;
    ZLVFileUpdateLock& operator=(const ZLVFileUpdateLock&) = delete;

    // Empty when the lock is held or nothing needed locking; else why it could not be had.
    const std::string& error() const { return m_error; }
    bool held() const { return m_fd >= 0; }

private:
    bool lockBefore(int fd, std::chrono::steady_clock::time_point deadline);

    int m_fd = -1;
    std::string m_error;
};
