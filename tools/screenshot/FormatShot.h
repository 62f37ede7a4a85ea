#pragma once

#include <QString>

// A picture of the real format window, drawn by the window itself, once it has listed the cards
// that ZELVO_VOLUMES_FILE describes (the first one chosen). Nothing is formatted.
int shootFormat(const QString& outPath);
