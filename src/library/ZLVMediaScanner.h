#pragma once

#include "ZLVMedia.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The synchronous folder walk behind the recording list, also used directly by the command-line
// tool. Every folder below the given one is walked depth first, hidden entries included; files
// with the extension "mp4" (any letter case) whose names fit the recording grammar are kept.
class ZLVMediaScanner {
public:
    // Bounds the memory and the table of a card holding more recordings. The list keeps the
    // first recordings in time, as the camera writes them: the first kMediaCap in list order and
    // the rest of the second the last of them began in, so that no moment loses a side to the
    // cap; the later ones are left out. The walk order (which differs from one file system to
    // another) plays no part in which.
    static constexpr std::size_t kMediaCap = 15000;

    // What a walk left out of its list, and why. The walk goes on past each of these; the
    // tool and the window tell the user, so that a partial list is never taken for the card.
    struct Omissions {
        // Recordings that the list did not take because it was full: all of them began after
        // every recording listed, from the first to the last time below (yyyymmddhhmiss as one
        // number, 0 for a name without a date).
        std::size_t recordingsOverCap = 0;
        std::uint64_t firstTimeOverCap = 0;
        std::uint64_t lastTimeOverCap = 0;
        // Folders that could not be listed (no permission, say), with the first one and the
        // system's error number for it.
        std::size_t unreadableFolders = 0;
        std::string firstUnreadableFolder;
        int firstUnreadableError = 0;
        // Folders and recordings whose path is too long for the system to open by name.
        std::size_t overlongPaths = 0;

        bool any() const { return recordingsOverCap > 0 || unreadableFolders > 0 || overlongPaths > 0; }
        // Counts recordings left out over the cap, which began from `firstTime` to `lastTime`.
        void noteOverCap(std::size_t count, std::uint64_t firstTime, std::uint64_t lastTime);
    };

    // The time part of ZLVMedia::listOrderKey (yyyymmddhhmiss as one number).
    static std::uint64_t timeOfKey(std::uint64_t listOrderKey);

    // How many of the first `count` recordings of a list in list order the cap keeps, given the
    // list order key of the recording at each index: all when they are not more than the cap, else
    // the first kMediaCap and every following one that began in the same second as the last of them.
    template <typename KeyAt>
    static std::size_t keptByCap(std::size_t count, const KeyAt& keyAt)
    {
        if (count <= kMediaCap)
            return count;
        const std::uint64_t lastKept = timeOfKey(keyAt(kMediaCap - 1));
        std::size_t kept = kMediaCap;
        while (kept < count && timeOfKey(keyAt(kept)) == lastKept)
            ++kept;
        return kept;
    }

    struct Result {
        std::vector<ZLVMediaPtr> medias;
        Omissions omissions;
        // Every folder the walk read, the given one first: where the list can change.
        std::vector<std::string> folders;
    };

    // The longest path, in bytes, that the system opens by name.
    static std::size_t longestOpenablePath();

    // The recordings of the folder in list order (sortMedias), and what was left out.
    static Result scanFolder(const std::string& directoryPath);
    // The recordings alone. A folder that cannot be read contributes nothing.
    static std::vector<ZLVMediaPtr> scan(const std::string& directoryPath);

    // Appends the recordings of the folder and all folders below it, within the cap. A folder
    // already entered during this walk (through a symbolic link or a bind mount) is not
    // entered again, so loops end and each folder is listed once.
    static void eachDir(const std::string& directoryPath, std::vector<ZLVMediaPtr>& array);
    // With `folders`, every folder read is appended to it as well.
    static void eachDir(const std::string& directoryPath, std::vector<ZLVMediaPtr>& array, Omissions& omissions,
                        std::vector<std::string>* folders = nullptr);

    // A new record for a file whose name fits the grammar, none otherwise.
    static ZLVMediaPtr createMediaByPath(const std::string& path);
    // True when the name (one byte per UTF-16 unit, see RecordingName::unitView) has room for
    // "yyyymmdd_hhmiss" at startPos; the values are not examined here.
    static bool _checkTimeByName(std::string_view name, std::size_t startPos);

    // Orders by compareDate; recordings that compare equal (the same name in two folders)
    // are ordered by path so that every run gives the same list.
    static void sortMedias(std::vector<ZLVMediaPtr>& medias);
};
