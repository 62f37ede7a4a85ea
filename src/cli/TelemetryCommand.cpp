#include "CliCommands.h"
#include "CliText.h"
#include "telemetry/GpxText.h"

#include "telemetry/TelemetryFile.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTelemetryCursor.h"
#include "telemetry/ZLVTrackPoints.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

using Writer = void (*)(const ZLVBlackBoxData&, std::ostream&);

std::string unitText(char unit)
{
    return unit == '\0' ? std::string() : std::string(1, unit);
}

void writeJsonRecord(const ZLVBlackBoxData& data, std::size_t i, std::ostream& out)
{
    const ZLVGSensor& sample = data.m_GSensors()[i];
    out << "{\"time\":" << data.m_Times()[i] << ",\"x\":" << jsonNumber(sample.x())
        << ",\"y\":" << jsonNumber(sample.y()) << ",\"z\":" << jsonNumber(sample.z())
        << ",\"t\":" << data.m_vGSensorData()[i].data().T
        << ",\"unit\":" << jsonQuoted(unitText(data.m_vGpsData()[i].data().unit)) << '}';
}

// A coordinate as the camera wrote it (NMEA number and hemisphere letter), null until a sentence
// gave one: the cleared fix's 0 is no place.
std::string jsonCoordinate(bool given, double value)
{
    return given ? jsonNumber(value) : std::string("null");
}

std::string jsonHemisphere(bool given, char letter)
{
    return given ? jsonQuoted(std::string(1, letter)) : std::string("null");
}

// The fix's own values, and its position in degrees: null when it has none (no coordinates yet,
// a hemisphere letter other than N, S, E, W, no place on earth).
void writeJsonFix(const ZLVGpsData& fix, std::ostream& out)
{
    const std::optional<ZLVGeoPosition> degrees = ZLVTelemetryCursor::signedDegrees(fix);
    out << "{\"latitude\":" << jsonCoordinate(fix.LatitudeGiven(), fix.Latitude())
        << ",\"ns\":" << jsonHemisphere(fix.LatitudeGiven(), fix.NS())
        << ",\"longitude\":" << jsonCoordinate(fix.LongitudeGiven(), fix.Longitude())
        << ",\"ew\":" << jsonHemisphere(fix.LongitudeGiven(), fix.EW())
        << ",\"lat\":" << (degrees ? jsonNumber(degrees->latitude) : "null")
        << ",\"lon\":" << (degrees ? jsonNumber(degrees->longitude) : "null")
        << ",\"speed_knots\":" << jsonNumber(fix.SpeedOverGround())
        << ",\"course\":" << jsonNumber(fix.CourseOverGround()) << ",\"hdop\":" << jsonNumber(fix.HDOP())
        << ",\"satellites\":" << fix.SatelliteUsedCount() << ",\"utc\":" << jsonQuoted(utcText(fix.Now())) << '}';
}

void writeJson(const ZLVBlackBoxData& data, std::ostream& out)
{
    out << "{\"records\":[";
    for (std::size_t i = 0; i < data.m_Times().size(); ++i) {
        out << (i ? "," : "");
        writeJsonRecord(data, i, out);
    }
    out << "],\"fixes\":[";
    for (std::size_t i = 0; i < data.m_NMEAs().size(); ++i) {
        out << (i ? "," : "");
        writeJsonFix(data.m_NMEAs()[i], out);
    }
    out << "]}\n";
}

// The columns of one CSV line, named once in the header line.
constexpr const char* kCsvHeader = "record,time,x,y,z,unit,latitude,longitude,speed_kmh,hdop,satellites";

// The shortest text that reads back as exactly the value of its own type ("1.2" for the float
// 1.2f, not 1.2000000476837158). A value that is not finite leaves its cell empty (the JSON form
// writes null).
template <typename Number>
std::string csvNumber(Number value)
{
    if (!std::isfinite(value))
        return {};
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string();
}

