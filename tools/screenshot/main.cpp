// Takes a picture of the real viewer window playing a recording, for the documentation:
//   zelvo-screenshot PATH OUT.png [--map] [--full-screen] [--trips] [--seconds N]
//   zelvo-screenshot --settings OUT_DIR   every settings page (the video page also in Korean)
//   zelvo-screenshot --time-setup OUT.png the time setup window
//   zelvo-screenshot --format OUT.png     the format window over the described cards
//   zelvo-screenshot --drive-records OUT_DIR   both drive-record windows with their map
//   zelvo-screenshot --progress OUT_DIR   the loading overlay's remaining time and the icon's bar
//   zelvo-screenshot --empty OUT.png      the window started without a card (its cards offered)
//   zelvo-screenshot RECORDING --incident OUT_DIR   an incident export of a range and its window
//   zelvo-screenshot CARD --library OUT_DIR   the card imported into a library: its list and a place search
//   zelvo-screenshot RECORDING --video-export OUT_DIR   the video export window, and its video
// PATH is a card folder or a recording (a recording is played). Run it under an X server
// (xvfb-run): it grabs the screen, so the video and the map page are in the picture as shown.
#include "app/ZLVAppDelegate.h"
#include "DriveRecordsGallery.h"
#include "FormatShot.h"
#include "IncidentShot.h"
#include "LibraryShot.h"
#include "VideoExportShot.h"
#include "ProgressShot.h"
#include "SettingsGallery.h"
#include "TimeSetupShot.h"
#include "controls/ZLVScreenKeeper.h"
#include "controls/ZLVStrings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "app/CustomWindow.h"
#include "app/ZLVTripListController.h"

#include <algorithm>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvo Viewer"));
    ZLVStrings::install(app);
    // Every window and dialog opens and grows inside the area its screen leaves to windows.
    ZLVScreenKeeper::install();

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("path"), QStringLiteral("Card folder or recording."));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("PNG file to write."));
    const QCommandLineOption mapOption(QStringLiteral("map"), QStringLiteral("Show the map panel."));
    const QCommandLineOption fullScreenOption(QStringLiteral("full-screen"),
                                              QStringLiteral("Full screen with its control bar, for the last two seconds."));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Play this long first."),
                                           QStringLiteral("N"), QStringLiteral("6"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"), QStringLiteral("Every settings page into a folder."),
                                            QStringLiteral("OUT_DIR"));
    const QCommandLineOption timeSetupOption(QStringLiteral("time-setup"), QStringLiteral("The time setup window."),
                                             QStringLiteral("OUT.png"));
    const QCommandLineOption formatOption(QStringLiteral("format"), QStringLiteral("The format window."),
                                          QStringLiteral("OUT.png"));
    const QCommandLineOption driveRecordsOption(QStringLiteral("drive-records"),
                                                QStringLiteral("Both drive-record windows with their map into a folder."),
                                                QStringLiteral("OUT_DIR"));
    const QCommandLineOption progressOption(QStringLiteral("progress"),
                                            QStringLiteral("The loading overlay with its remaining time, and the icon with its bar."),
                                            QStringLiteral("OUT_DIR"));
    parser.addOptions({mapOption, secondsOption, settingsOption, timeSetupOption, formatOption, driveRecordsOption});
    parser.addOption(progressOption);
    parser.addOption(fullScreenOption);
    const QCommandLineOption emptyOption(QStringLiteral("empty"), QStringLiteral("The window without a card."),
                                         QStringLiteral("OUT.png"));
    parser.addOption(emptyOption);
    const QCommandLineOption incidentOption(QStringLiteral("incident"),
                                            QStringLiteral("An incident export of the recording into a folder."),
                                            QStringLiteral("OUT_DIR"));
    parser.addOption(incidentOption);
    const QCommandLineOption videoExportOption(QStringLiteral("video-export"),
                                               QStringLiteral("The video export window and a video of the recording."),
                                               QStringLiteral("OUT_DIR"));
    parser.addOption(videoExportOption);
    const QCommandLineOption tripsOption(QStringLiteral("trips"), QStringLiteral("The recording list grouped into trips."));
    parser.addOption(tripsOption);
    const QCommandLineOption libraryOption(QStringLiteral("library"),
                                           QStringLiteral("The card imported into a library: its list and a place search."),
                                           QStringLiteral("OUT_DIR"));
    parser.addOption(libraryOption);
    parser.addHelpOption();
    parser.process(app);
    if (parser.isSet(settingsOption))
        return shootSettingsGallery(parser.value(settingsOption), {QStringLiteral("basic")});
    if (parser.isSet(timeSetupOption))
        return shootTimeSetup(parser.value(timeSetupOption));
    if (parser.isSet(formatOption))
        return shootFormat(parser.value(formatOption));
    if (parser.isSet(driveRecordsOption))
        return shootDriveRecordsGallery(parser.value(driveRecordsOption));
    if (parser.isSet(progressOption))
        return shootProgress(parser.value(progressOption));
    if (parser.isSet(incidentOption) && parser.positionalArguments().size() == 1)
        return shootIncident(parser.positionalArguments().at(0), parser.value(incidentOption));
    if (parser.isSet(libraryOption) && parser.positionalArguments().size() == 1)
        return shootLibrary(parser.positionalArguments().at(0), parser.value(libraryOption));
    if (parser.isSet(videoExportOption) && parser.positionalArguments().size() == 1)
        return shootVideoExport(parser.positionalArguments().at(0), parser.value(videoExportOption));
    const bool empty = parser.isSet(emptyOption);
    if (!empty && parser.positionalArguments().size() != 2)
        parser.showHelp(2);

    ZLVAppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    delegate.tripList()->setTripsShown(parser.isSet(tripsOption));
    // A card's trips: the first one plays through, as a double click on its header starts it.
    if (parser.isSet(tripsOption) && QFileInfo(parser.positionalArguments().value(0)).isDir())
        QObject::connect(delegate.tripList(), &ZLVTripListController::tripsListed, &delegate,
                         [&delegate] { delegate.tripList()->playRow(0); }, Qt::SingleShotConnection);
    // A finished scan shows the recording list again, so the map is chosen after it.
    if (parser.isSet(mapOption))
        QObject::connect(&delegate, &ZLVAppDelegate::mediaListReloaded, &delegate, &ZLVAppDelegate::clickMapViewButton);
    if (!empty)
        delegate.openPath(parser.positionalArguments().at(0));

    const QString out = empty ? parser.value(emptyOption) : parser.positionalArguments().at(1);
    const int waitMs = static_cast<int>(parser.value(secondsOption).toDouble() * 1000);
    int status = 1;
    // A new play request leaves full screen: it is entered once the recording plays.
    constexpr int kFullScreenSettleMs = 2000;
    if (parser.isSet(fullScreenOption))
        QTimer::singleShot(std::max(0, waitMs - kFullScreenSettleMs), &delegate, &ZLVAppDelegate::toggleFullScreen);
    QTimer::singleShot(waitMs, &app, [&] {
        const QPixmap shot = delegate.window()->screen()->grabWindow(0, delegate.window()->x(), delegate.window()->y(),
                                                                     delegate.window()->width(), delegate.window()->height());
        status = shot.save(out) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
