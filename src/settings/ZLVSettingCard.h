#pragma once

#include "platform/TKUSBDiskEntity.h"

#include <QString>

#include <optional>

class ZLVVolumeSource;

// The camera card whose settings the settings window edits.
struct ZLVSettingCard {
    std::optional<TKUSBDiskEntity> volume; // the card chosen, when it holds a usable config.bin
    std::optional<QString> settingFilePath; // that card's config.bin
};

// Looks for the camera's card among the mounted USB volumes: the volume chooseCameraVolume picks,
// taken only when its top folder holds a config.bin of exactly one record. A card of another name
// is relabelled "ZELVO" (a failed rename is logged and the card used as it is). Nothing when there
// is no USB volume at all, so that the caller keeps the card it had.
std::optional<ZLVSettingCard> findSettingCard(const ZLVVolumeSource& source);

// Whether the folder holds a config.bin that is a regular file of exactly 500 bytes.
bool holdsSettingFile(const QString& folder);
QString settingFilePathIn(const QString& folder);
