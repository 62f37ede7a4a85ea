#pragma once

#include "TelemetryRecorder.h"

enum class Camera { Front, Rear };
// How the sound is encoded: AAC as the camera records it, or another codec for the readers that
// must convert it.
enum class SoundCodec { Aac, Mp3, Alac };

// Everything that decides how one recording file looks.
struct RecordingOptions
{
    TelemetryOptions telemetry;
    int width = 640;
    int height = 360;
    int fps = 30;
    bool audio = false;
    SoundCodec soundCodec = SoundCodec::Aac;
    bool video = true;
    Camera camera = Camera::Front;
};
