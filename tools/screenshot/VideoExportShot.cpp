/*
 * Plays a recording in the viewer, opens the video export window with its button, pictures it once
 * a preview is shown and then renders the video. Each stage waits for the one before it, and a
 * stage that does not come in time is reported on standard error and returns 1.
 */
#include "VideoExportShot.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "render/window/ZLVVideoExportController.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace {

// Playing long enough for the players and the telemetry.
constexpr int kPlayMs = 6000;
constexpr int kRenderWaitMs = 600000;

} // namespace

int shootVideoExport(const QString& recordingPath, const QString& outDir)
{
    QDir().mkpath(outDir);
    const QString video = QDir(outDir).filePath(QStringLiteral("video.mp4"));
    // Answers the question for the target file in place of a dialog, which would hold up the run.
    ZLVVideoExportController::setFileChooser([video](QWidget*, const QString&) { return video; });
    ZLVAppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    delegate.openPath(recordingPath);
    QTest::qWait(kPlayMs);
    delegate.window()->findChild<QToolButton*>(QStringLiteral("exportVideoButton"))->click();
    auto* window = delegate.window()->findChild<ZLVVideoExportController*>(QStringLiteral("videoExportWindow"));
    if (!window) {
        std::fprintf(stderr, "The video export window did not open.\n");
        return 1;
    }
    // Counts previews from here on; wait runs the event loop for up to a minute until one is
    // shown.
    QSignalSpy previews(window, &ZLVVideoExportController::previewShown);
    if (!previews.wait(60000)) {
        std::fprintf(stderr, "The preview did not come.\n");
        return 1;
    }
    QTest::qWait(300);
    // Pictured before the size is changed below, so the window appears with the size it opened
    // with.
    window->grab().save(QDir(outDir).filePath(QStringLiteral("video-export.png")));
    window->findChild<QComboBox*>(QStringLiteral("videoSize"))->setCurrentIndex(1);
    window->findChild<QPushButton*>(QStringLiteral("videoExport"))->click();
    // A result appears only when the render has ended, failed ones included, hence the separate
    // check of its status.
    if (!QTest::qWaitFor([window] { return window->result().has_value(); }, kRenderWaitMs)) {
        std::fprintf(stderr, "The render did not finish.\n");
        return 1;
    }
    if (window->result()->status != ZLVVideoExport::Status::Done) {
        std::fprintf(stderr, "The render failed: %s\n", window->result()->message.c_str());
        return 1;
    }
    return 0;
}
