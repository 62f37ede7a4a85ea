#pragma once

// Where the telemetry reader's diagnostic lines go: nowhere unless a sink is set (the viewer sends
// them to its logging category zelvo.telemetry, ZLVLogging::routeTelemetryLog). A null sink
// silences them again.
using TelemetryLogSink = void (*)(const char* line);

void setTelemetryLogSink(TelemetryLogSink sink);
void telemetryLog(const char* line);
