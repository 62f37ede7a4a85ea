#include "GpxText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

std::string gpxDegrees(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.9f", value); // xsd:decimal allows no exponent
    return text;
}

// The shortest text that reads back as the value: the receiver's numbers are read as 32-bit
// floats, so 33.3 knots is written "33.3", not as the double nearest that float; a value no float
// holds exactly gets the shortest text of its double. Plain decimals, as GPS tools read them.
std::string gpxNumber(double value)
{
    char text[400]; // the longest double in plain decimals, 1.8e308, has 309 digits
    const auto narrowed = static_cast<float>(value);
    const std::to_chars_result written = static_cast<double>(narrowed) == value
        ? std::to_chars(std::begin(text), std::end(text), narrowed, std::chars_format::fixed)
        : std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
    return std::string(text, written.ptr);
}

} // namespace

std::string utcText(const _SYSTEMTIME& now)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    return text;
}

void writeGpxStart(std::ostream& out)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"zelvo\" xmlns=\"http://www.topografix.com/GPX/1/1\""
           " xmlns:zelvo=\"urn:zelvo:gpx:1\">\n";
}

void writeGpxEnd(std::ostream& out)
{
    out << "</gpx>\n";
}

void writeGpxPoint(const ZLVTrackPoint& point, std::ostream& out)
{
    out << "      <trkpt lat=\"" << gpxDegrees(point.position.latitude) << "\" lon=\""
        << gpxDegrees(point.position.longitude) << "\">";
    if (point.time) {
        std::string utc = utcText(*point.time);
        utc[10] = 'T';
        out << "<time>" << utc << "Z</time>";
    }
    if (std::isfinite(point.speedKnots))
        out << "<extensions><zelvo:speed_knots>" << gpxNumber(point.speedKnots) << "</zelvo:speed_knots></extensions>";
    out << "</trkpt>\n";
}

void writeGpxTrack(const std::vector<ZLVTrackPoint>& points, std::ostream& out)
{
    writeGpxStart(out);
    out << "  <trk>\n    <trkseg>\n";
    for (const ZLVTrackPoint& point : points)
        writeGpxPoint(point, out);
    out << "    </trkseg>\n  </trk>\n";
    writeGpxEnd(out);
}
