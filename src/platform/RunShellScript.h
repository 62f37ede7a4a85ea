#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Keys of a failed command's error record.
inline const QString kScriptErrorNumberKey = QStringLiteral("NSAppleScriptErrorNumber");   // int
inline const QString kScriptErrorMessageKey = QStringLiteral("NSAppleScriptErrorMessage"); // QString

// Runs one command, given as program and arguments (never through a shell, so no argument can
// change what runs), and waits for it to end. Privileged commands run through pkexec, which asks
// the user to authenticate; a process that already runs as root runs them directly.
// Returns the error record: empty on exit status 0; otherwise the exit status (128 + signal for a
// command killed by a signal, 127 for one that could not start) and the command's error output.
// Logs the command line and "ERROR=" with the record, on success too.
QVariantMap runShellScript(const QStringList& argv, bool privileged);

// The command line as a person would type it, for logs and messages.
QString commandLineText(const QStringList& argv);

// The record as one line of text: {} when empty.
QString errorRecordText(const QVariantMap& record);
