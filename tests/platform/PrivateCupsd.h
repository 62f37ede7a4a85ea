#pragma once

// A print server of the test's own: cupsd with its configuration, spool and socket in a temporary
// folder, and file-backed printers whose output the test reads back. Nothing of the machine's own
// print setup is used or changed. libcups finds it through CUPS_SERVER, which start() sets for the
// whole process: start it before anything in the process talks to a print server.
//
// Printers:
//  - "test" takes JPEG pictures and writes each job's document unchanged to its output file;
//  - "pdfonly" takes PDF documents only.
// The options each job was sent with are written beside the output.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PrivateCupsd {
public:
    // Upper bound for the server to start or finish a job; a test that waits so long has failed.
    static constexpr int kPatience = 15000;

    PrivateCupsd() = default;
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    // Empty when the server runs with both printers, else why it could not start (for a skip).
    QString start();

    // What the printer's file holds after the jobs so far; empty while nothing was printed.
    QByteArray output(const QString& printer) const;
    // The options of the printer's last job, as the server handed them to the print filter.
    QByteArray lastJobOptions(const QString& printer) const;
    // Waits until every job the server holds has ended (printed, refused or cancelled); the
    // output of the jobs queued so far is then complete.
    bool waitUntilIdle() const;
    // The last lines of the server's log, to explain a failure.
    QString logTail() const;

private:
    QString path(const QString& name) const;
    QString writeConfiguration();
    QString addPrinter(const QString& name, const QString& acceptedType);
    QString runClient(const QString& program, const QStringList& arguments) const;

    QTemporaryDir m_root;
    QProcess m_cupsd;
};
