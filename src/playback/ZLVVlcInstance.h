#pragma once

#include <QStringList>

struct libvlc_instance_t;

// The one libVLC instance that every player of the process shares. It is created on first use with
// the viewer's fixed options, the options added before that first use (tests add "--aout=adummy"),
// and the options in the environment variable ZELVO_VLC_ARGS (separated by white space).
class ZLVVlcInstance {
public:
    // The shared instance, created on the first call; nullptr when libVLC cannot start.
    static libvlc_instance_t* shared();

    // Options for the instance; they count only when given before the first shared().
    static void addArguments(const QStringList& arguments);

    // Every option the instance is (or will be) created with, in order.
    static QStringList arguments();

private:
    static QStringList& extraArguments();
};
