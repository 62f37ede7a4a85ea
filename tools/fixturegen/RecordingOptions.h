#pragma once

#include "TelemetryRecorder.h"

enum class Camera { Front, Rear };

// Everything that decides how one recording file looks.
struct RecordingOptions
{
    TelemetryOptions telemetry;
    int width = 640;
    int height = 360;
    int fps = 30;
    bool audio = false;
    bool video = true;
    Camera camera = Camera::Front;
};
