#pragma once

#include "evidence/ZLVIncidentExport.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class PMProgressIndicator;
class QLabel;
class QPushButton;
class ZLVBackgroundJob;
class ZLVBlackBoxData;
class ZLVMediaTools;

// The small window of one incident export: it runs the export on a worker thread and shows its
// progress with the time remaining, a Cancel button, and then the result (with a button that
// opens the new folder) or what went wrong. Closing the window during the export cancels it and
// waits until the worker has cleaned up, so nothing half-written is left behind.
class ZLVIncidentExportController : public QWidget {
    Q_OBJECT
public:
    // The moment being played and the part of it marked for export.
    struct Moment {
        std::string frontPath, rearPath;
        // The front recording's telemetry; may be empty.
        std::shared_ptr<const ZLVBlackBoxData> telemetry;
        double lengthSeconds = 0;
        double fromFraction = 0;
        double toFraction = 1;
        // Seconds since 1970 of the camera's clock at the recording's start, from its name.
        std::optional<int64_t> recordingStart;
    };

    explicit ZLVIncidentExportController(QWidget* parent = nullptr);
    ~ZLVIncidentExportController() override;

    // Exports the moment into a new folder inside `parentFolder` with `tools`; without tools (the
    // module could not be loaded) the window says why, with `toolsError`, and exports nothing.
    void start(const Moment& moment, const QString& parentFolder, const ZLVMediaTools* tools, const QString& toolsError);
    // Asks the export to stop and waits for the worker to finish its clean-up.
    void cancelAndWait();

    bool isRunning() const;
    // How the export ended; nothing while it runs or before it started.
    const std::optional<ZLVIncidentExport::Result>& result() const { return m_result; }

    // The new folder's name: "Incident" and the camera's clock at the range's start, else the
    // computer's clock now.
    static QString folderNameFor(const std::string& startClock);

signals:
    // The export ended, however it ended.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void finish(ZLVIncidentExport::Result result);
    void showOutcome(const QString& text, bool succeeded);
    void openFolder() const;

    PMProgressIndicator* m_progressBar = nullptr;
    QLabel* m_destinationLabel = nullptr;
    QLabel* m_remainingLabel = nullptr;
    QLabel* m_resultLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_openFolderButton = nullptr;
    QPushButton* m_closeButton = nullptr;

    ZLVBackgroundJob* m_job = nullptr;
    std::optional<ZLVIncidentExport::Result> m_result;
};
