#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One recording file of the camera, taken apart once from its path. The camera names each
// file after the moment the recording began, its kind and its camera, for example
// evnt_20240307_150409_R.mp4. The record never changes after construction and is shared
// between the list, its front/rear pairs and the table as std::shared_ptr<const ZLVMedia>.
class ZLVMedia {
public:
    static constexpr int kDivisionAlways = 0;
    static constexpr int kDivisionParking = 1;
    static constexpr int kDivisionEvent = 2;
    static constexpr int kDirectionFront = 0;
    static constexpr int kDirectionRear = 1;
    static constexpr int kDirectionUnknown = 2;
    // Characters of a recording's name without its extension, e.g. "alwa_yyyymmdd_hhmiss_F".
    static constexpr std::size_t kNameLength = 22;
    // Characters of the date and time inside the name, "yyyymmdd_hhmiss".
    static constexpr std::size_t kDateTimeLength = 15;
    // Where the date and time start in a name with a kind prefix.
    static constexpr std::size_t kDateTimeStart = 5;

    explicit ZLVMedia(const std::string& path);
    static std::shared_ptr<const ZLVMedia> mediaWithPath(const std::string& path);

    bool isFrontMedia() const { return mediaDirection == kDirectionFront; }
    bool isRearMedia() const { return mediaDirection == kDirectionRear; }
    bool isAlwaysMedia() const { return mediaDivision == kDivisionAlways; }
    bool isMotionMedia() const { return mediaDivision == kDivisionParking; }
    bool isEventMedia() const { return mediaDivision == kDivisionEvent; }

    // The last path component as found: mediaName and extension.
    std::string fileName() const;
    // mediaName without its camera suffix: the front and rear file of one moment share it.
    std::string mediaGroupName() const;
    // "%04d%02d%02d%02d%02d%02d" of the date and time; fourteen zeros when unknown.
    std::string yyyymmddhhmiss() const;
    // Negative when this recording sorts before `other`, positive after, 0 when equal:
    // earlier time first; at the same time event, parking, always; then front, rear, unknown.
    int compareDate(const ZLVMedia& other) const;
    // The order of compareDate as one number (equal numbers compare equal), for sorting many
    // recordings without taking their dates apart in every comparison.
    std::uint64_t listOrderKey() const;

    // Date "YYYY-MM-DD" and time "hh:mm:ss" as the table and the tool show them: empty when
    // the year is below 1, i.e. the name carried no valid date.
    std::string dateText() const;
    std::string timeText() const;
    // Whether the name's date and time exist on a calendar and a clock. The name's grammar takes
    // a day up to 31 in any month, hour 24 and minute and second 60 (30 February, 24:60 pass it);
    // such a recording cannot be placed in time.
    bool hasRealDate() const;
    static bool isRealDate(int year, int month, int day, int hour, int minute, int second);

    // The name rules on a name without extension, one byte per UTF-16 unit (see
    // RecordingName::unitView): whether it starts with a kind prefix ("alwa_", "park_",
    // "evnt_"), and its camera by the exact suffix "_F" or "_R".
    static bool hasKindPrefix(std::string_view nameUnits);
    static int cameraOfName(std::string_view nameUnits);

    const int year;
    const int month;
    const int day;
    const int hour;
    const int minute;
    const int second;
    const int mediaDivision;
    const int mediaDirection;
    const std::string path;      // normalised absolute path
    const std::string mediaName; // last component without its extension
    const std::string extension; // without the dot, letter case as found
    const std::string dir;       // path without its last component

private:
    struct Fields {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int mediaDivision = kDivisionAlways;
        int mediaDirection = kDirectionFront;
        std::string path;
        std::string mediaName;
        std::string extension;
        std::string dir;
    };

    explicit ZLVMedia(Fields fields);
    static Fields parsePath(const std::string& path);
    // Reads the six date and time fields of "yyyymmdd_hhmiss" at startPos of the name (one
    // byte per UTF-16 unit); false when the name is too short or a value is out of range.
    static bool _parseTimeByName(Fields& fields, std::string_view name, std::size_t startPos);
    static void _updateToUknown(Fields& fields);
};

using ZLVMediaPtr = std::shared_ptr<const ZLVMedia>;

// Camera of the file a player plays, from the path it was opened from: the file name without
// its extension ending in "_F" is front (0), in "_R" rear (1), letter case ignored; anything
// else, and an empty path, is unknown (2).
int mediaDirectionForPath(const std::string& path);
