/*
 * Writes drive-record files in two binary layouts: a header with the record count, then that many
 * fixed-size records, copied to disk straight from memory. One template serves both layouts and
 * steps a made-up drive by a second per record, while the fill function it is given turns the
 * current moment into that layout's fields. Each file starts a fresh drive from the same fixed
 * state, so record n of one file describes the same second as record n of the other. Nothing is
 * random and the machine's clock is not read.
 */
#include "DriveRecordFixtures.h"

#include "records/DriveRecordLayouts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// One nautical mile, which is why metres divided by it give minutes of arc to the north.
constexpr double kMetresPerMinuteOfLatitude = 1852.0;
constexpr double kStandardGravity = 9.80665;

// One second of a short drive on a winding road: the car starts parked, pulls away, and cruises
// with the speed and the heading swinging gently.
struct DriveMoment {
    std::tm clock{};
    double speedKmh = 0.0;
    double maximumSpeedKmh = 0.0;
    double metres = 0.0;
    double latitudeMinutes = 0.0;   // north, in minutes of arc
    double longitudeMinutes = 0.0;  // east, in minutes of arc
    double forwardG = 0.0;
    double sidewaysG = 0.0;
    double headingChange = 0.0;     // degrees in this second, positive to the right
};

// The drive as a running state. It is stepped one second at a time because position and distance
// are sums over the earlier steps, so a later moment is reached only by advancing through those
// before it.
class SampleDrive {
public:
    SampleDrive()
    {
        std::tm start{};
        start.tm_year = 2024 - 1900;
        start.tm_mon = 4;
        start.tm_mday = 17;
        start.tm_hour = 8;
        start.tm_min = 30;
        // timegm reads the fields as UTC, so the machine's time zone has no influence on the
        // records.
        m_startTime = timegm(&start);
        m_moment.latitudeMinutes = 48 * 60 + 8.1234;
        m_moment.longitudeMinutes = 11 * 60 + 34.5678;
        // Copied after timegm, which also fills in the weekday (Friday, 5) that the first record
        // stores.
        m_moment.clock = start;
    }

    // The reference shows the live state: after the next advance() it reads as the following
    // second.
    const DriveMoment& moment() const { return m_moment; }

    void advance()
    {
        ++m_second;
        const std::time_t now = m_startTime + m_second;
        gmtime_r(&now, &m_moment.clock);

        // Kept before the speed is overwritten, because forwardG below is the change from one
        // second to the next.
        const double oldSpeed = m_moment.speedKmh;
        // Full speed is reached after 15 seconds. At second 1 the factor is 1/15 and the speed
        // about 3.7 km/h; from second 15 on it swings between 40 and 70 km/h.
        const double rampUp = std::min(1.0, m_second / 15.0);
        m_moment.speedKmh = rampUp * (55.0 + 15.0 * std::sin(m_second / 23.0));
        m_moment.maximumSpeedKmh = std::max(m_moment.maximumSpeedKmh, m_moment.speedKmh);

        const double oldHeading = m_heading;
        // The heading swings between -20 and 100 degrees and changes by at most 60/40 = 1.5
        // degrees a second.
        m_heading = 40.0 + 60.0 * std::sin(m_second / 40.0);
        m_moment.headingChange = m_heading - oldHeading;

        const double metresPerSecond = m_moment.speedKmh / 3.6;
        // A step lasts one second, so the speed in m/s is also the distance in metres.
        m_moment.metres += metresPerSecond;
        const double headingRadians = m_heading * kPi / 180.0;
        const double latitudeRadians = m_moment.latitudeMinutes / 60.0 * kPi / 180.0;
        m_moment.latitudeMinutes += metresPerSecond * std::cos(headingRadians) / kMetresPerMinuteOfLatitude;
        // Minutes of longitude shrink with the cosine of the latitude: at 48 degrees north one is
        // about 1236 m instead of 1852 m.
        m_moment.longitudeMinutes += metresPerSecond * std::sin(headingRadians)
                                     / (kMetresPerMinuteOfLatitude * std::cos(latitudeRadians));

        m_moment.forwardG = (m_moment.speedKmh - oldSpeed) / 3.6 / kStandardGravity;
        // Speed times turn rate in radians per second is the sideways acceleration of a curve,
        // here divided down to g.
        m_moment.sidewaysG = metresPerSecond * (m_moment.headingChange * kPi / 180.0) / kStandardGravity;
    }

private:
    std::time_t m_startTime = 0;
    long m_second = 0;
    double m_heading = 40.0;
    DriveMoment m_moment;
};

