#pragma once

#include "ZLVVolumeSource.h"

#include <QMap>
#include <QStringList>
#include <QVariantMap>

// The properties of one object of the UDisks2 tree, by interface name.
using ZLVDBusInterfaces = QMap<QString, QVariantMap>;
// The UDisks2 object tree as GetManagedObjects returns it, by object path.
using ZLVDBusManagedObjects = QMap<QString, ZLVDBusInterfaces>;

// Mounted USB volumes from the UDisks2 service on the system bus.
class ZLVUDisks2VolumeSource : public ZLVVolumeSource {
public:
    // True when the system bus runs UDisks2 or can start it.
    static bool isAvailable();

    ZLVVolumeList listVolumes() const override;

    // UDisks2's Filesystem.SetLabel on the volume's block device; the service may ask the user
    // to authenticate.
    QString renameVolume(const TKUSBDiskEntity& volume, const QString& newName) const override;

    // Filesystem.Unmount / Filesystem.Mount on the volume's block device (mounted where UDisks2
    // chooses); unmountDisk unmounts every mounted file system of the volume's disk.
    QString unmount(const TKUSBDiskEntity& volume) const override;
    QString unmountDisk(const TKUSBDiskEntity& volume) const override;
    QString mount(const TKUSBDiskEntity& volume) const override;

    // The volumes in a GetManagedObjects answer: block devices with a mounted file system whose
    // drive is connected over USB, in object-path order. The key is the block object's path.
    static std::vector<TKUSBDiskEntity> volumesFromManagedObjects(const ZLVDBusManagedObjects& objects);

    // The block objects with a mounted file system on the disk that holds the block object
    // `volumeKey`: the disk itself and every partition of its partition table, in object-path order.
    static QStringList mountedFilesystemsOfDisk(const ZLVDBusManagedObjects& objects, const QString& volumeKey);
};
