/*
 * Names, locks and cleans up the temporary work of writers. A writer makes an entry with a random
 * suffix and calls holdWorkEntry, keeping the descriptor open while it works. The cleaner scans a
 * folder for such names and removes an entry only after getting its lock without waiting. The lock
 * is thus what tells running work from leftovers.
 */
#include "WriterLeftovers.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <iterator>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSuffixAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kMostOpenFoldersWhileRemoving = 16;

bool isSuffixCharacter(char c)
{
    // The end is moved back by one to leave out the terminating null of the array.
    return std::find(std::begin(kSuffixAlphabet), std::end(kSuffixAlphabet) - 1, c) != std::end(kSuffixAlphabet) - 1;
}

bool sameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isOfKind(const struct stat& status, WorkEntryKind kind)
{
    return kind == WorkEntryKind::Folder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode);
}

int removeOne(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}

void removeEntry(const std::string& path, WorkEntryKind kind)
{
    // FTW_DEPTH visits contents before their folder, since only an empty folder can be removed.
    // FTW_PHYS removes links themselves rather than following them, and FTW_MOUNT stays on one
    // file system.
    if (kind == WorkEntryKind::Folder)
        ::nftw(path.c_str(), removeOne, kMostOpenFoldersWhileRemoving, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    else
        ::unlink(path.c_str());
}

// Removes the entry only when it is still the same one of ours and no writer holds it; the lock
// is kept until it is gone, so no writer can take it up meanwhile.
void removeIfAbandoned(const std::string& path, WorkEntryKind kind)
{
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !isOfKind(named, kind) || named.st_uid != ::geteuid())
        return;
    // O_NONBLOCK keeps the open from hanging should a FIFO have taken the name since lstat.
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (kind == WorkEntryKind::Folder ? O_DIRECTORY : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return;
    struct stat opened {};
    const bool abandoned = ::fstat(fd, &opened) == 0 && sameEntry(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // The name is looked up again under the lock, as the entry may have been renamed or replaced
    // before the lock was gained.
    if (abandoned && ::lstat(path.c_str(), &named) == 0 && sameEntry(opened, named))
        removeEntry(path, kind);
    ::close(fd);
}

} // namespace

std::string randomWorkNameSuffix()
{
    static thread_local std::mt19937 generator(std::random_device{}());
    // The array has 62 characters and a null, so the last valid index is 63 - 2 = 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kSuffixAlphabet - 2);
    std::string suffix(kWorkNameSuffixLength, ' ');
    for (char& c : suffix)
        c = kSuffixAlphabet[pick(generator)];
    return suffix;
}

bool isWorkName(const std::string& entry, const std::string& prefix)
{
    // The length is compared first, which keeps the iterator past the prefix within the entry.
    return entry.size() == prefix.size() + kWorkNameSuffixLength && entry.compare(0, prefix.size(), prefix) == 0
        && std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(), isSuffixCharacter);
}

bool holdWorkEntry(int fd)
{
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return true;
    }
    struct stat status {};
    // If a cleaner held the lock first, flock returns after the removal, and the link count of 0
    // reveals it.
    return ::fstat(fd, &status) == 0 && status.st_nlink > 0;
}

void removeAbandonedWork(const std::string& folder, const std::string& prefix, WorkEntryKind kind)
{
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        if (isWorkName(entry->d_name, prefix))
            removeIfAbandoned(folder + "/" + entry->d_name, kind);
    }
    ::closedir(listing);
}
