/*
 * Loads the format window, waits up to ten seconds for its list of volumes and saves the window's
 * own drawing, returning 1 if no list came.
 */
#include "FormatShot.h"

#include "maintenance/window/ZLVFormatWindowController.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kListWaitMs = 10000;
// Lets the window settle after it has been filled.
constexpr int kSettleMs = 300;

} // namespace

int shootFormat(const QString& outPath)
{
    ZLVFormatWindowController window;
    // Attached before the load starts, and asked for a signal already received before waiting,
    // since wait only wakes for a new one.
    QSignalSpy listed(&window, &ZLVFormatWindowController::volumesLoaded);
    window.windowDidLoad();
    window.show();
    if (listed.isEmpty() && !listed.wait(kListWaitMs))
        return 1;
    QTest::qWait(kSettleMs);
    return window.grab().save(outPath) ? 0 : 1;
}
