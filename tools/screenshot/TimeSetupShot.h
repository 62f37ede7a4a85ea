#pragma once

#include <QString>

// A picture of the real time setup window, drawn by the window itself, showing the moment
// 7 March 2024 15:04:09 picked in its controls. The card is whatever ZELVO_VOLUMES_FILE describes.
int shootTimeSetup(const QString& outPath);
