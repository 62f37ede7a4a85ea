#pragma once

#include "ZLVGpsData.h"
#include "ZLVTrackPoints.h"

#include <ostream>
#include <string>
#include <vector>

// The GPX 1.1 text that `zelvo telemetry --gpx`, `zelvo trips --gpx` and the incident export write.

// "YYYY-MM-DD hh:mm:ss.mmm" of a fix's UTC time.
std::string utcText(const _SYSTEMTIME& now);

// The document's start, up to the first track, and its end.
void writeGpxStart(std::ostream& out);
void writeGpxEnd(std::ostream& out);
// One <trkpt> line: the position, its time when it has one, the speed as an extension.
void writeGpxPoint(const ZLVTrackPoint& point, std::ostream& out);
// A whole document of one track with one segment of `points`.
void writeGpxTrack(const std::vector<ZLVTrackPoint>& points, std::ostream& out);
