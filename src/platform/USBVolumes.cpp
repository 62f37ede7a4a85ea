/*
 * Lists the mounted USB volumes and picks one from the list, either by a file in its top folder or
 * by how well it suits the camera. The overloads without a volume list or source enumerate afresh
 * on each call, then pass the result to the overload that does the choosing. To make several
 * choices from the same state, fetch the list once and hand it over.
 */
#include "USBVolumes.h"

#include "ZLVVolumeSource.h"
#include "platform/ZLVLogging.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

const QString kSettingsFileName = QStringLiteral("config.bin");

bool holdsFile(const TKUSBDiskEntity& volume, const QString& fileName)
{
    // Looks at the disk at the time of the call; a folder of that name does not count.
    return QFileInfo(QDir(volume.mountedURL()).filePath(fileName)).isFile();
}

bool isNamedForCamera(const TKUSBDiskEntity& volume)
{
    return volume.volumeName() == kCameraVolumeName;
}

using VolumeTest = std::function<bool(const TKUSBDiskEntity&)>;

// The passes of the camera volume choice, most telling first.
const VolumeTest kCameraVolumePasses[] = {
    [](const TKUSBDiskEntity& v) { return isNamedForCamera(v) && v.writable() && holdsFile(v, kSettingsFileName); },
    [](const TKUSBDiskEntity& v) { return isNamedForCamera(v) && v.writable(); },
    isNamedForCamera,
    [](const TKUSBDiskEntity& v) { return v.writable(); },
    [](const TKUSBDiskEntity&) { return true; },
};

} // namespace

std::vector<TKUSBDiskEntity> usbDiskEntities(const ZLVVolumeSource& source)
{
    ZLVVolumeList list = source.listVolumes();
    // An error is only logged: volumes listed along with it are still returned.
    if (!list.error.isEmpty())
        qCInfo(zlvVolumesLog).noquote() << "error=" + list.error;
    for (const TKUSBDiskEntity& volume : list.volumes)
        qCInfo(zlvVolumesLog).noquote() << volume.mountedURL();
    // A member of a local is not moved on return by itself, so without std::move the vector would
    // be copied.
    return std::move(list.volumes);
}

std::vector<TKUSBDiskEntity> usbDiskEntities()
{
    return usbDiskEntities(*ZLVVolumeSource::systemSource());
}

std::optional<QString> findUSBVolumeWithFile(const std::vector<TKUSBDiskEntity>& volumes, const QString& fileName)
{
    const auto found = std::find_if(volumes.begin(), volumes.end(),
                                    [&](const TKUSBDiskEntity& v) { return holdsFile(v, fileName); });
    if (found == volumes.end())
        return std::nullopt;
    return found->mountedURL();
}

std::optional<QString> findUSBVolumeWithFile(const QString& fileName)
{
    return findUSBVolumeWithFile(usbDiskEntities(), fileName);
}

std::optional<TKUSBDiskEntity> chooseCameraVolume(const std::vector<TKUSBDiskEntity>& volumes)
{
    // The passes form the outer loop, so a better match late in the list beats a weaker one before
    // it. With a writable "DATA" followed by a read-only "ZELVO", the third pass picks "ZELVO"
    // before the fourth could take "DATA".
    for (const VolumeTest& pass : kCameraVolumePasses) {
        const auto found = std::find_if(volumes.begin(), volumes.end(), pass);
        if (found != volumes.end())
            return *found;
    }
    return std::nullopt;
}

std::optional<TKUSBDiskEntity> chooseCameraVolume()
{
    return chooseCameraVolume(usbDiskEntities());
}
