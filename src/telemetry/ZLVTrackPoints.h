#pragma once

#include "ZLVGpsData.h"
#include "ZLVTelemetryCursor.h"

#include <optional>
#include <vector>

class ZLVBlackBoxData;

// One point of a recording's exported track: where the car was, and when, if the track has times.
struct ZLVTrackPoint {
    ZLVGeoPosition position;
    std::optional<_SYSTEMTIME> time;
    double speedKnots = 0;
};

// The recording's route as GPS tools expect it: one point per moment, each position with the time
// it was taken, and only values that can exist.
//
// The fix list holds a copy of the cumulative fix after every sentence, so a moment's position
// and time arrive in different copies (and in either order within the record), and a copy made
// between them pairs a new position with the previous moment's time. A camera's record holds the
// sentences of one moment, so its last fix is the moment's whole state: a point is that fix,
// written when its time is new and is the time of day its position was taken at (records of one
// sentence each, as GPS tools write them, hold a moment's RMC and GGA in two records). A track in which no position has a real time (a receiver that sends no date)
// gives one untimed point per record instead; otherwise a point without a real time is left out,
// as a tool would read it as a jump.
class ZLVTrackPoints {
public:
    static std::vector<ZLVTrackPoint> pointsOf(const ZLVBlackBoxData& data);
    // The same for the records from `firstRecord` up to, not including, `endRecord` (a part of the
    // recording); records past the last one count as none.
    static std::vector<ZLVTrackPoint> pointsOfRecords(const ZLVBlackBoxData& data, std::size_t firstRecord,
                                                      std::size_t endRecord);

    // A date and time that exist (no 31 February, no hour 24, no leap second: a track's times must
    // be valid xsd:dateTime values).
    static bool isRealTime(const _SYSTEMTIME& time);
    // Latitude -90 to 90 and longitude -180 to 180, and neither of them 0: a receiver without a
    // fix writes zeros (0000.0000), and the cleared fix holds them too.
    static bool isPosition(const ZLVGeoPosition& position);
};
