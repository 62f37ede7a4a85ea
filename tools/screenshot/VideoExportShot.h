#pragma once

#include <QString>

// "Export video..." of the real viewer over `recordingPath`: plays it, opens the video export
// window with its button, waits for its preview ("video-export.png" in `outDir`), then renders the
// whole recording into "video.mp4" there, for the caller to take a frame of.
int shootVideoExport(const QString& recordingPath, const QString& outDir);
