#pragma once

#include "TKUSBDiskEntity.h"

#include <QString>
#include <QVariantMap>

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

    // Unmounts the volume's file system. Returns an empty text on success, else what went wrong.
    virtual QString unmount(const TKUSBDiskEntity& volume) const = 0;
    // Unmounts every mounted file system of the disk that holds the volume: the volume itself and
    // any other mounted partition of the same disk. Returns an empty text, else the first failure.
    virtual QString unmountDisk(const TKUSBDiskEntity& volume) const = 0;
    // Mounts the volume's file system again, where the source chooses. Returns an empty text on
    // success, else what went wrong.
    virtual QString mount(const TKUSBDiskEntity& volume) const = 0;

    // Writes the camera's FAT32 file system over the unmounted volume's medium, with
    // `sectorsPerCluster` sectors per cluster (see FatFormatCommand.h). Runs zelvo-format-helper
    // with administrator privileges, which erases only an unmounted block device on a removable
    // USB medium. Returns the error record of runShellScript: empty on success; the error number 1
    // means the medium is write-protected (the other numbers are the helper's exit statuses).
    virtual QVariantMap eraseVolume(const TKUSBDiskEntity& volume, int sectorsPerCluster) const;

    // Why the volume cannot be erased at all, found out before anything is touched (no backup, no
    // unmount); empty when the erase may be tried. A device is judged by the format helper itself.
    virtual QString eraseRefusal(const TKUSBDiskEntity& volume) const;

    // The source of this machine: the volume list described in the file that ZELVO_VOLUMES_FILE
    // names, when set (tests and machines without a disk service); else UDisks2 when the system
    // bus offers it; else a source without volumes.
    static std::unique_ptr<ZLVVolumeSource> systemSource();
};
