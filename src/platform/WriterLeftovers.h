#pragma once

#include <cstddef>
#include <string>

// What a killed writer leaves behind, found by the same rules for every writer: a writer keeps its
// work under a hidden name (its prefix and six random letters or digits, the alphabet of mkstemp
// and mkdtemp), and holds an exclusive lock on it for its whole life. A leftover is an entry of
// that name and of the writer's kind, owned by this user, that can be locked at once.

enum class WorkEntryKind { File, Folder };

constexpr std::size_t kWorkNameSuffixLength = 6;

std::string randomWorkNameSuffix();
bool isWorkName(const std::string& entry, const std::string& prefix);

// Locks the work file or folder just made, for as long as `fd` stays open. False when a cleaner
// took the entry away between its creation and the lock: the writer then needs another name.
// Where the file system has no locks, its cleaner cannot lock either and keeps away.
bool holdWorkEntry(int fd);

// Removes the entries of `folder` that a killed writer of `kind` with this `prefix` left; a
// folder goes with everything in it.
void removeAbandonedWork(const std::string& folder, const std::string& prefix, WorkEntryKind kind);
