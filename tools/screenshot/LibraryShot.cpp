/*
 * Imports a card into a library in a temporary folder, opens that library in the viewer and
 * pictures first the main window, then the library window after a place search. The import has to
 * be done before the viewer opens the folder, and the search takes its place from a route stored
 * in the same library. Both temporary folders are removed when the function returns.
 */
#include "LibraryShot.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "app/ZLVLibraryEntry.h"
#include "app/ZLVRecentCardsMenu.h"
#include "app/ZLVTripListController.h"
#include "app/ZLVViewerPreferences.h"
#include "archive/Library.h"
#include "archive/LibraryFileReader.h"
#include "archive/LibraryImport.h"
#include "archive/window/ZLVLibraryWindow.h"
#include "archive/window/ZLVLibraryWindowController.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Takes the pixels from the screen, so whatever covers the window there is in the picture too.
QPixmap grabOnScreen(QWidget* window)
{
    return window->screen()->grabWindow(0, window->x(), window->y(), window->width(), window->height());
}

} // namespace

int shootLibrary(const QString& cardFolder, const QString& outDir)
{
    QTemporaryDir libraryFolder;
    {
        // The block ends the writing library's life before the viewer and the reading one below
        // open the same folder.
        Library library(libraryFolder.path().toStdString(), Library::Access::Write);
        LibraryImport::Options options;
        if (LibraryImport::run(library, cardFolder.toStdString(), options).status != LibraryImport::Status::Done)
            return 1;
    }
    QTemporaryDir settings;
    // Kept in a temporary file, so these preferences start out empty and leave nothing behind.
    ZLVViewerPreferences preferences(settings.filePath(QStringLiteral("viewer.conf")));
    ZLVAppDelegate delegate;
    ZLVRecentCardsMenu recent(preferences);
    ZLVLibraryEntry entry(delegate, recent, libraryFolder.path());
    delegate.applicationDidFinishLaunching();
    delegate.tripList()->setTripsShown(true);
    delegate.openPath(libraryFolder.path());
    QTest::qWait(3000);
    if (!grabOnScreen(delegate.window()).save(QDir(outDir).filePath(QStringLiteral("library-list.png"))))
        return 1;

    // A place the first recording's route passed, as a right click on the map would give it.
    ZLVLibraryWindowController& window = entry.window();
    window.show();
    window.window()->move(40, 40);
    QTest::qWait(500);
    Library library(libraryFolder.path().toStdString(), Library::Access::Read);
    const std::vector<LibraryRecording> recordings = library.index().recordings();
    for (const LibraryRecording& recording : recordings) {
        // The first recording with more than two route points supplies the place, taken from the
        // middle: 9 points give index 4. Recordings with shorter routes are passed over, and if
        // none qualifies the window is pictured without a search.
        const std::vector<LibraryRoutePoint> route
            = LibraryFileReader::routeOf(library.absolutePath(recording.path), recording.seconds);
        if (route.size() > 2) {
            const ZLVGeoPosition& passed = route[route.size() / 2].position;
            window.searchNear(passed.latitude, passed.longitude);
            break;
        }
    }
    QTest::qWait(1000);
    return grabOnScreen(window.window()).save(QDir(outDir).filePath(QStringLiteral("library-search.png"))) ? 0 : 1;
}
