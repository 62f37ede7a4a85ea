#pragma once

#include "ZLVMediaScanner.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The recordings of a folder in list order, as the command-line tool prints them: the same
// walk, acceptance test, order, cap and omissions as the recording list's, without the list's
// shared record and strings per recording. A process that lists a card once pays for every
// page of memory it touches, so each recording is one small fixed entry and its name one slice
// of a shared arena; folder paths are kept once per folder. The walk runs on a worker thread
// while the calling thread takes the names apart.
class RecordingListing {
public:
    struct Recording {
        std::uint64_t key;        // ZLVMedia::listOrderKey
        std::uint32_t folder;     // index of its folder's path
        std::uint32_t nameOffset; // its file name in the names arena
        std::uint32_t nameLength;
        std::uint16_t year; // the date and time fields of ZLVMedia, all 0 when the name has none
        std::uint8_t month;
        std::uint8_t day;
        std::uint8_t hour;
        std::uint8_t minute;
        std::uint8_t second;
        std::uint8_t mediaDivision;
        std::uint8_t mediaDirection;
    };

    static RecordingListing scanFolder(const std::string& directoryPath);

    // In list order.
    const std::vector<Recording>& recordings() const { return m_recordings; }
    const ZLVMediaScanner::Omissions& omissions() const { return m_omissions; }
    // Every folder path that recordings refer to (a folder may be listed more than once).
    const std::vector<std::string>& folders() const { return m_folders; }
    // The recording's full path is folderOf + "/" + nameOf.
    std::string_view folderOf(const Recording& recording) const { return m_folders[recording.folder]; }
    std::string_view nameOf(const Recording& recording) const
    {
        return {m_names.data() + recording.nameOffset, recording.nameLength};
    }
    std::string pathOf(const Recording& recording) const;

private:
    RecordingListing();
    void add(const std::string& path);
    void sort();
    // Applies the list's cap to the sorted recordings (ZLVMediaScanner::kMediaCap).
    void keepFirstInTime();
    // Compares full paths without building them.
    bool pathBefore(const Recording& a, const Recording& b) const;

    std::string m_names;
    std::vector<std::string> m_folders;
    std::vector<Recording> m_recordings;
    ZLVMediaScanner::Omissions m_omissions;
};
