#include "ZLVVlcInstance.h"

#include <vlc/vlc.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QtGlobal>

#include <vector>

namespace {

// Nothing is drawn over the picture: a snapshot would otherwise show its own file name and a
// thumbnail of itself in the top left corner of the video for a few seconds (over the paused
// picture behind the print panel, say), and the window shows no media title.
const QStringList kFixedArguments = {
    QStringLiteral("--no-osd"),
    QStringLiteral("--no-snapshot-preview"),
    QStringLiteral("--no-video-title-show"),
    QStringLiteral("--quiet"),
};

QStringList environmentArguments()
{
    const QString text = qEnvironmentVariable("ZELVO_VLC_ARGS");
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

libvlc_instance_t* createInstance(const QStringList& arguments)
{
    std::vector<QByteArray> encoded;
    encoded.reserve(arguments.size());
    for (const QString& argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    std::vector<const char*> argv;
    argv.reserve(encoded.size());
    for (const QByteArray& argument : encoded)
        argv.push_back(argument.constData());
    return libvlc_new(static_cast<int>(argv.size()), argv.data());
}

} // namespace

QStringList& ZLVVlcInstance::extraArguments()
{
    static QStringList arguments;
    return arguments;
}

void ZLVVlcInstance::addArguments(const QStringList& arguments)
{
    extraArguments() += arguments;
}

QStringList ZLVVlcInstance::arguments()
{
    return kFixedArguments + extraArguments() + environmentArguments();
}

libvlc_instance_t* ZLVVlcInstance::shared()
{
    // Lives until the process ends: players may be released late during shutdown.
    static libvlc_instance_t* const instance = createInstance(arguments());
    return instance;
}
