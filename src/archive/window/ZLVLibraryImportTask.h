#pragma once

#include "archive/LibraryImport.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

// One import of a card into the library, run on a thread of its own so the window stays live.
// Progress and the end come back as queued signals; cancel() stops it before its next piece, and
// destroying the task cancels it and waits for its thread, so no signal outlives it.
class ZLVLibraryImportTask : public QObject {
    Q_OBJECT
public:
    ZLVLibraryImportTask(QString libraryFolder, QString cardFolder, bool eventsOnly, QObject* parent = nullptr);
    ~ZLVLibraryImportTask() override;

    void start();
    void cancel() { m_cancelled = true; }

signals:
    void progressed(quint64 bytesDone, quint64 bytesTotal, int recordingsDone, int recordingsTotal);
    // `status` is a LibraryImport::Status; `problem` says why a library could not be opened or an
    // import failed.
    void finished(int status, int copied, int alreadyThere, int refused, const QString& problem);

private:
    void run();

    QString m_libraryFolder;
    QString m_cardFolder;
    bool m_eventsOnly;
    std::atomic<bool> m_cancelled{false};
    std::thread m_thread;
};
