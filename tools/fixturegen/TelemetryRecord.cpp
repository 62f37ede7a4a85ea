/*
 * Serializes the fields in their stored order to a fixed length: 4 + 4 + 4 * 4 + 1 + 128 = 153
 * bytes.
 */
#include "TelemetryRecord.h"

#include "ByteWriter.h"

#include <stdexcept>

std::string TelemetryRecord::encode() const
{
    // Must precede the padding below, whose unsigned subtraction would wrap.
    if (gpsText.size() > kGpsTextSize)
        throw std::logic_error("GPS text longer than a telemetry record holds");
    ByteWriter writer;
    writer.u32le(time);
    writer.zeros(4);
    writer.i32le(x);
    writer.i32le(y);
    writer.i32le(z);
    writer.i32le(t);
    writer.u8(static_cast<std::uint8_t>(unit));
    writer.text(gpsText);
    writer.zeros(kGpsTextSize - gpsText.size());
    return writer.bytes();
}
