#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "app/ZLVFirstFrameWatch.h"
#include "controls/ZLVStrings.h"
#include "playback/ZLVVlcInstance.h"
#include "records/window/ZLVDriveRecordWindowController.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvo Viewer"));
    QApplication::setOrganizationName(QStringLiteral("Zelvo"));
    QApplication::setApplicationVersion(QStringLiteral(ZELVO_VERSION));
    ZLVStrings::install(app);
    QApplication::setWindowIcon(ZLVStrings::applicationIcon());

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

    // Without libVLC there is nothing to play: say so instead of failing inside the players.
    if (!ZLVVlcInstance::shared()) {
        QMessageBox::critical(nullptr, QStringLiteral("ZELVO"), ZLVStrings::text("viewer.vlc_failed"));
        return 1;
    }

    ZLVAppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    const ZLVFirstFrameWatch firstFrame(*delegate.window(), [] {
        ZLVFirstFrameWatch::reportAndQuitIfAsked();
        // The texts follow the built-in language from the next start on: nothing on screen
        // waits for this settings write, so it comes after the first frame.
        ZLVStrings::applySupportLanguage();
    });
    if (!parser.positionalArguments().isEmpty())
        delegate.openPath(parser.positionalArguments().first());
    return app.exec();
}
