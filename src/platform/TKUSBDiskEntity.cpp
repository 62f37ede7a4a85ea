/*
 * Holds the values that describe one volume and forms its display text from the size, label and
 * optional model.
 */
#include "TKUSBDiskEntity.h"

#include "ByteSizeText.h"

#include <utility>

TKUSBDiskEntity::TKUSBDiskEntity(QString volumeName, QString mountedURL, QString deviceFilePath,
                                 std::optional<QString> deviceModel, uint64_t volumeSize,
                                 bool writable, bool mediaWhole, QString key)
    : m_volumeName(std::move(volumeName))
    , m_mountedURL(std::move(mountedURL))
    , m_deviceFilePath(std::move(deviceFilePath))
    , m_deviceModel(std::move(deviceModel))
    , m_volumeSize(volumeSize)
    , m_writable(writable)
    , m_mediaWhole(mediaWhole)
    , m_key(std::move(key))
{
}

QString TKUSBDiskEntity::displayString() const
{
    const QString model = m_deviceModel ? QStringLiteral("<%1>").arg(*m_deviceModel) : QString();
    // One arg call with three texts fills the places in a single pass, so a label that contains
    // "%3" is shown as it is.
    return QStringLiteral("[%1] %2 %3").arg(byteSizeText(m_volumeSize), m_volumeName, model);
}
