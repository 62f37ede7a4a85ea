#pragma once

#include <QString>

// Into outDir: progress-overlay.png, the settings window under its loading overlay once the bar
// has moved long enough to word the time remaining, and progress-icon.png, the application icon
// carrying that bar as the taskbar shows it. The settings window reads the card that
// ZELVO_VOLUMES_FILE describes; the bar is driven by hand, nothing is loaded.
int shootProgress(const QString& outDir);
