#pragma once

#include "app/ZLVIncidentRangeController.h"
#include "app/ZLVListTrip.h"
#include "render/window/ZLVVideoExportController.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QWidget;
class ZLVDualPlayerEngine;
class ZLVMediaList;

// "Export video..." of the main window: its head-bar button and Ctrl+Shift+E open the video
// export window over the moment being played, its marked range and, when the list shows trips,
// its trip. The render module is loaded then, on first use.
class ZLVVideoExportAction : public QObject {
    Q_OBJECT
public:
    // What can be rendered now; nothing while no recording is loaded.
    using CurrentDrive = std::function<std::optional<ZLVVideoExportController::Drive>()>;

    ZLVVideoExportAction(QWidget& window, CurrentDrive currentDrive, QObject* parent = nullptr);

    // Puts the button into the row in front of `before` and its shortcut on the window.
    void addControls(QBoxLayout& row, QWidget* before);
    void exportVideo();
    ZLVVideoExportController* exportWindow() const { return m_exportWindow; }

    // The played moment's range, the whole moment and, when `listTrips` (the list's trips, empty
    // while it shows plain recordings) holds the played entry, the whole trip.
    static std::optional<ZLVVideoExportController::Drive> playedDrive(const ZLVDualPlayerEngine& engine,
                                                                      const ZLVMediaList& list,
                                                                      const ZLVIncidentRangeController::Range& range,
                                                                      const std::vector<ZLVListTrip>& listTrips);

private:
    QWidget& m_window;
    CurrentDrive m_currentDrive;
    QPointer<ZLVVideoExportController> m_exportWindow;
};
