#pragma once

#include <QLoggingCategory>

// The program's diagnostic lines, one category per subsystem. Their information and debug lines
// are off unless QT_LOGGING_RULES turns them on ("zelvo.*.info=true", "zelvo.playback.debug=true");
// warnings stay on.
Q_DECLARE_LOGGING_CATEGORY(zlvPlaybackLog)  // zelvo.playback
Q_DECLARE_LOGGING_CATEGORY(zlvSeekLog)      // zelvo.seek: each seek of the players, held, sent, settled
Q_DECLARE_LOGGING_CATEGORY(zlvTelemetryLog) // zelvo.telemetry
Q_DECLARE_LOGGING_CATEGORY(zlvMapLog)       // zelvo.map
Q_DECLARE_LOGGING_CATEGORY(zlvPrintLog)     // zelvo.print
Q_DECLARE_LOGGING_CATEGORY(zlvSettingsLog)  // zelvo.settings
Q_DECLARE_LOGGING_CATEGORY(zlvVolumesLog)   // zelvo.volumes
Q_DECLARE_LOGGING_CATEGORY(zlvCommandsLog)  // zelvo.commands
Q_DECLARE_LOGGING_CATEGORY(zlvFormatLog)    // zelvo.format
Q_DECLARE_LOGGING_CATEGORY(zlvClockLog)     // zelvo.clock
Q_DECLARE_LOGGING_CATEGORY(zlvRecordsLog)   // zelvo.records
Q_DECLARE_LOGGING_CATEGORY(zlvLanguageLog)  // zelvo.language

namespace ZLVLogging {

// Sends the telemetry reader's lines (plain C++, without Qt) to zelvo.telemetry.
void routeTelemetryLog();

// Before the web engine starts: its start-up report (graphics set-up, switches) and Chromium's own
// information lines are left out unless the user asked for them (QT_LOGGING_RULES,
// QTWEBENGINE_CHROMIUM_FLAGS with its own --log-level); its warnings and errors stay.
void quietWebEngine();

} // namespace ZLVLogging
