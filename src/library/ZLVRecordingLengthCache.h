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
// An entry is keyed by the file's absolute path, its size, its modification time, its change
// time (to the nanosecond) and the identity of the card's file system (its volume serial, see
// ZLVCardIdentity). The path alone is not enough: a reformatted card whose clock was reset gives
// the same names again, and its camera may cut files of the same size at the same minute and
// second, which is all the times of a FAT file system can tell apart; only the volume serial,
// written anew by every format, tells the two cards apart. Files whose file system has no known
// identity are keyed by the rest alone.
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
    // The identity of the file system holding a file, given its absolute path and st_dev.
    using Identify = std::function<std::string(const std::string& path, std::uint64_t device)>;
    static constexpr std::size_t kMaxIdentityBytes = 64;

    // "$XDG_CACHE_HOME/zelvo/recording-lengths", else "~/.cache/zelvo/recording-lengths"; empty when
    // neither is known (then nothing is remembered).
    static std::string defaultPath();

    // Loads the cache at `path` (none there, unreadable, damaged or of an older layout: empty).
    // `measure` reads a length the cache does not hold (by default from the recording's movie
    // header); `identify` names a file's file system (by default ZLVCardIdentity::ofThisMachine()).
    explicit ZLVRecordingLengthCache(std::string path, std::size_t maxEntries = kDefaultMaxEntries,
                                     Measure measure = {}, Identify identify = {});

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
        std::string volume;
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
    Identify m_identify;
    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_saves = 0; // saves of this file so far, stored in it
    bool m_learnt = false;
};
