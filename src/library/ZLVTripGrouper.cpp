/*
 * Turns a list of recordings into trips. tripsOf chains the two steps: momentsOf pairs front and
 * rear files, sorts the moments by start and fetches their lengths, then group walks them once and
 * either extends the last trip or opens a new one. group relies on that ascending order, since it
 * compares a moment with the last trip alone. Start times are whole seconds since 1970, worked out
 * from file names by calendar arithmetic with no time zone; clockText and secondsOfClockText
 * convert such seconds to text and back.
 */
#include "ZLVTripGrouper.h"

#include "telemetry/Mp4MovieLength.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar. A day beyond the
// month's last counts on into the next month.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other day. 1970-01-01 becomes year 1969, era 4, yearOfEra
    // 369, dayOfYear 306 and dayOfEra 135080, and 4 * 146097 + 135080 - 719468 is 0.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDay {
    int64_t year;
    unsigned month;
    unsigned day;
};

CivilDay civilFromDays(int64_t days)
{
    days += 719468;
    // Subtracting 146096 first makes the division round down for negative days, so dayOfEra stays
    // within 0 to 146096.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. On the era's last day 146096 - 100 + 4 - 1 =
    // 145999 gives year 399; without the last term it would be 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<unsigned>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const auto month = static_cast<unsigned>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

void setSide(ZLVTripMoment& moment, const ZLVMediaPtr& media)
{
    ZLVMediaPtr& side = media->isRearMedia() ? moment.rear : moment.front;
    if (!side) // the same name twice in one folder (.mp4 and .MP4): the first in list order stands
        side = media;
}

// A moment is the front and rear file of one start in one folder: the same names in a second
// folder (a copy in Backup/ of one in Video/Always/) are a moment of their own, never the other
// side of the first.
std::string momentKey(const ZLVMedia& media)
{
    // A null character cannot occur in a file path, so folder and name cannot run together into
    // the key of another moment.
    return media.dir + '\0' + media.mediaGroupName();
}

std::optional<double> momentLength(const ZLVTripMoment& moment, const ZLVTripGrouper::LengthReader& lengthOf)
{
    std::optional<double> length;
    if (moment.front)
        length = lengthOf(*moment.front);
    if (!length && moment.rear)
        length = lengthOf(*moment.rear);
    return length;
}

ZLVTrip tripStartingWith(const ZLVTripMoment& moment)
{
    ZLVTrip trip;
    trip.start = moment.start;
    trip.end = moment.end();
    trip.moments.push_back(moment);
    trip.endsAtUnknownLength = !moment.length;
    return trip;
}

// With a gap of 10, a trip ending at 180 takes a moment that starts at 190 and refuses one at 191.
bool continues(const ZLVTrip& trip, const ZLVTripMoment& moment, double gapSeconds)
{
    return !trip.endsAtUnknownLength && static_cast<double>(moment.start) <= trip.end + gapSeconds;
}

void append(ZLVTrip& trip, const ZLVTripMoment& moment)
{
    trip.moments.push_back(moment);
    trip.end = std::max(trip.end, moment.end());
    trip.endsAtUnknownLength = !moment.length;
}

} // namespace

bool ZLVTripGrouper::isPlacedInTime(const ZLVMedia& media)
{
    return media.hasRealDate();
}

// Expects a real date: daysFromCivil would count 30 February on into March, which is why momentsOf
// asks isPlacedInTime first.
int64_t ZLVTripGrouper::startOf(const ZLVMedia& media)
{
    return daysFromCivil(media.year, media.month, media.day) * kSecondsPerDay + int64_t{media.hour} * 3600
        + int64_t{media.minute} * 60 + media.second;
}

std::string ZLVTripGrouper::clockText(int64_t seconds)
{
    // Rounds down, so times before 1970 fall on the right day: -1 gives day -1 and second 86399,
    // which is 1969-12-31 23:59:59.
    const int64_t days = (seconds >= 0 ? seconds : seconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
    const int64_t ofDay = seconds - days * kSecondsPerDay;
    const CivilDay date = civilFromDays(days);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(date.year),
                  date.month, date.day, static_cast<long long>(ofDay / 3600), static_cast<long long>(ofDay / 60 % 60),
                  static_cast<long long>(ofDay % 60));
    return text;
}

std::optional<double> ZLVTripGrouper::lengthOfFile(const ZLVMedia& media)
{
    return Mp4MovieLength::secondsOf(media.path.c_str());
}

std::vector<ZLVTripMoment> ZLVTripGrouper::momentsOf(const std::vector<ZLVMediaPtr>& medias, const LengthReader& lengthOf)
{
    std::vector<ZLVTripMoment> moments;
    std::unordered_map<std::string, std::size_t> indexOfMoment;
    for (const ZLVMediaPtr& media : medias) {
        if (!isPlacedInTime(*media) || media->mediaDirection == ZLVMedia::kDirectionUnknown)
            continue;
        // emplace leaves an existing key alone, so for the second file of a moment `found` holds
        // the index stored by the first. The indexes hold only until the sort below, after which
        // the map is not used.
        const auto [found, added] = indexOfMoment.emplace(momentKey(*media), moments.size());
        if (added) {
            ZLVTripMoment moment;
            moment.groupName = media->mediaGroupName();
            moment.kind = media->mediaDivision;
            moment.start = startOf(*media);
            moments.push_back(std::move(moment));
        }
        setSide(moments[found->second], media);
    }
    // Stable: within one second the moments keep the list's order (event, parking, always).
    std::stable_sort(moments.begin(), moments.end(),
                     [](const ZLVTripMoment& a, const ZLVTripMoment& b) { return a.start < b.start; });
    for (ZLVTripMoment& moment : moments)
        moment.length = momentLength(moment, lengthOf);
    return moments;
}

std::vector<ZLVTrip> ZLVTripGrouper::group(const std::vector<ZLVTripMoment>& moments, double gapSeconds)
{
    std::vector<ZLVTrip> trips;
    for (const ZLVTripMoment& moment : moments) {
        if (!trips.empty() && continues(trips.back(), moment, gapSeconds))
            append(trips.back(), moment);
        else
            trips.push_back(tripStartingWith(moment));
    }
    return trips;
}

std::vector<ZLVTrip> ZLVTripGrouper::tripsOf(const std::vector<ZLVMediaPtr>& medias, const LengthReader& lengthOf,
                                            double gapSeconds)
{
    return group(momentsOf(medias, lengthOf), gapSeconds);
}

std::optional<int64_t> ZLVTripGrouper::secondsOfClockText(const std::string& text)
{
    constexpr char kPattern[] = "0000-00-00 00:00:00";
    if (text.size() != sizeof kPattern - 1)
        return std::nullopt;
    // The shape is checked first because sscanf alone would also take signs and leading spaces,
    // such as "+1" for a two-digit field.
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool digit = text[index] >= '0' && text[index] <= '9';
        if (kPattern[index] == '0' ? !digit : text[index] != kPattern[index])
            return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, length = 0;
    // %n stores how many characters were read and is not counted in the result, so a full match
    // returns 6.
    if (text.size() != 19
        || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &length) != 6
        || length != 19 || !ZLVMedia::isRealDate(year, month, day, hour, minute, second))
        return std::nullopt;
    return daysFromCivil(year, month, day) * kSecondsPerDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}
