#pragma once

#include <QString>

// An incident export of the real viewer over `recordingPath`: plays it, marks a range with the I
// and O keys (the main window with its band: "incident-range.png" in `outDir`), exports it with
// its button into `outDir` and takes a picture of the finished export window
// ("incident-export.png"). The export's folder, with its report, stays in `outDir` for the caller
// to render.
int shootIncident(const QString& recordingPath, const QString& outDir);
