#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "app/ZLVFirstFrameWatch.h"
#include "app/ZLVViewerPreferences.h"
#include "app/ZLVViewerSession.h"
#include "controls/ZLVScreenKeeper.h"
#include "controls/ZLVStrings.h"
#include "platform/ZLVLogging.h"
#include "playback/ZLVVlcInstance.h"
#include "records/window/ZLVDriveRecordWindowController.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

int main(int argc, char** argv)
{
    // No OpenGL contexts shared application-wide (Qt::AA_ShareOpenGLContexts): asking for them
    // makes one at once, loading the desktop's whole graphics stack into every start (on a
    // software renderer, a compiler with it) for a map made after the first frame. The map
    // module's web engine sets up what it shares when it is loaded.
    // Diagnostics stay in their logging categories unless asked for; the web engine (started
    // with the map, after the first frame) reads its switches from the environment.
    ZLVLogging::quietWebEngine();
    ZLVLogging::routeTelemetryLog();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvo Viewer"));
    QApplication::setOrganizationName(QStringLiteral("Zelvo"));
    QApplication::setApplicationVersion(QStringLiteral(ZELVO_VERSION));
    // The installed desktop entry (zelvo-viewer.desktop): its icon and name for the window, and
    // the same id the launcher entry's progress is sent for (ZLVLauncherEntry).
    QGuiApplication::setDesktopFileName(QStringLiteral("zelvo-viewer"));
    ZLVStrings::install(app);
    // Every window and dialog opens and grows inside the area its screen leaves to windows.
    ZLVScreenKeeper::install();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays and inspects the recordings of a two-camera dash cam."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("path"),
                                 QStringLiteral("A card folder, a recording to play, or a drive-record file (.drv, .obd)."),
                                 QStringLiteral("[PATH]"));
    parser.process(app);

    // A drive-record file (from a file manager, say) opens in a window of its own, without players.
    const QStringList paths = parser.positionalArguments();
    if (!paths.isEmpty() && ZLVDriveRecordWindowController::openFile(paths.first()))
        return app.exec();

    ZLVAppDelegate delegate;
    ZLVViewerPreferences preferences;
    ZLVViewerSession session(delegate, preferences);
    delegate.applicationDidFinishLaunching(session.savedFrame());
    // libVLC starts after the first frame (starting it, with its plugins, was a large part of
    // the start), and so does opening a card, whose recordings need it. So does the window icon:
    // drawing it loads the SVG icon engine, and the launcher knows the icon by the desktop file.
    const ZLVFirstFrameWatch firstFrame(*delegate.window(), [&] {
        ZLVFirstFrameWatch::reportAndQuitIfAsked();
        QApplication::setWindowIcon(ZLVStrings::applicationIcon());
        // Under a fixed built-in language the texts follow it from the next start on; this build
        // follows the desktop's language and leaves the preference alone. Nothing on screen waits
        // for a settings write, so the step comes after the first frame.
        ZLVStrings::applySupportLanguage();
        // Without libVLC there is nothing to play: say so instead of failing inside the players.
        if (!ZLVVlcInstance::shared()) {
            QMessageBox::critical(delegate.window(), QStringLiteral("ZELVO"), ZLVStrings::text("viewer.vlc_failed"));
            QCoreApplication::exit(1);
            return;
        }
        if (!paths.isEmpty())
            delegate.openPath(paths.first());
        else
            session.reopenLastCard();
    });
    return app.exec();
}
