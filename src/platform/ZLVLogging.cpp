#include "ZLVLogging.h"

#include "telemetry/TelemetryLog.h"

#include <QByteArray>
#include <QtGlobal>

Q_LOGGING_CATEGORY(zlvPlaybackLog, "zelvo.playback", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvSeekLog, "zelvo.seek", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvTelemetryLog, "zelvo.telemetry", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvMapLog, "zelvo.map", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvPrintLog, "zelvo.print", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvSettingsLog, "zelvo.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvVolumesLog, "zelvo.volumes", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvCommandsLog, "zelvo.commands", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvFormatLog, "zelvo.format", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvClockLog, "zelvo.clock", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvRecordsLog, "zelvo.records", QtWarningMsg)
Q_LOGGING_CATEGORY(zlvLanguageLog, "zelvo.language", QtWarningMsg)

namespace {

void toTelemetryCategory(const char* line)
{
    qCInfo(zlvTelemetryLog, "%s", line);
}

// Whether the user's own rules (applied before this filter sees a category) may speak of the
// category: a configuration file, or QT_LOGGING_RULES naming it or matching it with a wildcard.
bool userRulesReach(const char* categoryName)
{
    if (!qEnvironmentVariableIsEmpty("QT_LOGGING_CONF"))
        return true;
    const QByteArray rules = qgetenv("QT_LOGGING_RULES");
    const QByteArray name(categoryName);
    for (const QByteArray& rule : rules.split(';')) {
        const QByteArray pattern = rule.trimmed().split('=').constFirst().trimmed();
        const QByteArray prefix = pattern.left(pattern.indexOf('*'));
        if (!pattern.isEmpty() && (pattern.startsWith(name) || (pattern.contains('*') && name.startsWith(prefix))))
            return true;
    }
    return false;
}

// The web engine's own category for its start-up report, written at information level.
bool g_webEngineContextQuiet = false;
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

void quietWebEngineContext(QLoggingCategory* category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (g_webEngineContextQuiet && qstrcmp(category->categoryName(), "qt.webenginecontext") == 0
        && !userRulesReach(category->categoryName()))
        category->setEnabled(QtInfoMsg, false);
}

} // namespace

void ZLVLogging::routeTelemetryLog()
{
    setTelemetryLogSink(toTelemetryCategory);
}

void ZLVLogging::quietWebEngine()
{
    // Chromium's levels: 0 information, 1 warnings, 2 errors. A level the user gave stays.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags.isEmpty() ? QByteArray() : flags + ' ') + "--log-level=1");
    if (!g_webEngineContextQuiet) {
        g_webEngineContextQuiet = true;
        g_previousFilter = QLoggingCategory::installFilter(quietWebEngineContext);
    }
}
