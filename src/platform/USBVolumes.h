#pragma once

#include "TKUSBDiskEntity.h"

#include <QString>

#include <optional>
#include <vector>

class ZLVVolumeSource;

// The label the format window gives the camera's card.
inline const QString kCameraVolumeName = QStringLiteral("ZELVO");

// The mounted USB volumes of this machine, in the platform's order (ZLVVolumeSource::systemSource);
// empty when there are none or the platform cannot tell. Logs each volume's mount path.
std::vector<TKUSBDiskEntity> usbDiskEntities();
std::vector<TKUSBDiskEntity> usbDiskEntities(const ZLVVolumeSource& source);

// The mount path of the first volume whose top folder holds a file of that name.
std::optional<QString> findUSBVolumeWithFile(const QString& fileName);
std::optional<QString> findUSBVolumeWithFile(const std::vector<TKUSBDiskEntity>& volumes,
                                             const QString& fileName);

// The volume most likely to be the camera's card: the first "ZELVO" that is writable and holds
// config.bin, else the first writable "ZELVO", else the first "ZELVO", else the first writable
// volume, else the first volume; none for an empty list.
std::optional<TKUSBDiskEntity> chooseCameraVolume();
std::optional<TKUSBDiskEntity> chooseCameraVolume(const std::vector<TKUSBDiskEntity>& volumes);
