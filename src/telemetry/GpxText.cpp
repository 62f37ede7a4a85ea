#include "GpxText.h"

#include <cmath>
#include <cstdio>

namespace {

std::string gpxDegrees(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.9f", value); // xsd:decimal allows no exponent
    return text;
}

// Enough digits to read back as the same double.
std::string gpxNumber(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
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
