/*
 * Operates the viewer as a user would: a recording plays, two key presses mark a range, and the
 * export button starts an export whose window is pictured once it has ended. Control passes
 * through the main window, whose controls are found by object name, so a renamed control breaks
 * the lookup. The result is 0 only if the export ended as Done and its picture was saved.
 */
#include "IncidentShot.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "app/ZLVIncidentExportAction.h"
#include "evidence/window/ZLVIncidentExportController.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

// Playing long enough for the players and the telemetry, then time for each seek to settle.
constexpr int kPlayMs = 6000;
constexpr int kSeekMs = 1500;

// Moves the position slider to a fraction of its length and presses key there. With a maximum of
// 1000, 0.25 sets 250. The key follows the wait so that the seek has settled first.
void markAt(ZLVAppDelegate& delegate, double fraction, Qt::Key key)
{
    auto* slider = delegate.window()->findChild<QSlider*>(QStringLiteral("videoPositionSlider"));
    slider->setValue(qRound(fraction * slider->maximum()));
    QTest::qWait(kSeekMs);
    QTest::keyClick(delegate.window(), key);
}

} // namespace

int shootIncident(const QString& recordingPath, const QString& outDir)
{
    QDir().mkpath(outDir);
    // Set before the export starts, so the folder comes from here and no dialog waits for an
    // answer.
    ZLVIncidentExportAction::setFolderChooser([outDir](QWidget*, const QString&) { return outDir; });
    ZLVAppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    delegate.openPath(recordingPath);
    QTest::qWait(kPlayMs);
    // The keys are shortcuts of the window: it must have the focus.
    delegate.window()->activateWindow();
    if (!QTest::qWaitForWindowActive(delegate.window()))
        std::fprintf(stderr, "The window did not become active.\n");
    markAt(delegate, 0.25, Qt::Key_I);
    markAt(delegate, 0.6, Qt::Key_O);
    // The main window with the range's band on its position slider, once it has been painted.
    QTest::qWait(kSeekMs);
    const QWidget& window = *delegate.window();
    window.screen()->grabWindow(0, window.x(), window.y(), window.width(), window.height())
        .save(QDir(outDir).filePath(QStringLiteral("incident-range.png")));
    delegate.window()->findChild<QToolButton*>(QStringLiteral("exportIncidentButton"))->click();
    auto* exportWindow = delegate.window()->findChild<ZLVIncidentExportController*>(QStringLiteral("incidentExportWindow"));
    // The result stays empty while the export runs, so a value means it has ended, well or not;
    // the status is looked at next. The wait gives up after two minutes.
    if (!exportWindow || !QTest::qWaitFor([exportWindow] { return exportWindow->result().has_value(); }, 120000)) {
        std::fprintf(stderr, "The export did not finish.\n");
        return 1;
    }
    if (exportWindow->result()->status != ZLVIncidentExport::Status::Done) {
        std::fprintf(stderr, "The export failed: %s\n", exportWindow->result()->message.c_str());
        return 1;
    }
    QTest::qWait(200);
    return exportWindow->grab().save(QDir(outDir).filePath(QStringLiteral("incident-export.png"))) ? 0 : 1;
}
