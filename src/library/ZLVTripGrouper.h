#pragma once

#include "ZLVTrip.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Groups a card's recordings into trips. The camera cuts a drive into files of a few minutes,
// each starting right after the previous one ends; a pause longer than the gap starts a new trip.
class ZLVTripGrouper {
public:
    static constexpr double kDefaultGapSeconds = 10.0;

    // The length of one recording in seconds, nothing when it cannot be read.
    using LengthReader = std::function<std::optional<double>(const ZLVMedia&)>;

    // The length from the recording's movie header (its header boxes alone are read).
    static std::optional<double> lengthOfFile(const ZLVMedia& media);

    // The moments of the recordings in time order (the given order within a second). Recordings
    // that cannot be placed in time are left out (isPlacedInTime). A moment is the front and rear
    // recording of one name in one folder: the same name in another folder is a moment of its own.
    // A moment's length is its front recording's, else its rear's; the rear file is read only
    // when the front one is missing or unreadable.
    static std::vector<ZLVTripMoment> momentsOf(const std::vector<ZLVMediaPtr>& medias,
                                                const LengthReader& lengthOf = lengthOfFile);

    // A moment joins the current trip when it starts at most `gapSeconds` after the latest end so
    // far (so a recording that starts inside another one belongs to its trip); otherwise, or when
    // the previous moment's length could not be read, it starts a new trip.
    static std::vector<ZLVTrip> group(const std::vector<ZLVTripMoment>& moments,
                                      double gapSeconds = kDefaultGapSeconds);

    static std::vector<ZLVTrip> tripsOf(const std::vector<ZLVMediaPtr>& medias,
                                        const LengthReader& lengthOf = lengthOfFile,
                                        double gapSeconds = kDefaultGapSeconds);

    // Whether the recording's name carries a date and time that exist (no date, 30 February or
    // 24:60 do not): only such a recording has a place in a trip.
    static bool isPlacedInTime(const ZLVMedia& media);
    // Seconds since 1970 of the date and time in the recording's name.
    static int64_t startOf(const ZLVMedia& media);
    // "YYYY-MM-DD hh:mm:ss" of such seconds.
    static std::string clockText(int64_t seconds);
    // The seconds of such a text; nothing when it is not one or names no real date and time.
    static std::optional<int64_t> secondsOfClockText(const std::string& text);
};
