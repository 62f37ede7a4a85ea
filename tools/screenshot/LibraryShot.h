#pragma once

#include <QString>

// Pictures of the library, for the documentation: the card imported into a library of its own,
// listed in the main window (with its Library button), and the library window after a place
// search near a point the card's first drive passed.
//   library-list.png, library-search.png in OUT_DIR
int shootLibrary(const QString& cardFolder, const QString& outDir);
