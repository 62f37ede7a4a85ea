/*
 * Checks how a recording's path becomes a media record and how such records are put in order.
 * Tables of literal cases feed the tests: a path goes into a ZLVMedia, and the kind, camera, date
 * and path parts read from it are compared with the row. Ordering is tested first on pairs through
 * compareDate, then on a whole list through ZLVMediaScanner::sortMedias. The separate camera rule,
 * mediaDirectionForPath, is checked against the records and then by itself. The cases are bare
 * path strings, and the tests create no files for them.
 */
#include "library/ZLVMedia.h"
#include "library/ZLVMediaScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

constexpr int kAlways = ZLVMedia::kDivisionAlways;
constexpr int kParking = ZLVMedia::kDivisionParking;
constexpr int kEvent = ZLVMedia::kDivisionEvent;
constexpr int kFront = ZLVMedia::kDirectionFront;
constexpr int kRear = ZLVMedia::kDirectionRear;
constexpr int kUnknown = ZLVMedia::kDirectionUnknown;
// What yyyymmddhhmiss() gives when no date was read: fourteen zeros, while dateText() and
// timeText() are empty in the same rows.
constexpr const char* kNoStamp = "00000000000000";

// A file name, then what its record must report. The group is the name without its extension and
// the last two characters, so the front and rear files of one moment share it; it is expected even
// where the date is refused.
struct NameCase {
    const char* fileName;
    int division;
    int direction;
    const char* stamp;
    const char* date;
    const char* time;
    const char* group;
};

// Fields are cut by position, and the character between date and time is not checked. In
// "alwa_2024 3+7X 1-09a_R" the slices are "2024", " 3", "+7", then " 1", "-0", "9a", which read as
// month 3, day 7, 01:00:09. A slice with no leading digits reads as 0: "ab" as a month is out of
// range and loses the date, but an emoji in place of the seconds, two UTF-16 units, gives a valid
// 00.
const NameCase kNameCases[] = {
    {"alwa_20231231_235959_F.mp4", kAlways, kFront, "20231231235959", "2023-12-31", "23:59:59", "alwa_20231231_235959"},
    {"park_20240101_000000_R.MP4", kParking, kRear, "20240101000000", "2024-01-01", "00:00:00", "park_20240101_000000"},
    {"evnt_20240307_150409_R.mp4", kEvent, kRear, "20240307150409", "2024-03-07", "15:04:09", "evnt_20240307_150409"},
    // Bounds are inclusive and the day is not checked against the month.
    {"alwa_20240230_246060_R.mp4", kAlways, kRear, "20240230246060", "2024-02-30", "24:60:60", "alwa_20240230_246060"},
    {"alwa_19700101_000000_F.mp4", kAlways, kFront, "19700101000000", "1970-01-01", "00:00:00", "alwa_19700101_000000"},
    {"evnt_27001231_000000_R.mp4", kEvent, kRear, "27001231000000", "2700-12-31", "00:00:00", "evnt_27001231_000000"},
    // A value out of range: no date, and the camera stays unknown although the suffix is valid.
    {"evnt_19691231_120000_F.mp4", kEvent, kUnknown, kNoStamp, "", "", "evnt_19691231_120000"},
    {"park_27010101_000000_F.mp4", kParking, kUnknown, kNoStamp, "", "", "park_27010101_000000"},
    {"alwa_20240007_150409_R.mp4", kAlways, kUnknown, kNoStamp, "", "", "alwa_20240007_150409"},
    {"alwa_20241307_150409_R.mp4", kAlways, kUnknown, kNoStamp, "", "", "alwa_20241307_150409"},
    {"alwa_20240332_150409_R.mp4", kAlways, kUnknown, kNoStamp, "", "", "alwa_20240332_150409"},
    {"alwa_20240307_250409_F.mp4", kAlways, kUnknown, kNoStamp, "", "", "alwa_20240307_250409"},
    {"alwa_20240307_156109_F.mp4", kAlways, kUnknown, kNoStamp, "", "", "alwa_20240307_156109"},
    {"alwa_20240307_150461_F.mp4", kAlways, kUnknown, kNoStamp, "", "", "alwa_20240307_150461"},
    // Numbers are read leniently: blanks, a sign, digits up to the first non-digit.
    {"alwa_2024 3+7X 1-09a_R.mp4", kAlways, kRear, "20240307010009", "2024-03-07", "01:00:09", "alwa_2024 3+7X 1-09a"},
    {"alwa_2024-3+7_150409_F.mp4", kAlways, kUnknown, kNoStamp, "", "", "alwa_2024-3+7_150409"},
    {"alwa_2024ab07_150409_F.mp4", kAlways, kUnknown, kNoStamp, "", "", "alwa_2024ab07_150409"},
    // Prefixes and suffixes are compared exactly: an unknown prefix reads no date.
    {"xxxx_20240307_150409_F.mp4", kAlways, kFront, kNoStamp, "", "", "xxxx_20240307_150409"},
    {"ALWA_20240307_150409_F.mp4", kAlways, kFront, kNoStamp, "", "", "ALWA_20240307_150409"},
    {"alwa_20240307_150409_f.mp4", kAlways, kUnknown, "20240307150409", "2024-03-07", "15:04:09", "alwa_20240307_150409"},
    // Not 22 characters: no date, kind and camera keep their first values.
    {"alwa_20240307_15040_F.mp4", kAlways, kFront, kNoStamp, "", "", "alwa_20240307_15040"},
    {"evnt_20240307_1504090_R.mp4", kAlways, kFront, kNoStamp, "", "", "evnt_20240307_1504090"},
    {"._alwa_20240307_150409_F.mp4", kAlways, kFront, kNoStamp, "", "", "._alwa_20240307_150409"},
    // Lengths count UTF-16 units, not bytes: each of these names is 22 characters long.
    {"alwa_2024030\xC3\xA9_150409_F.mp4", kAlways, kUnknown, kNoStamp, "", "", "alwa_2024030\xC3\xA9_150409"},
    {"alwa_20240307_1504\xF0\x9F\x98\x80_F.mp4", kAlways, kFront, "20240307150400", "2024-03-07", "15:04:00",
        "alwa_20240307_1504\xF0\x9F\x98\x80"},
};

