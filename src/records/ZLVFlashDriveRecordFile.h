#pragma once

#include "DriveRecordLayouts.h"
#include "ZLVDriveRecordFileOf.h"

// The camera's flash drive-record file (".drv"): 40-byte records of time, position, distance,
// speeds, fix status, acceleration and supply voltage, shown in 15 columns.
class ZLVFlashDriveRecordFile : public ZLVDriveRecordFileOf<_FLASHDRIVERECORD> {
public:
    ZLVFlashDriveRecordFile();

    const char* fileExtension() const override { return "drv"; }
    const char* proposedExportName() const override { return "zelvo_000"; }
};
