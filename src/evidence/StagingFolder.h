#pragma once

#include "evidence/ZLVExportedFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Why a file operation failed: a text for the user and the errno behind it (0 when none).
struct FileFailure {
    std::string message;
    int errorNumber = 0;

    bool failed() const { return !message.empty(); }
    // Out of room: no space, over quota, or past the largest file allowed.
    bool isDiskFull() const;
};

// A private hidden folder inside the parent that an export writes into, so that nobody sees a
// half-written export: it becomes the export's folder only by one rename, and is removed with
// everything in it when that never happens (a cancel, an error, a full disk). The export holds a
// lock on it while it lives; what an export ended by a crash or a power cut left in the parent
// is removed by the next export into that parent (see platform/WriterLeftovers.h).
class StagingFolder {
public:
    explicit StagingFolder(const std::string& parentFolder);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // Set when the folder could not be made.
    const FileFailure& creationFailure() const { return m_creationFailure; }
    std::string pathOf(const std::string& name) const;

    // Writes a new file of `bytes`, synced to the disk, and describes it in `written`.
    FileFailure writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes, ZLVExportedFile& written);
    // Syncs a file that another writer made inside the folder and describes it in `written`, hashing
    // what is really on the disk. `cancelled` is polled between reads.
    FileFailure sealFile(const std::string& name, ZLVExportedFile& written, const std::function<bool()>& cancelled);
    // Renames the folder to `folderName` in the parent, or to "folderName (2)", "(3)"... when that
    // exists: an existing folder is never replaced. The folder is the caller's afterwards.
    FileFailure placeAs(const std::string& folderName, std::string& placedPath);

    // Moves the file `name`, synced to the disk, out of the folder to `targetPath` (in the same
    // parent), replacing a regular file there; anything else there is refused. The folder itself
    // is removed as ever; the file is the caller's afterwards.
    FileFailure placeFileAs(const std::string& name, const std::string& targetPath);

private:
    void removeAll();

    std::string m_parent;
    std::string m_path;
    FileFailure m_creationFailure;
    bool m_placed = false;
    // Open on the folder and locked for the export's whole life.
    int m_lock = -1;
};
