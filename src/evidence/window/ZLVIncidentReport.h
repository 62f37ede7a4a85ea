#pragma once

#include "evidence/ZLVExportedFile.h"
#include "evidence/ZLVIncidentSummary.h"
#include "evidence/ZLVMediaTools.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The one-page A4 report of an incident export, in the language of the interface: when and where
// (camera clock, coordinates), speed and G-sensor peak, where the clips were really cut, the two
// stills and the map, and the name, size and SHA-256 of every file written before it. Drawn with
// QtGui alone (the viewer keeps the print system off its start).
class ZLVIncidentReport {
public:
    struct Data {
        ZLVIncidentSummary summary;
        double fromSeconds = 0;
        double toSeconds = 0;
        std::optional<ZLVClipCut> frontCut, rearCut;
        // PNG bytes; empty where there is no such picture.
        QByteArray frontStill, rearStill, map;
        std::vector<ZLVExportedFile> files;
    };

    // The PDF file's bytes.
    static QByteArray pdf(const Data& data);

    // "12.0 s to 24.0 s" and the like, as the report states ranges.
    static QString secondsRange(double from, double to);
    // "37.566500, 126.978000": signed decimal degrees, latitude first.
    static QString coordinates(const ZLVGeoPosition& position);
};