TEST(ZLVMediaTest, NameGivesKindCameraDateAndGroup)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.fileName);
        const std::string path = std::string("/card/DCIM/") + c.fileName;
        const ZLVMedia media(path);
        EXPECT_EQ(media.mediaDivision, c.division);
        EXPECT_EQ(media.mediaDirection, c.direction);
        EXPECT_EQ(media.yyyymmddhhmiss(), c.stamp);
        EXPECT_EQ(media.dateText(), c.date);
        EXPECT_EQ(media.timeText(), c.time);
        EXPECT_EQ(media.mediaGroupName(), c.group);
        EXPECT_EQ(media.fileName(), c.fileName);
        // The yes/no questions are compared with the row in both directions, so a row with an
        // unknown camera needs front and rear to be false together.
        EXPECT_EQ(media.isFrontMedia(), c.direction == kFront);
        EXPECT_EQ(media.isRearMedia(), c.direction == kRear);
        EXPECT_EQ(media.isAlwaysMedia(), c.division == kAlways);
        EXPECT_EQ(media.isMotionMedia(), c.division == kParking);
        EXPECT_EQ(media.isEventMedia(), c.division == kEvent);
        // The player's camera rule agrees with the record for every name that fits the grammar.
        if (media.year >= 1 && media.mediaDirection != kUnknown) {
            // The guard leaves out names where the two rules may differ. A name of the wrong
            // length keeps front as its first value whatever its suffix says, and "_f" is unknown
            // to the record but front to the player.
            EXPECT_EQ(mediaDirectionForPath(path), media.mediaDirection);
        }
    }
}

// The path as handed to the constructor, followed by the normalised path and the parts expected
// from it.
struct PathCase {
    const char* given;
    const char* path;
    const char* mediaName;
    const char* extension;
    const char* dir;
    const char* fileName;
};

// Doubled slashes, "." steps and a trailing slash go, but ".." stays as written. The extension
// starts after the last dot and keeps its case, so "clip.v2.MP4" splits into "clip.v2" and "MP4".
// A file directly under the root has "/" as its folder, and an empty path stays empty instead of
// becoming the working folder.
const PathCase kPathCases[] = {
    {"/card//DCIM/./alwa_20240307_150409_F.mp4", "/card/DCIM/alwa_20240307_150409_F.mp4", "alwa_20240307_150409_F",
        "mp4", "/card/DCIM", "alwa_20240307_150409_F.mp4"},
    {"/card/clip.v2.MP4", "/card/clip.v2.MP4", "clip.v2", "MP4", "/card", "clip.v2.MP4"},
    {"/alwa_20240307_150409_F", "/alwa_20240307_150409_F", "alwa_20240307_150409_F", "", "/", "alwa_20240307_150409_F"},
    {"/card/clip.mp4/", "/card/clip.mp4", "clip", "mp4", "/card", "clip.mp4"},
    {"/card/../clip.mp4", "/card/../clip.mp4", "clip", "mp4", "/card/..", "clip.mp4"},
    {"", "", "", "", "", ""},
};

TEST(ZLVMediaTest, PathIsNormalisedAndTakenApart)
{
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.given);
        const ZLVMedia media(c.given);
        EXPECT_EQ(media.path, c.path);
        EXPECT_EQ(media.mediaName, c.mediaName);
        EXPECT_EQ(media.extension, c.extension);
        EXPECT_EQ(media.dir, c.dir);
        EXPECT_EQ(media.fileName(), c.fileName);
    }
}

