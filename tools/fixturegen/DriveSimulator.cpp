/*
 * Computes one sample per second of a made-up drive from a seed. simulate() first draws a route
 * shape, then walks through the seconds: speed and course are formulas of time, position is a
 * running sum, and acceleration is the difference to the following second. The route shape and the
 * sensor noise share one generator that lives for a single call, so the order of the draws is part
 * of the result and a second call starts over from the seed.
 */
#include "DriveSimulator.h"

#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStandardGravity = 9.80665;
constexpr double kUnitsPerG = 256.0;
constexpr double kMetresPerDegreeLatitude = 111320.0;
constexpr double kBaseLatitude = 37.5665;
constexpr double kBaseLongitude = 126.9780;

// The standard distributions differ between library implementations; scaling the engine's raw
// output keeps the fixtures identical on every build.
class SeededNoise
{
public:
    explicit SeededNoise(std::uint32_t seed) : m_engine(seed) {}
    // The divisor is 2^32, one more than the engine's largest output, so the factor runs from 0 to
    // just under 1.
    double uniform(double low, double high) { return low + (high - low) * (m_engine() / 4294967296.0); }

private:
    std::mt19937 m_engine;
};

// Everything that makes one drive differ from another, drawn once from the seed.
struct RouteShape
{
    double startLatitude;
    double startLongitude;
    double startCourse;
    double turnRateDegrees; // per second
    double speedPhase;
    double satellitePhase;
    double brakingAt; // fraction of the recording
    double altitude;
};

// Each draw moves the generator on, so adding, removing or reordering one changes the values drawn
// after it, the noise in the samples included.
RouteShape drawRouteShape(SeededNoise& noise)
{
    RouteShape shape{};
    shape.startLatitude = kBaseLatitude + noise.uniform(-0.05, 0.05);
    shape.startLongitude = kBaseLongitude + noise.uniform(-0.05, 0.05);
    shape.startCourse = noise.uniform(0, 360);
    shape.turnRateDegrees = noise.uniform(0.4, 1.2) * (noise.uniform(0, 1) < 0.5 ? -1 : 1);
    shape.speedPhase = noise.uniform(0, 2 * kPi);
    shape.satellitePhase = noise.uniform(0, 2 * kPi);
    shape.brakingAt = noise.uniform(0.3, 0.7);
    shape.altitude = noise.uniform(20, 60);
    return shape;
}

double speedAt(const RouteShape& shape, DriveProfile profile, double second, double brakingSecond)
{
    if (profile == DriveProfile::Parked)
        return 0;
    // The cruise lies between 11.5 and 18.5 m/s. The dip takes off 4.5 at the braking second and
    // about 1.7 at 1.5 seconds to either side, so the speed stays positive.
    const double cruise = 15.0 + 3.5 * std::sin(2 * kPi * second / 45.0 + shape.speedPhase);
    const double dip = 4.5 * std::exp(-std::pow((second - brakingSecond) / 1.5, 2));
    return cruise - dip;
}

double courseAt(const RouteShape& shape, DriveProfile profile, double second)
{
    if (profile == DriveProfile::Parked)
        return shape.startCourse;
    const double course = shape.startCourse + shape.turnRateDegrees * second + 6.0 * std::sin(2 * kPi * second / 60.0);
    // fmod keeps the sign of its input, so one call is not enough: -30 stays -30, becomes 330
    // after the addition, and the outer call brings sums of 360 or more back into range.
    return std::fmod(std::fmod(course, 360.0) + 360.0, 360.0);
}

int toAccelUnits(double metresPerSecondSquared)
{
    // 1 m/s² is about 0.102 g and gives 26 units.
    return static_cast<int>(std::lround(metresPerSecondSquared / kStandardGravity * kUnitsPerG));
}