// The camera's coordinate words: degrees and whole minutes (ddmm), and the minute's fraction in
// ten-thousandths.
struct CoordinateWords {
    std::uint16_t degreesMinutes;
    std::uint16_t fraction;
};

CoordinateWords coordinateWords(double minutesOfArc)
{
    // Rounds before splitting, so a fraction of .99996 carries into the next minute instead of
    // giving 10000. 2888.1234 minutes become 28881234, then 2888 whole minutes, which give 4808
    // (48 degrees, 8 minutes) and 1234. The words have no sign, so the input must not be negative.
    const auto tenThousandths = static_cast<long long>(std::llround(minutesOfArc * 10000.0));
    const long long wholeMinutes = tenThousandths / 10000;
    return {static_cast<std::uint16_t>(wholeMinutes / 60 * 100 + wholeMinutes % 60),
            static_cast<std::uint16_t>(tenThousandths % 10000)};
}

std::int16_t inSixteenthsOfG(double g)
{
    // One g is 256 units: 0.1 g gives 25.6, stored as 26.
    return static_cast<std::int16_t>(std::lround(g * 256.0));
}

// A little road roughness on the vertical axis, the same on every run.
std::int16_t verticalSixteenths(int index)
{
    // The remainder runs from 0 to 8, so the value stays between 252 and 260, around the 256 of a
    // car at rest.
    return static_cast<std::int16_t>(256 + (index * 37) % 9 - 4);
}

void fillFlashRecord(_FLASHDRIVERECORD& record, const DriveMoment& m, int index)
{
    const CoordinateWords latitude = coordinateWords(m.latitudeMinutes);
    const CoordinateWords longitude = coordinateWords(m.longitudeMinutes);
    // Numbering starts at 1. The field is cut to 16 bits, so record 65,536 is numbered 0.
    record.sequence = static_cast<std::uint16_t>(index + 1);
    record.dayOfWeek = static_cast<std::uint8_t>(m.clock.tm_wday);
    record.status = index == 0 ? 0 : 1; // the first moment has no fresh fix yet
    // tm_year already counts from 1900, so 2024 is stored as 124; tm_mon counts from 0 and needs
    // one added.
    record.yearSince1900 = static_cast<std::uint8_t>(m.clock.tm_year);
    record.month = static_cast<std::uint8_t>(m.clock.tm_mon + 1);
    record.day = static_cast<std::uint8_t>(m.clock.tm_mday);
    record.hour = static_cast<std::uint8_t>(m.clock.tm_hour);
    record.minute = static_cast<std::uint8_t>(m.clock.tm_min);
    record.second = static_cast<std::uint8_t>(m.clock.tm_sec);
    record.latitudeDegreesMinutes = latitude.degreesMinutes;
    record.latitudeMinuteFraction = latitude.fraction;
    record.longitudeDegreesMinutes = longitude.degreesMinutes;
    record.longitudeMinuteFraction = longitude.fraction;
    record.currentSpeed = static_cast<std::uint16_t>(std::lround(m.speedKmh));
    record.distanceTenths = static_cast<std::uint32_t>(std::lround(m.metres / 100.0)); // tenths of a km
    record.maximumSpeed = static_cast<std::uint16_t>(std::lround(m.maximumSpeedKmh));
    record.accelerationX = inSixteenthsOfG(m.sidewaysG);
    record.accelerationY = inSixteenthsOfG(m.forwardG);
    record.accelerationZ = verticalSixteenths(index);
    // The fourth moment carries a supply dip below zero, as a faulty sensor reports it.
    record.batteryTenthsOfVolt = static_cast<std::int16_t>(index == 3 ? -5 : 138 + index % 7);
}

std::int16_t onWhen(bool condition)
{
    return condition ? 1 : 0;
}

