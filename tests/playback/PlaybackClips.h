#pragma once

#include <QString>

// Short H.264 recordings from the fixture generator for the player tests; every picture carries
// the generator's border and frame counter (FrameMarks.h).
class PlaybackClips {
public:
    struct Options {
        int width = 320;
        int height = 180;
        int seconds = 4;
        bool withSound = false;
    };

    // Writes folder/name and returns its path; an empty string (and a test failure message in
    // error) when the generator fails.
    static QString make(const QString& folder, const QString& name, const Options& options, QString* error);
};
