#pragma once

#include "ZLVTripGrouper.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

// Recordings' lengths remembered between runs, so that grouping a card into trips a second time
// costs one stat per recording instead of opening each file and reading its movie header.
//
// An entry is keyed by the file's absolute path, its size, its modification time and its change
// time (to the nanosecond). The path alone is not enough: a reformatted card whose clock was reset
// gives the same names again, and its camera may cut files of the same size at the same minute.
// The change time narrows it further: the cards' file systems report the file's creation time,
// kept to the hundredth of a second, there; elsewhere it moves with every change to the file.
//
// The file is read as hostile: anything cut short, oversized or out of range leaves the cache
// empty. It is replaced atomically, and only when a run learnt a length it did not hold. Entries
// carry the number of the save that last used them; past `maxEntries` the least recently used go.
// One user at a time: not for concurrent use.
class ZLVRecordingLengthCache {
public:
    static constexpr std::size_t kDefaultMaxEntries = 100000; // several full cards
    static constexpr std::size_t kMaxPathBytes = 4096;
    // Far above what kDefaultMaxEntries of the longest paths take; a larger file is not ours.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    using Measure = std::function<std::optional<double>(const std::string& path)>;

    // "$XDG_CACHE_HOME/zelvo/recording-lengths", else "~/.cache/zelvo/recording-lengths"; empty when
    // neither is known (then nothing is remembered).
    static std::string defaultPath();

    // Loads the cache at `path` (none there, unreadable or damaged: empty). `measure` reads a
    // length the cache does not hold (by default from the recording's movie header).
    explicit ZLVRecordingLengthCache(std::string path, std::size_t maxEntries = kDefaultMaxEntries,
                                     Measure measure = {});

    // The length of the recording at `path`: the remembered one while the file is unchanged, else
    // measured (and remembered when known). Nothing when the file is gone or cannot be measured.
    std::optional<double> lengthOf(const std::string& path);
    // For ZLVTripGrouper; the reader refers to this cache, which must outlive it.
    ZLVTripGrouper::LengthReader reader();

    // Writes the cache when a length was learnt since loading or the last save; an empty text on
    // success or when there was nothing to write, else the reason.
    std::string save();

    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::uint64_t lastUsed = 0; // the save that last used it
        std::uint64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        double length = 0;
        bool usedNow = false;
    };

    void load();
    bool parse(const std::string& bytes);
    std::string serialized() const;
    void dropLeastRecentlyUsed();

    std::string m_path;
    std::size_t m_maxEntries;
    Measure m_measure;
    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_saves = 0; // saves of this file so far, stored in it
    bool m_learnt = false;
};
