#pragma once

#include <QString>

class QWidget;
class ZLVMapDisplay;

// Loads the map module when a window first shows a map, so that the viewer starts without
// loading the web engine. The module is looked for where it was linked (test and tool programs
// link it), beside the program (the build tree) and at its installed place relative to the
// program. It is loaded once and stays loaded.
class ZLVMapModule {
public:
    // The module's file name, and its folder relative to the program's installed folder.
    static QString fileName();
    static QString installedRelativeDir();

    // Fills `container` with a new map, or, when the module cannot be loaded, with a notice
    // saying so (the rest of the window works without a map). Returns the map, or null.
    static ZLVMapDisplay* placeIn(QWidget* container);
    // Why the module could not be loaded; empty when it was, or has not been tried.
    static QString loadError();
};
