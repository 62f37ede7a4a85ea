#pragma once

#include <QString>

class QWidget;
class ZLVMapDisplay;

// Loads the map module when a window first shows a map, so that the viewer starts without
// loading the web engine (test and tool programs link it; the viewer finds it beside itself in
// the build tree, or installed).
class ZLVMapModule {
public:
    static QString fileName();

    // Fills `container` with a new map, or, when the module cannot be loaded, with a notice
    // saying so (the rest of the window works without a map). Returns the map, or null.
    static ZLVMapDisplay* placeIn(QWidget* container);
    // Why the module could not be loaded; empty when it was, or has not been tried.
    static QString loadError();
};
