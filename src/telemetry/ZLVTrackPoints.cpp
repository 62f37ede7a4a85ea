#include "ZLVTrackPoints.h"

#include "ZLVBlackBoxData.h"

#include <algorithm>
#include <cmath>

namespace {

bool isLeapYear(unsigned year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(unsigned month, unsigned year)
{
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool sameTime(const _SYSTEMTIME& a, const _SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour
        && a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

// The last fix that each record of the range gave, for the records whose fix has a position.
std::vector<const ZLVGpsData*> momentsWithAPosition(const ZLVBlackBoxData& data, std::size_t firstRecord,
                                                    std::size_t endRecord)
{
    std::vector<const ZLVGpsData*> moments;
    const std::vector<std::size_t>& ends = data.m_NMEAEnds();
    endRecord = std::min(endRecord, ends.size());
    for (std::size_t record = firstRecord; record < endRecord; ++record) {
        const std::size_t previousEnd = record == 0 ? 0 : ends[record - 1];
        const std::size_t end = ends[record];
        if (end > previousEnd && end <= data.m_NMEAs().size()) {
            const ZLVGpsData& fix = data.m_NMEAs()[end - 1];
            if (ZLVTelemetryCursor::signedDegrees(fix))
                moments.push_back(&fix);
        }
    }
    return moments;
}

int32_t timeOfDay(const _SYSTEMTIME& time)
{
    return ((time.wHour * 60 + time.wMinute) * 60 + time.wSecond) * 1000 + time.wMilliseconds;
}

// Whether the fix's date and time are those of its position. Where each record holds one sentence
// (an RMC, then the GGA of the same second in the next record), a record's last fix can pair the
// position of one second with the time of the next; the position's own time of day tells. A
// position whose sentence gave no time is taken as of the fix's time, as the camera's records,
// which hold a moment's GGA and RMC together, always are.
bool positionIsOfItsTime(const ZLVGpsData& fix)
{
    return fix.PositionTimeOfDay() < 0 || fix.PositionTimeOfDay() == timeOfDay(fix.Now());
}

ZLVTrackPoint pointOf(const ZLVGpsData& fix, bool timed)
{
    ZLVTrackPoint point;
    point.position = *ZLVTelemetryCursor::signedDegrees(fix);
    if (timed)
        point.time = fix.Now();
    point.speedKnots = fix.SpeedOverGround();
    return point;
}

} // namespace

bool ZLVTrackPoints::isRealTime(const _SYSTEMTIME& time)
{
    return time.wYear >= 1 && time.wYear <= 9999 && time.wMonth >= 1 && time.wMonth <= 12 && time.wDay >= 1
        && time.wDay <= daysInMonth(time.wMonth, time.wYear) && time.wHour < 24 && time.wMinute < 60
        && time.wSecond < 60 && time.wMilliseconds < 1000;
}

bool ZLVTrackPoints::isPosition(const ZLVGeoPosition& position)
{
    return position.latitude != 0 && position.longitude != 0 && std::fabs(position.latitude) <= 90
        && std::fabs(position.longitude) <= 180;
}

std::vector<ZLVTrackPoint> ZLVTrackPoints::pointsOf(const ZLVBlackBoxData& data)
{
    return pointsOfRecords(data, 0, data.m_NMEAEnds().size());
}

std::vector<ZLVTrackPoint> ZLVTrackPoints::pointsOfRecords(const ZLVBlackBoxData& data, std::size_t firstRecord,
                                                           std::size_t endRecord)
{
    const std::vector<const ZLVGpsData*> moments = momentsWithAPosition(data, firstRecord, endRecord);
    bool timed = false;
    for (const ZLVGpsData* fix : moments)
        timed = timed || isRealTime(fix->Now());

    std::vector<ZLVTrackPoint> points;
    for (const ZLVGpsData* fix : moments) {
        if (!timed) {
            points.push_back(pointOf(*fix, false));
        } else if (isRealTime(fix->Now()) && positionIsOfItsTime(*fix)
                   && (points.empty() || !sameTime(*points.back().time, fix->Now()))) {
            points.push_back(pointOf(*fix, true));
        }
    }
    return points;
}
