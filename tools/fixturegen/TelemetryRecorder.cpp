/*
 * Simulates the drive from its beginning, drops the seconds before this recording and converts the
 * remaining samples to records.
 */
#include "TelemetryRecorder.h"

#include <algorithm>
#include <cstddef>

std::vector<TelemetryRecord> TelemetryRecorder::record(const TelemetryOptions& options)
{
    // A drive start later than the recording counts as zero seconds, as if none were given.
    const std::int64_t intoDrive = options.driveStart
        ? std::max<std::int64_t>(0, options.localStart.epochSeconds() - options.driveStart->epochSeconds())
        : 0;
    const CivilTime simulatedStart = options.localStart.plusSeconds(-intoDrive);
    // For a drive begun 60 seconds earlier and a 10-second recording, 70 seconds are simulated and
    // the first 60 dropped, so the car continues where the previous moment left it.
    auto samples = DriveSimulator(options.seed, options.profile).simulate(simulatedStart, static_cast<int>(intoDrive) + options.seconds);
    samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(samples.size(), static_cast<std::size_t>(intoDrive))));
    const GpsTextComposer composer(options.talker, options.seconds);
    std::vector<TelemetryRecord> records;
    records.reserve(samples.size());
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const DriveSample& sample = samples[index];
        TelemetryRecord record;
        record.time = static_cast<std::uint32_t>(sample.utc.epochSeconds());
        record.x = sample.accelX;
        record.y = sample.accelY;
        record.z = sample.accelZ;
        // Counted from this recording and not from the drive: index 3 gives 3000.
        record.t = static_cast<std::int32_t>(index * 1000);
        record.unit = options.unit;
        record.gpsText = composer.textFor(sample, static_cast<int>(index));
        records.push_back(record);
    }
    return records;
}
