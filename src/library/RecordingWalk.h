#pragma once

#include "ZLVMediaScanner.h"

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

// The walk of a folder and every folder below it, shared by the recording list and the
// command-line tool: depth first in the order the file system lists entries, hidden entries
// included, each folder entered once (a symbolic link or a bind mount can reach a folder again
// or loop back to it). It hands on every file with the extension "mp4" (any letter case) whose
// name fits the recording grammar, and notes what it could not look at. The list's cap is the
// sink's to apply: which recordings it keeps depends on their times, not on the walk's order.
class RecordingWalk {
public:
    // Takes each recording the walk finds, in walk order. The path is the folder's normalised
    // path joined with the file's name; it is valid only during the call.
    using Sink = std::function<void(std::string_view path)>;

    // Walks the folder into the sink and fills the omissions. An empty path walks nothing. With
    // `folders`, every folder the walk read is appended to it (the root first, then in walk
    // order): where a change to the list can happen.
    static void walkTree(const std::string& directoryPath, const Sink& sink, ZLVMediaScanner::Omissions& omissions,
                         std::vector<std::string>* folders = nullptr);

    // The acceptance test of a file's name (with its extension, which is not examined here).
    static bool acceptsFileName(std::string_view fileName);

private:
    RecordingWalk(const Sink& sink, ZLVMediaScanner::Omissions& omissions);

    void walk(const std::string& root);
    // Walks the folder whose path is m_path.
    void walkCurrentFolder();

    struct Listing;
    // False when the folder m_path cannot be read or was already entered during this walk.
    bool list(Listing& listing);
    void noteUnreadable(int error);

    const Sink& m_sink;
    ZLVMediaScanner::Omissions& m_omissions;
    std::vector<std::string>* m_folders = nullptr;
    // The path of the folder or file being looked at: one buffer for the whole walk, extended
    // by each entry's name and cut back after it.
    std::string m_path;
    std::set<std::pair<dev_t, ino_t>> m_entered;
};
