/*
 * Passes each line to one process-wide sink, loaded once so check and call agree.
 */
#include "TelemetryLog.h"

#include <atomic>

namespace {

std::atomic<TelemetryLogSink> g_sink{nullptr};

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
