#pragma once

#include <QString>

// Pictures of every page of the real settings window, drawn by the window itself, as
// OUT_DIR/settings-<page>.png; pages named in koreanPages are taken with the Korean texts
// as settings-<page>-ko.png. The card is whatever ZELVO_VOLUMES_FILE describes.
int shootSettingsGallery(const QString& outDir, const QStringList& koreanPages);