void fillObdRecord(_OBDDRIVERECORD& record, const DriveMoment& m, int index)
{
    constexpr std::int16_t kNoValue = 9999;
    // The drive has zero speed only at its first moment, so the parked values appear in record 0
    // alone.
    const bool parked = index == 0;
    const CoordinateWords latitude = coordinateWords(m.latitudeMinutes);
    const CoordinateWords longitude = coordinateWords(m.longitudeMinutes);
    // The speed-based fields below start from the rounded speed, so they agree with each other: 55
    // km/h gives vehicleSpeed 56 and engineRpm 2450.
    const auto gpsSpeed = static_cast<std::int16_t>(std::lround(m.speedKmh));
    record.sequence = static_cast<std::uint32_t>(index + 1);
    record.yearSince1900 = static_cast<std::uint8_t>(m.clock.tm_year);
    record.month = static_cast<std::uint8_t>(m.clock.tm_mon + 1);
    record.day = static_cast<std::uint8_t>(m.clock.tm_mday);
    record.hour = static_cast<std::uint8_t>(m.clock.tm_hour);
    record.minute = static_cast<std::uint8_t>(m.clock.tm_min);
    record.second = static_cast<std::uint8_t>(m.clock.tm_sec);
    record.dayOfWeek = static_cast<std::uint8_t>(m.clock.tm_wday);
    record.latitudeDegreesMinutes = latitude.degreesMinutes;
    record.latitudeMinuteFraction = latitude.fraction;
    record.longitudeDegreesMinutes = longitude.degreesMinutes;
    record.longitudeMinuteFraction = longitude.fraction;
    record.gpsSpeed = gpsSpeed;
    record.vehicleSpeed = static_cast<std::int16_t>(gpsSpeed + (gpsSpeed > 0 ? 1 : 0)); // speedometers read high
    record.engineRpm = static_cast<std::int16_t>(800 + gpsSpeed * 30);
    record.distanceThousandths = static_cast<std::int32_t>(std::lround(m.metres)); // thousandths of a km
    record.batteryMillivolts = static_cast<std::int16_t>(14100 + (index * 53) % 300);
    record.acp = static_cast<std::int16_t>(m.forwardG > 0 ? std::lround(m.forwardG * 400.0) : 0);
    // The swinging cruise slows by at most about 0.018 g, so -0.01 is passed only on the steeper
    // part of a slowdown.
    record.fbk = onWhen(m.forwardG < -0.01 || parked);
    // With a peak of 1.5 degrees a second, the 1.2 limit sets rll or lll only around the fastest
    // part of a swing.
    record.rll = onWhen(m.headingChange > 1.2);
    record.lll = onWhen(m.headingChange < -1.2);
    // Real values stay within about 90 either way, far from 9999.
    record.swa = parked ? kNoValue : static_cast<std::int16_t>(std::lround(m.headingChange * 60.0));
    record.sbt = 1;
    // Drops by one every 600 records, which is ten minutes, and stops at 5.
    record.gel = static_cast<std::int16_t>(std::max(5, 62 - index / 600));
    record.gearPosition = parked ? 1 : 4;
    record.sbk = parked ? 1 : 0;
    record.tpa = static_cast<std::int16_t>(33 + index % 2);
    record.abtHundredths = parked ? kNoValue : static_cast<std::int16_t>(2350 + index % 40);
    record.accelerationX = inSixteenthsOfG(m.sidewaysG);
    record.accelerationY = inSixteenthsOfG(m.forwardG);
    record.accelerationZ = verticalSixteenths(index);
}

template <class Record>
bool writeSampleRecordFile(const std::string& path, int count,
                           void (*fill)(Record&, const DriveMoment&, int))
{
    // Refused before the cast to size_t, which would turn a negative count into a huge one. Zero
    // is accepted and gives a file with just the header.
    if (count < 0)
        return false;
    _DRIVERECORDHEADER header{};
    header.recordCount = static_cast<std::uint32_t>(count);
    std::vector<Record> records(static_cast<std::size_t>(count));
    SampleDrive drive;
    for (int index = 0; index < count; ++index) {
        // Fields that the fill function leaves alone reach the file as zero.
        std::memset(&records[static_cast<std::size_t>(index)], 0, sizeof(Record));
        // Filled before the drive advances, so record 0 shows the parked car at the start time.
        fill(records[static_cast<std::size_t>(index)], drive.moment(), index);
        drive.advance();
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The bytes go out as they lie in memory, so a change to the structs in DriveRecordLayouts.h
    // changes the file format.
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(records.data()),
              static_cast<std::streamsize>(records.size() * sizeof(Record)));
    // Closing flushes the buffer, so the check below also sees a late write error. A failed open
    // shows up there too, since the stream stays in its failed state.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

bool writeSampleFlashRecordFile(const std::string& path, int count)
{
    return writeSampleRecordFile<_FLASHDRIVERECORD>(path, count, fillFlashRecord);
}

bool writeSampleObdRecordFile(const std::string& path, int count)
{
    return writeSampleRecordFile<_OBDDRIVERECORD>(path, count, fillObdRecord);
}
