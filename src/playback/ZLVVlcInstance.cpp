#include "ZLVVlcInstance.h"

#include <vlc/vlc.h>

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtGlobal>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// Off unless enabled: libVLC's own warnings about a damaged file would only fill the terminal.
Q_LOGGING_CATEGORY(vlcLog, "zelvo.vlc", QtCriticalMsg)

const QStringList kFixedArguments = {
    // Nothing is drawn over the picture: a snapshot would otherwise show its own file name and a
    // thumbnail of itself in the top left corner of the video for a few seconds (over the paused
    // picture behind the print panel, say), and the window shows no media title. Nothing draws
    // text at all, so no text renderer.
    QStringLiteral("--no-osd"),
    QStringLiteral("--no-snapshot-preview"),
    QStringLiteral("--no-video-title-show"),
    QStringLiteral("--no-spu"),
    QStringLiteral("--text-renderer=none"),
    // What a recording does not need, and what would read more than the recording: Lua scripts
    // (meta readers, art fetchers, playlist parsers), metadata fetched over the network, and
    // subtitle files looked for beside the recording on the card.
    QStringLiteral("--no-lua"),
    QStringLiteral("--no-metadata-network-access"),
    QStringLiteral("--no-sub-autodetect-file"),
    QStringLiteral("--quiet"),
    // libVLC keeps a resampler in the sound chain to follow the output's clock. The default one
    // filters every sample even at 1:1 (over 1% of two players' CPU); soxr passes the samples
    // through until the rates differ, and resamples as well as the default when they do.
    QStringLiteral("--audio-resampler=soxr,any"),
};

// The MRL prefix: the file access and the MP4 demuxer, chosen by name.
constexpr char kLocationPrefix[] = "file/mp4://";

QStringList environmentArguments()
{
    const QString text = qEnvironmentVariable("ZELVO_VLC_ARGS");
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QtMsgType messageTypeOf(int level)
{
    if (level >= LIBVLC_WARNING)
        return QtWarningMsg;
    return level >= LIBVLC_NOTICE ? QtInfoMsg : QtDebugMsg;
}

// Runs on libVLC's threads; formats nothing unless the category asks for the message.
void forwardLogMessage(void*, int level, const libvlc_log_t* context, const char* format, va_list arguments)
{
    const QtMsgType type = messageTypeOf(level);
    if (!vlcLog().isEnabled(type))
        return;
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    const char* module = nullptr;
    libvlc_log_get_context(context, &module, nullptr, nullptr);
    const QString line = QStringLiteral("[%1] %2").arg(QLatin1String(module ? module : "?"), QString::fromUtf8(text));
    if (type == QtWarningMsg)
        qCWarning(vlcLog).noquote() << line;
    else if (type == QtInfoMsg)
        qCInfo(vlcLog).noquote() << line;
    else
        qCDebug(vlcLog).noquote() << line;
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
    libvlc_instance_t* instance = libvlc_new(static_cast<int>(argv.size()), argv.data());
    if (instance)
        libvlc_log_set(instance, &forwardLogMessage, nullptr);
    return instance;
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

QByteArray ZLVVlcInstance::locationOf(const QString& path)
{
    // The file name's own bytes, every one but the separators percent-encoded, as libVLC encodes
    // a path itself.
    const QByteArray bytes = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    return QByteArray(kLocationPrefix) + bytes.toPercentEncoding("/");
}
