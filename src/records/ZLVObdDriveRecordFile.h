#pragma once

#include "DriveRecordLayouts.h"
#include "ZLVDriveRecordFileOf.h"

// The camera's OBD drive-record file (".obd"): 68-byte records that add the car's own data
// (speeds, engine speed, distance, voltage, on/off states, gear) to time and position, shown in
// 26 columns.
class ZLVObdDriveRecordFile : public ZLVDriveRecordFileOf<_OBDDRIVERECORD> {
public:
    ZLVObdDriveRecordFile();

    const char* fileExtension() const override { return "obd"; }
    const char* proposedExportName() const override { return "zelvo_obd"; }
};
