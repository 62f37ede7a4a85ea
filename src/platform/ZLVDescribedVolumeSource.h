#pragma once

#include "ZLVVolumeSource.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <utility>
#include <vector>

// Volumes described in a JSON file instead of asked from a disk service: for tests and for
// machines without UDisks2. The file holds
//   {"volumes": [{"volumeName": "ZELVO", "mountedURL": "/media/card", "deviceFilePath": "sdb1",
//                 "deviceModel": "USB Reader", "volumeSize": 8000000000, "writable": true,
//                 "mediaWhole": false, "key": "sdb1", "bus": "usb"}, ...]}
// Only "mountedURL" and "deviceFilePath" are needed; "bus" defaults to "usb", "writable" to
// true, "mediaWhole" to false, "volumeSize" to 0 (a number or a decimal text), "key" to the
// device name, and a missing "deviceModel" means none is known. As with a disk service, an
// entry on another bus, without a mount point or without a device name is not listed.
//
// Mounting and unmounting only record the state in the entry ("mounted", true when missing); an
// unmounted entry is not listed. Entries with the same "disk" (by default each entry is a disk of
// its own) are the partitions of one disk for unmountDisk.
//
// An entry with "imageFile": "/abs/card.img" is a card held in a disk image (a regular file: a
// device, FIFO or folder there is refused), its mount folder standing for the mounted file system. Erasing it runs mkfs.fat on the image, without privileges,
// empties the mount folder, as a fresh file system is empty, and gives the entry the new label.
// Unmounting it writes the mount
// folder's files into the image (mtools' mcopy), as ejecting a card keeps what was written to it;
// an image that holds no FAT file system yet has nothing to receive them. A missing "volumeSize"
// is the image's size.
class ZLVDescribedVolumeSource : public ZLVVolumeSource {
public:
    // An empty path describes a machine without USB volumes.
    explicit ZLVDescribedVolumeSource(QString descriptionPath);

    ZLVVolumeList listVolumes() const override;

    // Rewrites the volume's label in the description (atomically), so the next listing
    // shows the new name as a renamed card would.
    QString renameVolume(const TKUSBDiskEntity& volume, const QString& newName) const override;

    QString unmount(const TKUSBDiskEntity& volume) const override;
    QString unmountDisk(const TKUSBDiskEntity& volume) const override;
    QString mount(const TKUSBDiskEntity& volume) const override;

    // A disk image is erased here, with the helper's exit statuses in the error record (a mounted
    // entry is refused, as the helper refuses a mounted device); any other entry as a real device.
    QVariantMap eraseVolume(const TKUSBDiskEntity& volume, int sectorsPerCluster) const override;
    // An image entry whose "imageFile" is not a regular file (a device, a FIFO, a folder, a link to
    // one of them) or whose paths are not absolute is refused here, and by the erase itself.
    QString eraseRefusal(const TKUSBDiskEntity& volume) const override;

    // The mount folder and the image of every image entry whose paths are absolute, mounted or
    // not; none when the list cannot be read.
    std::vector<std::pair<QString, QString>> imageCards() const;

private:
    // The described entries and the index of the volume's entry among them, or what went wrong.
    struct Entries {
        QJsonObject root;
        QJsonArray entries;
        int volumeIndex;
        QString error;
    };
    Entries readEntries(const TKUSBDiskEntity& volume) const;
    // Lets `change` edit the entries (given the volume's index) and writes them back.
    QString changeEntries(const TKUSBDiskEntity& volume, const std::function<QString(QJsonArray&, int)>& change) const;

    QString m_descriptionPath;
};