TEST(ZLVMediaTest, RelativePathIsTakenFromTheWorkingFolder)
{
    // Read at run time, since the expected path depends on where the test program was started.
    const std::string working = std::filesystem::current_path().string();
    const ZLVMedia media("DCIM/alwa_20240307_150409_R.mp4");
    EXPECT_EQ(media.path, working + "/DCIM/alwa_20240307_150409_R.mp4");
    EXPECT_EQ(media.dir, working + "/DCIM");
    EXPECT_TRUE(media.isRearMedia());
}

// Each pair: the first sorts before the second.
const std::pair<const char*, const char*> kOrderedPairs[] = {
    {"evnt_20240307_150409_F", "alwa_20240307_150409_F"},
    {"park_20240307_150409_R", "alwa_20240307_150409_F"},
    {"evnt_20240307_150409_R", "park_20240307_150409_F"},
    {"alwa_20240307_150409_F", "alwa_20240307_150409_R"},
    {"alwa_20240307_150408_R", "alwa_20240307_150409_F"},
    {"alwa_20240307_150408_R", "evnt_20240307_150409_F"},
    {"alwa_20231231_235959_F", "alwa_20240101_000000_F"},
    {"xxxx_20240307_150409_F", "alwa_19700101_000000_F"},
    // Unknown dates are equal times; a rear file sorts before one whose camera is unknown.
    {"xxxx_20240307_150409_R", "alwa_20241307_150409_F"},
    {"evnt_19691231_120000_F", "xxxx_20240307_150409_F"},
};

// Time decides first, then kind, with event before parking before always, then camera, with front
// before rear before unknown. So a rear event file precedes a front parking file of the same
// second, and a record without a date precedes one from 1970.
TEST(ZLVMediaTest, CompareDateOrdersByTimeThenLargerKindThenCamera)
{
    for (const auto& [first, second] : kOrderedPairs) {
        SCOPED_TRACE(std::string(first) + " < " + second);
        const ZLVMedia a(std::string("/card/") + first + ".mp4");
        const ZLVMedia b(std::string("/card/") + second + ".mp4");
        EXPECT_LT(a.compareDate(b), 0);
        // The swapped call must give the opposite sign and a record must equal itself; a sort
        // built on a comparison that broke this could give any order.
        EXPECT_GT(b.compareDate(a), 0);
        EXPECT_EQ(a.compareDate(a), 0);
    }
}

TEST(ZLVMediaTest, SortGivesListOrderWhateverTheWalkOrder)
{
    // The two front files in folders a and b agree in time, kind and camera, so the path has to
    // settle their order or it would vary with the shuffle. Camera still comes before path:
    // "/card/b/..._F" precedes "/card/alwa_..._R".
    const std::vector<std::string> expected = {
        "/card/xxxx_20240307_150409_F.mp4",
        "/card/alwa_20240307_150408_R.mp4",
        "/card/evnt_20240307_150409_F.mp4",
        "/card/evnt_20240307_150409_R.mp4",
        "/card/park_20240307_150409_F.mp4",
        "/card/a/alwa_20240307_150409_F.mp4",
        "/card/b/alwa_20240307_150409_F.mp4",
        "/card/alwa_20240307_150409_R.mp4",
        "/card/alwa_20240307_150410_F.mp4",
    };
    std::vector<ZLVMediaPtr> medias;
    for (const std::string& path : expected)
        medias.push_back(ZLVMedia::mediaWithPath(path));
    // The fixed seed makes the generator give the same numbers on each run, so a failing round can
    // be repeated.
    std::mt19937 shuffler(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(medias.begin(), medias.end(), shuffler);
        ZLVMediaScanner::sortMedias(medias);
        std::vector<std::string> sorted;
        for (const ZLVMediaPtr& media : medias)
            sorted.push_back(media->path);
        // Stops at the first wrong round, because the next shuffle starts from this round's
        // result.
        ASSERT_EQ(sorted, expected);
    }
}

TEST(ZLVMediaTest, PlayerMediaDirectionIgnoresLetterCase)
{
    // The suffix is looked for after the last extension is removed, without regard to case and
    // without needing a date in the name. "clip_F.mp4.part" leaves "clip_F.mp4", which does not
    // end in a camera letter, and "_F" in a folder name does not count.
    const std::pair<const char*, int> cases[] = {
        {"/card/park_20240101_000000_r.mp4", kRear},
        {"/card/alwa_20240101_000000_F.MP4", kFront},
        {"/card/clip_f", kFront},
        {"clip_R.mp4", kRear},
        {"/card_F/clip.mp4", kUnknown},
        {"/card/clip.mp4", kUnknown},
        {"/card/clip_F.mp4.part", kUnknown},
        {"", kUnknown},
    };
    for (const auto& [path, direction] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(mediaDirectionForPath(path), direction);
    }
}

} // namespace
