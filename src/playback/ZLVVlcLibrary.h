#pragma once

#include <QString>
#include <QtGlobal>

// libVLC, loaded when it is first called rather than with the program: the library and its core
// (with what they link) took a share of every start, and nothing in the first frame plays. The
// libvlc_ functions the viewer calls are defined in ZLVVlcLibrary.cpp and pass each call on to
// the loaded library, so the code calls libVLC as usual. When the library cannot be loaded, every
// call does nothing and returns zero or null: libvlc_new gives no instance (ZLVVlcInstance), and
// without an instance no other call is reached.
class ZLVVlcLibrary {
public:
    // libVLC 3 by the name it gives itself.
    static constexpr const char* kFileName = "libvlc.so.5";

    // Loads the library once; false when it cannot be loaded.
    static bool load();
    // Why the library could not be loaded; empty when it was, or has not been tried.
    static QString loadError();
    // The library's function `name`, loading the library first; null when there is none.
    static QFunctionPointer resolve(const char* name);
};