// A parked car feels nothing but a single knock, a short jolt on every axis.
int knock(DriveProfile profile, int second, int knockSecond, int strength)
{
    return profile == DriveProfile::Parked && second == knockSecond ? strength : 0;
}

} // namespace

DriveSimulator::DriveSimulator(std::uint32_t seed, DriveProfile profile) : m_seed(seed), m_profile(profile) {}

std::vector<DriveSample> DriveSimulator::simulate(const CivilTime& localStart, int seconds) const
{
    SeededNoise noise(m_seed);
    const RouteShape shape = drawRouteShape(noise);
    const double brakingSecond = shape.brakingAt * seconds;
    // Cut to a whole second because knock() compares integers: 27.36 becomes 27, and the knock
    // falls on exactly one sample.
    const int knockSecond = static_cast<int>(brakingSecond);
    // Subtracting the offset turns local time into UTC, so a start at 08:30 gives 23:30 of the day
    // before.
    const CivilTime utcStart = localStart.plusSeconds(-kLocalUtcOffsetSeconds);

    std::vector<DriveSample> samples;
    // The count must not be negative, as the cast would ask for an enormous reserve. Zero gives an
    // empty result.
    samples.reserve(static_cast<std::size_t>(seconds));
    double latitude = shape.startLatitude;
    double longitude = shape.startLongitude;
    for (int second = 0; second < seconds; ++second) {
        DriveSample sample;
        sample.utc = utcStart.plusSeconds(second);
        sample.latitude = latitude;
        sample.longitude = longitude;
        sample.speedMetresPerSecond = speedAt(shape, m_profile, second, brakingSecond);
        sample.courseDegrees = courseAt(shape, m_profile, second);
        // Swings between 6.1 and 10.9, so 6 to 11 satellites after rounding.
        sample.satellitesUsed = static_cast<int>(std::lround(8.5 + 2.4 * std::sin(2 * kPi * second / 90.0 + shape.satellitePhase)));
        sample.hdop = 0.9 + 0.3 * std::sin(2 * kPi * second / 70.0 + shape.satellitePhase);
        sample.altitudeMetres = shape.altitude + 0.05 * second;

        // Over a step of one second the speed difference is the acceleration in m/s². The formula
        // can be asked for the second after the end, so the last sample needs no special case.
        const double acceleration = speedAt(shape, m_profile, second + 1, brakingSecond) - sample.speedMetresPerSecond;
        const double turnRadians = (courseAt(shape, m_profile, second + 1) - sample.courseDegrees) * kPi / 180.0;
        // Folds the turn into half a circle either way: from 359 to 1 degree the plain difference
        // is -358, which becomes +2 instead of a violent spin.
        const double turnRate = std::remainder(turnRadians, 2 * kPi);
        // Speed times turn rate is the sideways acceleration: 15 m/s at one degree per second
        // gives 0.26 m/s², or 7 units. The cast cuts the noise toward zero, so 2.9 counts as 2.
        sample.accelX = toAccelUnits(sample.speedMetresPerSecond * turnRate) + static_cast<int>(noise.uniform(-3, 3))
            + knock(m_profile, second, knockSecond, 70);
        sample.accelY = toAccelUnits(acceleration) + static_cast<int>(noise.uniform(-3, 3))
            + knock(m_profile, second, knockSecond, -110);
        sample.accelZ = 256 + static_cast<int>(noise.uniform(-4, 4)) + knock(m_profile, second, knockSecond, 40);
        samples.push_back(sample);

        // The position moves after the sample is stored, so the first sample lies on the start
        // point. A parked car has speed 0 and stays there.
        const double courseRadians = sample.courseDegrees * kPi / 180.0;
        latitude += sample.speedMetresPerSecond * std::cos(courseRadians) / kMetresPerDegreeLatitude;
        longitude += sample.speedMetresPerSecond * std::sin(courseRadians)
            / (kMetresPerDegreeLatitude * std::cos(latitude * kPi / 180.0));
    }
    return samples;
}
