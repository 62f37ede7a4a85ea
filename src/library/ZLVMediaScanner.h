#pragma once

#include "ZLVMedia.h"

#include <cstddef>
#include <string>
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

    // The recordings of the folder in list order (sortMedias). A folder that cannot be read
    // contributes nothing.
    static std::vector<ZLVMediaPtr> scan(const std::string& directoryPath);

    // Appends the recordings of the folder and all folders below it, in walk order. A folder
    // already entered during this walk (through a symbolic link or a bind mount) is not
    // entered again, so loops end and each folder is listed once.
    static void eachDir(const std::string& directoryPath, std::vector<ZLVMediaPtr>& array);

    // A new record for a file whose name fits the grammar, none otherwise.
    static ZLVMediaPtr createMediaByPath(const std::string& path);
    // True when the name (one byte per UTF-16 unit, see RecordingName::unitView) has room for
    // "yyyymmdd_hhmiss" at startPos; the values are not examined here.
    static bool _checkTimeByName(const std::string& name, std::size_t startPos);

    // Orders by compareDate; recordings that compare equal (the same name in two folders)
    // are ordered by path so that every run gives the same list.
    static void sortMedias(std::vector<ZLVMediaPtr>& medias);
};
