/*
 * Writes a sample drive of each record kind into a temporary folder, opens it in the drive-record
 * window, opens the map from one of its rows and saves a single screen grab that covers both
 * windows. The kinds go through the same steps one after the other, and the first step that fails
 * ends the run with 1.
 */
#include "DriveRecordsGallery.h"

#include "DriveRecordFixtures.h"
#include "controls/ZLVStrings.h"
#include "display/ZLVMapView.h"
#include "display/ZLVMapWindowController.h"
#include "records/window/ZLVDriveRecordPageViewController.h"
#include "records/window/ZLVDriveRecordWindowController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

struct DriveRecordShot {
    const char* name;
    const char* fileName;
    // Writes count records to path; false stops the gallery before a window is opened.
    bool (*writeSample)(const std::string& path, int count);
};

const DriveRecordShot kShots[] = {
    {"flash", "zelvo_000.drv", writeSampleFlashRecordFile},
    {"obd", "zelvo_000.obd", writeSampleObdRecordFile},
};

// Ten minutes of driving; the row shown on the map lies along the way.
constexpr int kRecordCount = 600;
constexpr int kShownRow = 240;
// As high as the map window beside it.
const QRect kWindowFrame(10, 10, 760, 420);
constexpr int kPatienceMs = 20000;
// Time for the map's tiles once its page is up.
constexpr int kTileWaitMs = 5000;

// Runs the event loop in slices of up to 20 ms until done holds or the patience is used up. The
// condition is asked once more at the end, so one that came true in the last slice still counts.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer patience;
    patience.start();
    while (!done() && patience.elapsed() < kPatienceMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

bool shoot(const QString& file, const QString& out)
{
    // The window is deleted after it closes. The guarded pointer then becomes null, which is what
    // the last wait in this function looks for.
    QPointer<ZLVDriveRecordWindowController> window = ZLVDriveRecordWindowController::openFile(file);
    if (!window)
        return false;
    window->setGeometry(kWindowFrame);
    ZLVDriveRecordPageViewController* page = window->page();
    // Rows arrive while events are processed, so selecting one has to wait until there are some
    // and the loading has ended.
    if (!waitFor([&] { return page->flashDataNum() > 0 && !window->isLoading(); }))
        return false;
    QTableView* table = page->tableView();
    table->selectRow(kShownRow);
    table->scrollTo(table->model()->index(kShownRow, 0), QAbstractItemView::PositionAtCenter);
    page->doubleClickTableRow(kShownRow);
    ZLVMapWindowController* map = page->mapWindowController();
    if (!map || !waitFor([&] { return ZLVMapView::of(map->mapWebView())->isPageLoaded(); }))
        return false;
    QTest::qWait(kTileWaitMs);
    // The smallest rectangle around both frames: frames reaching from x 10 to 770 and from 780 to
    // 1400 give one grab from 10 to 1400.
    const QRect area = window->frameGeometry().united(map->window()->frameGeometry());
    const QPixmap shot = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const bool saved = shot.save(out);
    // Waiting until the window is gone keeps it out of the next kind's picture.
    window->close();
    waitFor([&] { return window.isNull(); });
    return saved;
}

} // namespace

int shootDriveRecordsGallery(const QString& outDir)
{
    ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
    // The window goes when closed; the application must outlive it.
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    for (const DriveRecordShot& shot : kShots) {
        const QString file = folder.filePath(QLatin1String(shot.fileName));
        const QString out = QDir(outDir).filePath(QStringLiteral("drive-records-%1.png").arg(QLatin1String(shot.name)));
        if (!shot.writeSample(file.toStdString(), kRecordCount) || !shoot(file, out))
            return 1;
    }
    return 0;
}
