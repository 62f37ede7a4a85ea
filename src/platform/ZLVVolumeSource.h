#pragma once

#include "TKUSBDiskEntity.h"

#include <QString>

#include <memory>
#include <vector>

// The mounted USB volumes of one enumeration, in the platform's order, or the reason why
// there are none to be had.
struct ZLVVolumeList {
    std::vector<TKUSBDiskEntity> volumes;
    QString error; // empty when the platform answered
};

// Where the list of mounted USB volumes comes from. Every call asks afresh and keeps no
// state, so a source may be used from any thread.
class ZLVVolumeSource {
public:
    virtual ~ZLVVolumeSource() = default;

    // Mounted file systems on USB devices that have a device name.
    virtual ZLVVolumeList listVolumes() const = 0;

    // Gives the volume a new label; returns an empty text on success, else what went wrong.
    virtual QString renameVolume(const TKUSBDiskEntity& volume, const QString& newName) const = 0;

    // The source of this machine: the volume list described in the file that ZELVO_VOLUMES_FILE
    // names, when set (tests and machines without a disk service); else UDisks2 when the system
    // bus offers it; else a source without volumes.
    static std::unique_ptr<ZLVVolumeSource> systemSource();
};
