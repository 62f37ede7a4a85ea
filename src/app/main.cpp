#include "app/ZLVAppDelegate.h"
#include "controls/ZLVStrings.h"
#include "playback/ZLVVlcInstance.h"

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
    parser.addPositionalArgument(QStringLiteral("path"), QStringLiteral("A card folder, or a recording to play."),
                                 QStringLiteral("[PATH]"));
    parser.process(app);

    // Without libVLC there is nothing to play: say so instead of failing inside the players.
    if (!ZLVVlcInstance::shared()) {
        QMessageBox::critical(nullptr, QStringLiteral("ZELVO"), ZLVStrings::text("viewer.vlc_failed"));
        return 1;
    }

    ZLVAppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    // The texts follow the built-in language from the next start on.
    ZLVStrings::applySupportLanguage();
    if (!parser.positionalArguments().isEmpty())
        delegate.openPath(parser.positionalArguments().first());
    return app.exec();
}
