#pragma once

#include <QString>

// Pictures of the drive-record window with its map window beside it, grabbed from the screen
// (run under an X server), as OUT_DIR/drive-records-flash.png and OUT_DIR/drive-records-obd.png.
// The files are sample drives written by the fixture generator's drive-record writers.
int shootDriveRecordsGallery(const QString& outDir);