std::string csvCell(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

// The position fields come from the fix the map would show for the record, the HDOP and the
// satellites from the fix the status fields would show, as the viewer picks them.
void writeCsvRecord(const ZLVBlackBoxData& data, std::size_t i, std::ostream& out)
{
    const ZLVTelemetryCursor cursor(data);
    const double position = ZLVTelemetryCursor::positionOfRecord(i, data.m_Times().size());
    const ZLVGSensor& sample = data.m_GSensors()[i];
    out << i << ',' << data.m_Times()[i] << ',' << csvNumber(sample.x()) << ',' << csvNumber(sample.y()) << ','
        << csvNumber(sample.z()) << ',' << csvCell(utf8Text(unitText(data.m_vGpsData()[i].data().unit)));
    if (const std::optional<std::size_t> fix = cursor.mapFixIndex(position)) {
        const ZLVGpsData& mapFix = data.m_NMEAs()[*fix];
        // A fix without a position leaves both cells empty, as GPX leaves the point out.
        if (const std::optional<ZLVGeoPosition> degrees = ZLVTelemetryCursor::signedDegrees(mapFix))
            out << ',' << csvNumber(degrees->latitude) << ',' << csvNumber(degrees->longitude);
        else
            out << ",,";
        out << ',' << csvNumber(ZLVTelemetryCursor::speed(mapFix, ZLVSpeedUnit::KilometresPerHour).value);
    } else {
        out << ",,,";
    }
    if (const std::optional<std::size_t> fix = cursor.statusFixIndex(position)) {
        const ZLVGpsData& statusFix = data.m_NMEAs()[*fix];
        // The sentence's HDOP is read as a float: its shortest float text is what the camera wrote.
        out << ',' << csvNumber(static_cast<float>(statusFix.HDOP())) << ',' << statusFix.SatelliteUsedCount();
    } else {
        out << ",,";
    }
    out << '\n';
}

void writeCsv(const ZLVBlackBoxData& data, std::ostream& out)
{
    out << kCsvHeader << '\n';
    for (std::size_t i = 0; i < data.m_Times().size(); ++i)
        writeCsvRecord(data, i, out);
}

void writeGpx(const ZLVBlackBoxData& data, std::ostream& out)
{
    writeGpxTrack(ZLVTrackPoints::pointsOf(data), out);
}

struct OutputFormat {
    const char* option;
    Writer write;
};

constexpr OutputFormat kFormats[] = {
    {"--json", writeJson},
    {"--csv", writeCsv},
    {"--gpx", writeGpx},
};

std::optional<Writer> writerFor(const std::string& option)
{
    for (const OutputFormat& format : kFormats) {
        if (option == format.option)
            return format.write;
    }
    return std::nullopt;
}

struct Invocation {
    std::string path;
    Writer write = writeJson;
};

std::optional<Invocation> parseArguments(const CliArgs& args, std::string& problem)
{
    Invocation invocation;
    bool formatGiven = false;
    for (const std::string& arg : args) {
        if (arg.size() > 1 && arg[0] == '-') {
            const std::optional<Writer> writer = writerFor(arg);
            if (!writer || formatGiven) {
                problem = writer ? "telemetry takes one of --json, --csv, --gpx" : "unknown option '" + arg + "'";
                return std::nullopt;
            }
            invocation.write = *writer;
            formatGiven = true;
        } else if (invocation.path.empty()) {
            invocation.path = arg;
        } else {
            problem = "telemetry reads one file";
            return std::nullopt;
        }
    }
    if (invocation.path.empty()) {
        problem = "usage: zelvo telemetry FILE.mp4 [--json | --csv | --gpx]";
        return std::nullopt;
    }
    return invocation;
}

} // namespace

int runTelemetryCommand(const CliArgs& args)
{
    std::string problem;
    const std::optional<Invocation> invocation = parseArguments(args, problem);
    if (!invocation)
        return cliFail(kExitUsage, problem);
    // Refused here with its reason (a FIFO or a device is refused without waiting on it); the
    // reader opens it again, as the viewer's reads do.
    if (const TelemetryFile probe(invocation->path.c_str()); !probe.isOpen())
        return cliFail(kExitInputError, "cannot read '" + invocation->path + "': " + probe.problem());

    ZLVBlackBoxData data;
    if (!data.ExtractStreamInformation(invocation->path.c_str()))
        return cliFail(kExitInputError, "'" + invocation->path + "' holds no telemetry track the camera writes");

    // Written as it is composed: a large track is never held a second time as text.
    std::ios_base::sync_with_stdio(false);
    invocation->write(data, std::cout);
    if (!std::cout.flush())
        return cliFail(kExitInputError, "cannot write the output");
    return kExitOk;
}
