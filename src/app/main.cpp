#include "app/ZLVAppDelegate.h"
#include "app/ZLVStrings.h"

#include <QApplication>
#include <QCommandLineParser>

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

    ZLVAppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    // The texts follow the built-in language from the next start on.
    ZLVStrings::applySupportLanguage();
    if (!parser.positionalArguments().isEmpty())
        delegate.openPath(parser.positionalArguments().first());
    return app.exec();
}
