#pragma once

#include "LibraryIndex.h"
#include "LibraryWriterLock.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The library on the computer that outlives every card: recordings copied into one folder, laid
// out by date (YYYY/MM/DD/NAME.mp4; a different recording of the same name goes into a folder
// named after the start of its SHA-256 below that), and their SQLite index beside them
// (index.sqlite). The files are the truth: the index is rebuilt from them when it is missing or
// damaged, and each kept mark is also a file beside its recording (".NAME.mp4.kept"), as is its
// origin (".NAME.mp4.origin": the card it came from and when it was imported), so a rebuilt index
// keeps them.
class Library {
public:
    enum class Access { Read, Write };

    // Why the library cannot be used, in one line; `busy` when another writer holds it.
    class Unusable : public std::runtime_error {
    public:
        Unusable(const std::string& reason, bool busy = false) : std::runtime_error(reason), m_busy(busy) {}
        bool busy() const { return m_busy; }

    private:
        bool m_busy;
    };

    // $XDG_DATA_HOME/zelvo/library, else ~/.local/share/zelvo/library.
    static std::string defaultFolder();
    static constexpr const char* kIndexName = "index.sqlite";

    // Opens the library in `folder`, making the folder and the index when there are none. A writer
    // waits for another one up to `waitMilliseconds`, then gives up as busy; it finishes what a
    // killed writer left half done. Throws Unusable.
    Library(const std::string& folder, Access access,
            int waitMilliseconds = LibraryWriterLock::kDefaultWaitMilliseconds);
    ~Library();

    const std::string& folder() const { return m_folder; }
    LibraryIndex& index() { return *m_index; }
    std::string absolutePath(const std::string& relativePath) const { return m_folder + "/" + relativePath; }
    // The path inside the library of a file given by any path; nothing when it lies outside.
    std::optional<std::string> relativePathOf(const std::string& path) const;

    // Whether the index was rebuilt from the files when the library was opened.
    bool wasRebuilt() const { return m_rebuilt; }

    // Marks a recording kept (its mark written beside it, then in the index); false when the
    // library holds no such recording.
    bool keep(const std::string& relativePath);
    // Removes the recordings that are not kept and began more than `days` days before `now`
    // (files first, then rows); returns the removed ones.
    std::vector<LibraryRecording> prune(int days, std::int64_t now);

    struct Damage {
        std::vector<LibraryRecording> missing;
        std::vector<LibraryRecording> damaged;
        bool any() const { return !missing.empty() || !damaged.empty(); }
    };
    // Hashes every recording again.
    Damage verify();

    static std::string keptMarkPath(const std::string& recordingPath);
    // Where the staged copy of a recording waits for its check, beside its final place.
    static std::string stagedPath(const std::string& recordingPath);

private:
    void openIndex();
    void rebuildIndex();
    void settleUnfinishedImports();
    void removeStagedLeftovers(const std::string& folder, int depth);

    std::string m_folder;
    Access m_access;
    std::unique_ptr<LibraryWriterLock> m_lock;
    std::unique_ptr<LibraryIndex> m_index;
    bool m_rebuilt = false;
};
