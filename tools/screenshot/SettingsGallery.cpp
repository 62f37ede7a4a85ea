/*
 * Pictures the pages of the settings window one by one, first in English and then the requested
 * ones in Korean. Each language gets a window of its own, built after its texts are installed, so
 * the labels come out in that language. A picture that cannot be saved ends the run with 1.
 */
#include "SettingsGallery.h"

#include "controls/ZLVSegmentedControl.h"
#include "controls/ZLVStrings.h"
#include "settings/window/ZLVSettingController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

namespace {

// Indexed by tab, so the order has to follow the window's tabs. The names both select pages and
// form the file names: "basic" with the suffix "-ko" gives settings-basic-ko.png.
const char* const kPageNames[ZLVSettingController::kTabCount] = {"video", "basic", "gps", "aux",
                                                                  "motion", "adas", "audio", "drive-records"};

bool shootPages(const QString& outDir, const QStringList& pages, const QString& suffix)
{
    ZLVSettingController window;
    window.resize(820, 640);
    window.windowDidLoad();
    window.show();
    QElapsedTimer patience;
    patience.start();
    // A negative tab index means no page has been chosen yet. After ten seconds the pictures are
    // taken as the window stands.
    while ((window.lastSelectedTabIndex() < 0 || window.isLoading()) && patience.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    auto* tabs = window.findChild<ZLVSegmentedControl*>(QStringLiteral("functionSegmentedControl"));
    for (int index = 0; index < ZLVSettingController::kTabCount; ++index) {
        if (!pages.contains(QLatin1String(kPageNames[index])))
            continue;
        window.changeViewController(index);
        // The page was switched directly, so the tab bar is set as well to highlight the same
        // page.
        tabs->setSelectedSegment(index);
        QTest::qWait(300);
        const QString path = QDir(outDir).filePath(QStringLiteral("settings-%1%2.png").arg(kPageNames[index], suffix));
        if (!window.grab().save(path))
            return false;
    }
    return true;
}

} // namespace

int shootSettingsGallery(const QString& outDir, const QStringList& koreanPages)
{
    QStringList allPages;
    for (const char* name : kPageNames)
        allPages.append(QLatin1String(name));
    allPages.removeLast(); // the drive-record tab is pictured with its map by --drive-records
    ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
    if (!shootPages(outDir, allPages, QString()))
        return 1;
    ZLVStrings::install(*qApp, QStringList{QStringLiteral("ko")});
    return shootPages(outDir, koreanPages, QStringLiteral("-ko")) ? 0 : 1;
}
