/*
 * Simulates the telemetry first, then either writes it alone or has ffmpeg encode a scratch file
 * and merges the records into a copy of it at the destination. The scratch folder lives until
 * write() returns, so the merge must finish before that, as it does here.
 */
#include "RecordingWriter.h"

#include "FfmpegRunner.h"
#include "TelemetryMp4Writer.h"

#include <QTemporaryDir>

std::string RecordingWriter::write(const RecordingOptions& options, const std::string& path)
{
    const auto records = TelemetryRecorder::record(options.telemetry);
    if (!options.video)
        return TelemetryMp4Writer::writeTelemetryOnly(path, records);

    // ffmpeg's own file is only an intermediate: it goes to a private folder of ours.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return "cannot create a temporary folder: " + scratch.errorString().toStdString();
    const std::string encoded = scratch.filePath("encoded.mp4").toStdString();
    const std::string encodeError = FfmpegRunner().encode(options, encoded);
    if (!encodeError.empty())
        return encodeError;
    return TelemetryMp4Writer::addTelemetry(encoded, path, records);
}
