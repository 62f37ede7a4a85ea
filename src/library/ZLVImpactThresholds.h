#pragma once

#include <array>
#include <string>

struct _FILEDATA;

// The camera's own impact thresholds, in g per axis (X, Y, Z): one set while driving (always
// and event recordings), one while parked (parking recordings).
struct ZLVImpactThresholds {
    std::array<double, 3> driving{};
    std::array<double, 3> parking{};

    // The record stores each threshold as g times 100. A stored value below the smallest
    // threshold the settings accept (a damaged file) is taken as that smallest one, so that a
    // threshold of 0 cannot mark every sample of every recording.
    static ZLVImpactThresholds ofRecord(const _FILEDATA& record);
    // The thresholds of the card in `cardFolder`: its config.bin when that is a readable file of
    // exactly one record, else the default record's.
    static ZLVImpactThresholds ofCard(const std::string& cardFolder);

    const std::array<double, 3>& forKind(int mediaDivision) const;
};
