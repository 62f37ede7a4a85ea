#pragma once

#include "app/ZLVIncidentRangeController.h"
#include "evidence/window/ZLVIncidentExportController.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QBoxLayout;
class QToolButton;
class QWidget;
class ZLVDualPlayerEngine;
class ZLVMediaList;
class ZLVMediaTools;

// "Export incident..." of the main window: its button and Ctrl+E ask for a folder, then open the
// export window over the moment being played and its marked range. A new play request cancels a
// running export (its recordings are about to change under it) and waits for its clean-up.
class ZLVIncidentExportAction : public QObject {
    Q_OBJECT
public:
    // The moment being played with its marked range; nothing while no recording is loaded.
    using CurrentMoment = std::function<std::optional<ZLVIncidentExportController::Moment>()>;
    // Asks for the folder the incident's folder is made in; empty when the user cancels.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& startFolder)>;
    // The media tools and, without them, why: the export module loaded on first use.
    using ToolsSource = std::function<const ZLVMediaTools*(QString* error)>;

    ZLVIncidentExportAction(QWidget& window, CurrentMoment currentMoment, QObject* parent = nullptr);

    // Puts the button into the row in front of `before` (at its end when `before` is not in it)
    // and its shortcut on the window.
    void addControls(QBoxLayout& row, QWidget* before);

    void exportIncident();

    // The export window opened last; null before the first export.
    ZLVIncidentExportController* exportWindow() const { return m_exportWindow; }

    // The moment the engine plays: its front and rear recordings, the front one's telemetry, its
    // length and the range; nothing while no recording is loaded.
    static std::optional<ZLVIncidentExportController::Moment>
    playedMoment(const ZLVDualPlayerEngine& engine, const ZLVMediaList& list, const ZLVIncidentRangeController::Range& range);

    // Where the folder chooser starts: the folder chosen last, else the documents folder, or the
    // nearest folder above it that exists (a fresh home has no documents folder, and a chooser
    // opened in a missing folder cannot choose).
    static QString startFolderFor(const QString& lastFolder);

    // Seams for tests: the folder chooser (a QFileDialog by default) and where the tools come from.
    static void setFolderChooser(FolderChooser chooser);
    static void setToolsSource(ToolsSource source);

private:
    QWidget& m_window;
    CurrentMoment m_currentMoment;
    QPointer<ZLVIncidentExportController> m_exportWindow;
    QString m_lastFolder;
};
