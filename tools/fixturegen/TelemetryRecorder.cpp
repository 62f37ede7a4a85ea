#include "TelemetryRecorder.h"

std::vector<TelemetryRecord> TelemetryRecorder::record(const TelemetryOptions& options)
{
    const auto samples = DriveSimulator(options.seed, options.profile).simulate(options.localStart, options.seconds);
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
        record.t = static_cast<std::int32_t>(index * 1000);
        record.unit = options.unit;
        record.gpsText = composer.textFor(sample, static_cast<int>(index));
        records.push_back(record);
    }
    return records;
}
