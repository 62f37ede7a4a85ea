/*
 * Carries out one card import on its own std::thread and reports it by signals. The thread reads
 * the folders and the choice stored by the constructor; of what it shares with the outside, only
 * the atomic cancel flag changes while it runs.
 */
#include "ZLVLibraryImportTask.h"

#include "archive/Library.h"

ZLVLibraryImportTask::ZLVLibraryImportTask(QString libraryFolder, QString cardFolder, bool eventsOnly, QObject* parent)
    : QObject(parent)
    , m_libraryFolder(std::move(libraryFolder))
    , m_cardFolder(std::move(cardFolder))
    , m_eventsOnly(eventsOnly)
{
}

ZLVLibraryImportTask::~ZLVLibraryImportTask()
{
    // The flag is set before the join, so the wait lasts only until the import next asks for it.
    cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void ZLVLibraryImportTask::start()
{
    // Call once per task: assigning over a thread that is still joinable ends the program.
    m_thread = std::thread([this] { run(); });
}

void ZLVLibraryImportTask::run()
{
    LibraryImport::Options options;
    options.eventsOnly = m_eventsOnly;
    options.cancelled = [this] { return m_cancelled.load(); };
    options.progress = [this](const LibraryImport::Progress& progress) {
        emit progressed(progress.bytesDone, progress.bytesTotal, static_cast<int>(progress.recordingsDone),
                        static_cast<int>(progress.recordingsTotal));
    };
    try {
        Library library(m_libraryFolder.toStdString(), Library::Access::Write);
        const LibraryImport::Result result = LibraryImport::run(library, m_cardFolder.toStdString(), options);
        emit finished(static_cast<int>(result.status), static_cast<int>(result.copied),
                      static_cast<int>(result.alreadyThere), static_cast<int>(result.refused.size()),
                      QString::fromStdString(result.message));
    } catch (const std::exception& error) {
        // A std::exception escaping the thread would end the program, so it becomes a Failed
        // result.
        emit finished(static_cast<int>(LibraryImport::Status::Failed), 0, 0, 0, QString::fromStdString(error.what()));
    }
}
