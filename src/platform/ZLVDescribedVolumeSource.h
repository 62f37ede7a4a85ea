#pragma once

#include "ZLVVolumeSource.h"

// Volumes described in a JSON file instead of asked from a disk service: for tests and for
// machines without UDisks2. The file holds
//   {"volumes": [{"volumeName": "ZELVO", "mountedURL": "/media/card", "deviceFilePath": "sdb1",
//                 "deviceModel": "USB Reader", "volumeSize": 8000000000, "writable": true,
//                 "mediaWhole": false, "key": "sdb1", "bus": "usb"}, ...]}
// Only "mountedURL" and "deviceFilePath" are needed; "bus" defaults to "usb", "writable" to
// true, "mediaWhole" to false, "volumeSize" to 0 (a number or a decimal text), "key" to the
// device name, and a missing "deviceModel" means none is known. As with a disk service, an
// entry on another bus, without a mount point or without a device name is not listed.
class ZLVDescribedVolumeSource : public ZLVVolumeSource {
public:
    // An empty path describes a machine without USB volumes.
    explicit ZLVDescribedVolumeSource(QString descriptionPath);

    ZLVVolumeList listVolumes() const override;

    // Rewrites the volume's label in the description (atomically), so the next listing
    // shows the new name as a renamed card would.
    QString renameVolume(const TKUSBDiskEntity& volume, const QString& newName) const override;

private:
    QString m_descriptionPath;
};
