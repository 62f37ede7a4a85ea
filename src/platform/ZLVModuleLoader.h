#pragma once

#include <QString>
#include <QStringList>

// Finds one of the viewer's own modules (shared libraries loaded on first use, so that start-up
// does not load what they link) and resolves its one entry point. A module is taken from the
// running program when a test or tool linked it, else looked for beside the program, at its
// installed place relative to the program (so that a moved installation still finds it), and
// last where this build tree made it. A library that is loaded stays loaded.
class ZLVModuleLoader {
public:
    struct Entry {
        QFunctionPointer function = nullptr;
        // Why no candidate gave the entry point; empty when one did.
        QString error;
    };

    // `builtPath` may be empty: a module built beside the program needs none.
    static Entry resolve(const QString& fileName, const char* entryName, const QString& builtPath = {});

    // The places looked at, in order, after the running program itself.
    static QStringList candidatePaths(const QString& fileName, const QString& builtPath);
};
