#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// One mounted USB volume as the disk service describes it at the moment of enumeration.
// Immutable: a fresh enumeration builds fresh entities.
class TKUSBDiskEntity {
public:
    TKUSBDiskEntity(QString volumeName, QString mountedURL, QString deviceFilePath,
                    std::optional<QString> deviceModel, uint64_t volumeSize, bool writable,
                    bool mediaWhole, QString key);

    // The volume's label.
    const QString& volumeName() const { return m_volumeName; }
    // The folder where the volume is mounted, as a local path.
    const QString& mountedURL() const { return m_mountedURL; }
    // The device's kernel name without any directory in front (e.g. "sdb1"); /dev/ holds it.
    const QString& deviceFilePath() const { return m_deviceFilePath; }
    const std::optional<QString>& deviceModel() const { return m_deviceModel; }
    // Size of the medium (the partition, or the whole disk) in bytes.
    uint64_t volumeSize() const { return m_volumeSize; }
    bool writable() const { return m_writable; }
    // True when the file system lies on the whole medium rather than on a partition.
    bool mediaWhole() const { return m_mediaWhole; }
    // Where the disk service keeps the medium; the backend that listed it finds it again by this.
    const QString& key() const { return m_key; }

    // "[7.5 GB] ZELVO <USB Reader>", or "[7.5 GB] ZELVO " when no model is known.
    QString displayString() const;

private:
    QString m_volumeName;
    QString m_mountedURL;
    QString m_deviceFilePath;
    std::optional<QString> m_deviceModel;
    uint64_t m_volumeSize;
    bool m_writable;
    bool m_mediaWhole;
    QString m_key;
};
