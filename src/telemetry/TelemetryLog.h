#pragma once

// Where the telemetry reader's diagnostic lines go: stderr unless another sink is set.
// A null sink silences them (the command-line tool, fuzzers and benchmarks do that).
using TelemetryLogSink = void (*)(const char* line);

void setTelemetryLogSink(TelemetryLogSink sink);
void telemetryLog(const char* line);
