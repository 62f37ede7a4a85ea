/*
 * Picks one USB volume, accepts it only if its config.bin passes the size check, and relabels it
 * if its name differs. The volumes are listed again after a rename, since the path must be built
 * from where the card is mounted by then.
 */
#include "ZLVSettingCard.h"

#include "ZLVFileData.h"
#include "platform/USBVolumes.h"
#include "platform/ZLVLogging.h"
#include "platform/ZLVVolumeSource.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

QString settingFilePathIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("config.bin"));
}

bool holdsSettingFile(const QString& folder)
{
    const QFileInfo file(settingFilePathIn(folder));
    return file.isFile() && file.size() == static_cast<qint64>(kFileDataSize);
}

std::optional<ZLVSettingCard> findSettingCard(const ZLVVolumeSource& source)
{
    std::vector<TKUSBDiskEntity> volumes = usbDiskEntities(source);
    if (volumes.empty()) {
        qCInfo(zlvSettingsLog).noquote() << "no removable devices";
        return std::nullopt;
    }
    ZLVSettingCard card;
    std::optional<TKUSBDiskEntity> chosen = chooseCameraVolume(volumes);
    // Volumes exist but the search gave no usable one: both members come back empty, unlike the
    // nullopt above, so the caller can tell the two cases apart.
    if (!chosen || !holdsSettingFile(chosen->mountedURL()))
        return card;
    if (chosen->volumeName() != kCameraVolumeName) {
        const QString error = source.renameVolume(*chosen, kCameraVolumeName);
        if (!error.isEmpty())
            qCInfo(zlvSettingsLog).noquote() << "error=" + error;
        else if (auto renamed = chooseCameraVolume(usbDiskEntities(source)))
            chosen = renamed;
    }
    card.settingFilePath = settingFilePathIn(chosen->mountedURL());
    card.volume = chosen;
    return card;
}
