#pragma once

#include "platform/TKUSBDiskEntity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Card folders in a private temporary directory, standing in for mounted volumes.
class CardFolders {
public:
    enum class Content { Empty, ConfigFile, ConfigFolder, TimesetFile };

    // A fresh folder holding `content`, as the mount point of a volume.
    QString card(Content content)
    {
        const QString path = m_root.filePath(QString::number(m_next++));
        QDir().mkpath(path);
        const QString item = QDir(path).filePath(content == Content::TimesetFile ? "timeset.cfg" : "config.bin");
        if (content == Content::ConfigFolder)
            QDir().mkpath(item);
        else if (content != Content::Empty)
            QFile(item).open(QIODevice::WriteOnly);
        return path;
    }

    TKUSBDiskEntity volume(const QString& name, bool writable, Content content)
    {
        const QString mount = card(content);
        const QString device = QStringLiteral("sdx%1").arg(m_next);
        return TKUSBDiskEntity(name, mount, device, std::nullopt, 8000000000, writable, false, device);
    }

    QString rootPath() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    int m_next = 0;
};
