#pragma once

#include "ZLVMedia.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The synchronous folder walk behind the recording list, also used directly by the command-line
// tool. Every folder below the given one is walked depth first, hidden entries included; files
// with the extension "mp4" (any letter case) whose names fit the recording grammar are kept.
class ZLVMediaScanner {
public:
    // Bounds the memory and the table of a card holding more recordings: after an addition
    // that reaches it, the folder being listed ends; each enclosing folder goes on and ends
    // after its own next addition.
    static constexpr std::size_t kMediaCap = 15000;

    // What a walk left out of its list, and why. The walk goes on past each of these; the
    // tool and the window tell the user, so that a partial list is never taken for the card.
    struct Omissions {
        // Recordings of the folder that the list did not take because it was full.
        std::size_t recordingsOverCap = 0;
        // Folders that could not be listed (no permission, say), with the first one and the
        // system's error number for it.
        std::size_t unreadableFolders = 0;
        std::string firstUnreadableFolder;
        int firstUnreadableError = 0;
        // Folders and recordings whose path is too long for the system to open by name.
        std::size_t overlongPaths = 0;

        bool any() const { return recordingsOverCap > 0 || unreadableFolders > 0 || overlongPaths > 0; }
    };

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

    // Appends the recordings of the folder and all folders below it, in walk order. A folder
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
