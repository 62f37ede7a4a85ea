#include "TelemetryLog.h"

#include <atomic>
#include <cstdio>

namespace {

void writeToStderr(const char* line)
{
    std::fprintf(stderr, "%s\n", line);
}

std::atomic<TelemetryLogSink> g_sink{writeToStderr};

} // namespace

void setTelemetryLogSink(TelemetryLogSink sink)
{
    g_sink.store(sink);
}

void telemetryLog(const char* line)
{
    if (const TelemetryLogSink sink = g_sink.load())
        sink(line);
}
