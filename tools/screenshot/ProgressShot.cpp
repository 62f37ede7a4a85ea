#include "ProgressShot.h"

#include "controls/PMProgressIndicatorController.h"
#include "controls/ZLVLoadingOverlay.h"
#include "controls/ZLVStrings.h"
#include "settings/window/ZLVSettingController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

namespace {

constexpr int kLoadWaitMs = 10000;
constexpr int kOwnOverlayEndMs = 1000;
// A quarter done 5 s after the overlay showed leaves about 15 s at that pace.
constexpr int kEstimateWaitMs = 5000;
constexpr double kFirstPercent = 10.0;
constexpr double kSecondPercent = 25.0;
constexpr int kSettleMs = 300;

} // namespace

int shootProgress(const QString& outDir)
{
    // The icon the bars are drawn over is the application's own, taken when the first bar shows.
    QApplication::setWindowIcon(ZLVStrings::applicationIcon());
    ZLVSettingController window;
    window.resize(820, 640);
    window.windowDidLoad();
    window.show();
    QElapsedTimer patience;
    patience.start();
    while ((window.lastSelectedTabIndex() < 0 || window.isLoading()) && patience.elapsed() < kLoadWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    // The window's own overlay closes at its next tick after the load; let that pass first.
    QTest::qWait(kOwnOverlayEndMs);
    ZLVLoadingOverlay* overlay = window.loadingOverlay();
    overlay->showWithTitle(QStringLiteral("Loading..."));
    overlay->setProgress(kFirstPercent);
    QTest::qWait(kEstimateWaitMs);
    overlay->setProgress(kSecondPercent);
    QTest::qWait(kSettleMs);
    if (overlay->progressText().isEmpty() || !window.grab().save(QDir(outDir).filePath(QStringLiteral("progress-overlay.png"))))
        return 1;
    PMProgressIndicatorController* dock = PMProgressIndicatorController::sharedInstance();
    dock->drawProgressIndicators();
    return dock->currentIcon().save(QDir(outDir).filePath(QStringLiteral("progress-icon.png"))) ? 0 : 1;
}
