// Trips from tables of recording names and lengths: which moments make one trip, where trips
// end, and what each trip's start, end and duration are.
#include "library/ZLVMediaScanner.h"
#include "library/ZLVTripGrouper.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

namespace {

// One row of a made-up card. No such file exists on disk: the name supplies date, kind and side,
// and the length is handed to the grouper through a reader.
struct Recording {
    const char* name;            // file name on the card, with its folder below DCIM when it has one
    std::optional<double> length; // seconds; none: unreadable
};

// A group name is the file name without its side and extension, so the _F and _R files of one
// moment share it.
struct GroupingCase {
    const char* what;
    std::vector<Recording> recordings;
    // Each trip as the group names of its moments, in order.
    std::vector<std::vector<std::string>> trips;
};

// Keeps the order of the table, so a case can hand the grouper recordings out of order.
std::vector<ZLVMediaPtr> mediasOf(const std::vector<Recording>& recordings)
{
    std::vector<ZLVMediaPtr> medias;
    for (const Recording& recording : recordings)
        medias.push_back(ZLVMedia::mediaWithPath(std::string("/card/DCIM/") + recording.name));
    return medias;
}

// The reader looks lengths up by the path below /card/DCIM/, so it must cut off the same prefix
// that mediasOf puts in front. The folder stays part of the key, which keeps files of one name in
// two folders apart.
ZLVTripGrouper::LengthReader lengthsOf(const std::vector<Recording>& recordings)
{
    std::map<std::string, std::optional<double>> lengths;
    for (const Recording& recording : recordings)
        lengths[recording.name] = recording.length;
    // The map is captured by value because the reader is used after this function has returned. A
    // path that is not in the table makes at() throw instead of passing as an unreadable length.
    return [lengths](const ZLVMedia& media) { return lengths.at(media.path.substr(std::string("/card/DCIM/").size())); };
}

std::vector<std::vector<std::string>> groupNames(const std::vector<ZLVTrip>& trips)
{
    std::vector<std::vector<std::string>> names;
    for (const ZLVTrip& trip : trips) {
        // Added before the moments are read, so a trip without moments would show as an empty list
        // and fail the comparison.
        names.emplace_back();
        for (const ZLVTripMoment& moment : trip.moments)
            names.back().push_back(moment.groupName);
    }
    return names;
}

std::vector<ZLVTrip> tripsOf(const std::vector<Recording>& recordings)
{
    return ZLVTripGrouper::tripsOf(mediasOf(recordings), lengthsOf(recordings));
}

// Built once, on the first call, and handed out by reference.
const std::vector<GroupingCase>& groupingCases()
{
    // The gap is 10 s from the latest end so far. A file of 60 s from 15:00:00 ends at 15:01:00: a
    // start at 15:01:10 joins, one at 15:01:11 does not. An event from 15:00:20 to 15:00:30 must
    // not pull the end back, or the start at 15:01:00 would be 30 s late. An event from 15:00:50
    // to 15:01:20 moves the end on, so 15:01:25 still joins. After an unreadable length even a
    // start one second later opens a new trip.
    static const std::vector<GroupingCase> kCases{
        {"files that follow on form one trip",
         {{"alwa_20240307_150000_F.mp4", 60}, {"alwa_20240307_150100_F.mp4", 60}, {"alwa_20240307_150200_F.mp4", 60}},
         {{"alwa_20240307_150000", "alwa_20240307_150100", "alwa_20240307_150200"}}},
        {"a start exactly the gap after the end follows on",
         {{"alwa_20240307_150000_F.mp4", 60}, {"alwa_20240307_150110_F.mp4", 60}},
         {{"alwa_20240307_150000", "alwa_20240307_150110"}}},
        {"one second more than the gap starts a new trip",
         {{"alwa_20240307_150000_F.mp4", 60}, {"alwa_20240307_150111_F.mp4", 60}},
         {{"alwa_20240307_150000"}, {"alwa_20240307_150111"}}},
        {"the gap counts from the end, not the start",
         {{"alwa_20240307_150000_F.mp4", 180}, {"alwa_20240307_150305_F.mp4", 180}},
         {{"alwa_20240307_150000", "alwa_20240307_150305"}}},
        {"an event inside a recording belongs to its trip, and a short event does not end it",
         {{"alwa_20240307_150000_F.mp4", 60}, {"evnt_20240307_150020_F.mp4", 10}, {"alwa_20240307_150100_F.mp4", 60}},
         {{"alwa_20240307_150000", "evnt_20240307_150020", "alwa_20240307_150100"}}},
        {"an event running past its recording carries the trip on",
         {{"alwa_20240307_150000_F.mp4", 60}, {"evnt_20240307_150050_F.mp4", 30}, {"alwa_20240307_150125_F.mp4", 60}},
         {{"alwa_20240307_150000", "evnt_20240307_150050", "alwa_20240307_150125"}}},
        {"a parking recording in the gap belongs to the trip; one hours later is a trip of its own",
         {{"alwa_20240307_150000_F.mp4", 60}, {"park_20240307_150105_F.mp4", 10}, {"alwa_20240307_150120_F.mp4", 60},
          {"park_20240307_190000_R.mp4", 10}},
         {{"alwa_20240307_150000", "park_20240307_150105", "alwa_20240307_150120"}, {"park_20240307_190000"}}},
        {"an unreadable length ends its trip",
         {{"alwa_20240307_150000_F.mp4", 60}, {"alwa_20240307_150100_F.mp4", std::nullopt},
          {"alwa_20240307_150101_F.mp4", 60}},
         {{"alwa_20240307_150000", "alwa_20240307_150100"}, {"alwa_20240307_150101"}}},
        {"an unreadable front takes the rear's length",
         {{"alwa_20240307_150000_F.mp4", std::nullopt}, {"alwa_20240307_150000_R.mp4", 60},
          {"alwa_20240307_150100_F.mp4", 60}},
         {{"alwa_20240307_150000", "alwa_20240307_150100"}}},
        {"front and rear of a moment are one moment",
         {{"alwa_20240307_150000_F.mp4", 60}, {"alwa_20240307_150000_R.mp4", 60}},
         {{"alwa_20240307_150000"}}},
        {"recordings without a date are left out",
         {{"xxxx_20240307_150000_F.mp4", 60}, {"evnt_19691231_120000_F.mp4", 60}, {"alwa_20240307_150000_F.mp4", 60}},
         {{"alwa_20240307_150000"}}},
        {"recordings whose date does not exist are left out, not rolled over into the next day",
         {{"alwa_20240230_100000_F.mp4", 60}, {"alwa_20230229_100000_F.mp4", 60}, {"alwa_20240307_246000_F.mp4", 60},
          {"alwa_20240307_150960_F.mp4", 60}, {"alwa_20240301_100000_F.mp4", 60}},
         {{"alwa_20240301_100000"}}},
        {"across midnight and the end of February in a leap year",
         {{"alwa_20240229_235930_F.mp4", 30}, {"alwa_20240301_000005_F.mp4", 30}},
         {{"alwa_20240229_235930", "alwa_20240301_000005"}}},
        {"the same minute of another day is another trip",
         {{"alwa_20240307_150000_F.mp4", 60}, {"alwa_20240308_150100_F.mp4", 60}},
         {{"alwa_20240307_150000"}, {"alwa_20240308_150100"}}},
        {"the order given does not matter",
         {{"alwa_20240307_150200_F.mp4", 60}, {"alwa_20240307_150000_F.mp4", 60}, {"alwa_20240307_150100_F.mp4", 60}},
         {{"alwa_20240307_150000", "alwa_20240307_150100", "alwa_20240307_150200"}}},
        {"no recordings, no trips", {}, {}},
    };
    return kCases;
}

TEST(ZLVTripGrouper, GroupsMomentsIntoTrips)
{
    for (const GroupingCase& item : groupingCases())
        EXPECT_EQ(groupNames(tripsOf(item.recordings)), item.trips) << item.what;
}

TEST(ZLVTripGrouper, TripTimesComeFromNamesAndLengths)
{
    // The first file ends at 15:01:00 and the event already at 15:00:40. The third runs from
    // 15:01:00 to 15:01:59.5, so the trip lasts 119.5 s from 15:00:00, not the 129.5 s that adding
    // up the lengths would give. The file at 16:00:00 is far beyond the gap.
    const std::vector<ZLVTrip> trips = tripsOf({{"alwa_20240307_150000_F.mp4", 60},
                                                {"evnt_20240307_150030_F.mp4", 10}, // ends inside the first
                                                {"alwa_20240307_150100_F.mp4", 59.5},
                                                {"alwa_20240307_160000_F.mp4", std::nullopt}});
    // The checks below index both trips, so a wrong count has to end the test here.
    ASSERT_EQ(trips.size(), 2u);
    EXPECT_EQ(ZLVTripGrouper::clockText(trips[0].start), "2024-03-07 15:00:00");
    EXPECT_DOUBLE_EQ(trips[0].duration(), 119.5);
    EXPECT_FALSE(trips[0].endsAtUnknownLength);
    EXPECT_EQ(trips[1].moments.size(), 1u);
    // An unknown length adds nothing to the duration; the flag tells such a trip from one that
    // really lasted no time.
    EXPECT_DOUBLE_EQ(trips[1].duration(), 0.0);
    EXPECT_TRUE(trips[1].endsAtUnknownLength);
}

TEST(ZLVTripGrouper, MomentsKeepBothSidesAndReadTheRearOnlyWhenNeeded)
{
    std::vector<std::string> read;
    // Notes each file it is asked for, in order, and fails only for the parking front. The lengths
    // of 0 in the table below are not used, since this reader replaces lengthsOf.
    const auto recordReads = [&read](const ZLVMedia& media) -> std::optional<double> {
        read.push_back(media.fileName());
        return media.fileName() == "park_20240307_150000_F.mp4" ? std::nullopt : std::optional<double>(30);
    };
    // The later moment comes first, and its rear before its front, so the order and the sides in
    // the result must come from the names and not from the input.
    const std::vector<ZLVTripMoment> moments = ZLVTripGrouper::momentsOf(
        mediasOf({{"alwa_20240307_160000_R.mp4", 0}, {"alwa_20240307_160000_F.mp4", 0},
                  {"park_20240307_150000_F.mp4", 0}, {"park_20240307_150000_R.mp4", 0}}),
        recordReads);
    ASSERT_EQ(moments.size(), 2u);
    EXPECT_EQ(moments[0].groupName, "park_20240307_150000");
    EXPECT_EQ(moments[0].kind, ZLVMedia::kDivisionParking);
    EXPECT_EQ(moments[0].front->fileName(), "park_20240307_150000_F.mp4");
    EXPECT_EQ(moments[0].rear->fileName(), "park_20240307_150000_R.mp4");
    EXPECT_EQ(moments[0].mainMedia(), moments[0].front);
    EXPECT_EQ(moments[1].front->fileName(), "alwa_20240307_160000_F.mp4");
    // The parking front gives no length, so its rear is read next. The other front answers with 30
    // s, and its rear is not read at all.
    EXPECT_EQ(read, (std::vector<std::string>{"park_20240307_150000_F.mp4", "park_20240307_150000_R.mp4",
                                              "alwa_20240307_160000_F.mp4"}));
}

// The same names in Backup/ and Video/Always/ (the camera copies a recording it protects): each
// folder's front and rear make a moment of their own, with their own length; no file drops.
TEST(ZLVTripGrouper, AMomentTakesBothSidesFromOneFolder)
{
    // Six files make four moments: a pair in each folder at 15:00:00, and at 15:01:00 a rear alone
    // in one folder and a front alone in the other. Those last two must not be joined into a pair
    // across folders.
    const std::vector<Recording> recordings{
        {"Video/Always/alwa_20240307_150000_F.mp4", 60}, {"Video/Always/alwa_20240307_150000_R.mp4", 60},
        {"Backup/alwa_20240307_150000_F.mp4", 20},       {"Backup/alwa_20240307_150000_R.mp4", 20},
        {"Video/Always/alwa_20240307_150100_R.mp4", 60}, {"Backup/alwa_20240307_150100_F.mp4", 30},
    };
    std::vector<ZLVMediaPtr> medias = mediasOf(recordings);
    ZLVMediaScanner::sortMedias(medias);
    const std::vector<ZLVTripMoment> moments = ZLVTripGrouper::momentsOf(medias, lengthsOf(recordings));
    ASSERT_EQ(moments.size(), 4u);
    // A multiset, so that a file used by two moments is counted twice instead of being merged.
    std::multiset<std::string> files;
    for (const ZLVTripMoment& moment : moments) {
        SCOPED_TRACE(moment.groupName);
        // The main media stands for the moment's folder; it is there even for the moment that has
        // only a rear.
        const std::string& folder = moment.mainMedia()->dir;
        for (const ZLVMediaPtr& side : {moment.front, moment.rear}) {
            // A moment with one side has a null pointer for the other.
            if (side) {
                EXPECT_EQ(side->dir, folder);
                files.insert(side->path);
            }
        }
        // The length is the moment's own: its front's, else its rear's, never the other folder's.
        const bool backup = folder.find("/Backup") != std::string::npos;
        const bool first = moment.groupName == "alwa_20240307_150000";
        // Backup gives 20 s for the pair and 30 s for the lone front; the other folder gives 60 s
        // for both of its moments.
        EXPECT_EQ(moment.length, std::optional<double>(backup ? (first ? 20 : 30) : 60)) << folder;
    }
    EXPECT_EQ(files.size(), recordings.size()) << "every file is a side of one moment";
    // Six entries, six of them distinct: a file used twice cannot make up for one that was
    // dropped.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), recordings.size());
}

TEST(ZLVTripGrouper, ClockTextRoundTripsTheNameTime)
{
    // startOf carries an impossible date over instead of rejecting it: 30 February 2024 is one day
    // past the 29th and becomes 1 March, and second 60 of 15:09 becomes 15:10:00. Leaving such
    // recordings out is done when moments are grouped. The year 2100 is no leap year, although it
    // is divisible by four.
    const struct {
        const char* name;
        const char* text;
    } kCases[] = {
        {"alwa_19700101_000000_F.mp4", "1970-01-01 00:00:00"},
        {"alwa_20240229_235959_F.mp4", "2024-02-29 23:59:59"},
        {"alwa_21000301_120000_F.mp4", "2100-03-01 12:00:00"},
        {"alwa_20231231_240000_F.mp4", "2024-01-01 00:00:00"}, // hour 24 is midnight of the next day
        {"alwa_20240230_100000_F.mp4", "2024-03-01 10:00:00"}, // a day past the month's end
        {"alwa_20240307_150960_F.mp4", "2024-03-07 15:10:00"},
    };
    for (const auto& item : kCases) {
        const ZLVMediaPtr media = ZLVMedia::mediaWithPath(std::string("/card/") + item.name);
        EXPECT_EQ(ZLVTripGrouper::clockText(ZLVTripGrouper::startOf(*media)), item.text) << item.name;
    }
    // Before 1970 the time must round down to the earlier day: dividing -1 by the seconds of a day
    // in C++ gives day 0, not day -1.
    EXPECT_EQ(ZLVTripGrouper::clockText(-1), "1969-12-31 23:59:59");
}

} // namespace
