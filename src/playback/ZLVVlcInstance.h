#pragma once

#include <QByteArray>
#include <QStringList>

struct libvlc_instance_t;

// The one libVLC instance that every player of the process shares. It is created on first use with
// the viewer's fixed options, the options added before that first use (tests add "--aout=adummy"),
// and the options in the environment variable ZELVO_VLC_ARGS (separated by white space).
//
// libVLC is started without what the viewer has no use for: Lua scripts (meta readers, art
// fetchers, playlist parsers), network look-ups of metadata, subtitle files searched next to a
// recording, subtitle tracks and the text renderer. Its messages go to the logging category
// "zelvo.vlc" (off unless enabled, e.g. QT_LOGGING_RULES="zelvo.vlc=true"), which also shows
// the modules it loads.
class ZLVVlcInstance {
public:
    // The shared instance, created on the first call; nullptr when libVLC cannot start.
    static libvlc_instance_t* shared();

    // Options for the instance; they count only when given before the first shared().
    static void addArguments(const QStringList& arguments);

    // Every option the instance is (or will be) created with, in order.
    static QStringList arguments();

    // What a player hands libVLC for a local file: an MRL that names the file access and the MP4
    // demuxer ("file/mp4:///path", the path percent-encoded). Nothing probes the file for other
    // formats, and libVLC's meta readers, which look the file up by the media's own MRL, cannot
    // open it: TagLib's MP4 parser never reads a recording.
    static QByteArray locationOf(const QString& path);

private:
    static QStringList& extraArguments();
};
