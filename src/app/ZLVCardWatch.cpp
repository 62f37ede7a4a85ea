#include "ZLVCardWatch.h"

#include "app/ZLVVolumeWatch.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcCardWatch, "zelvo.cardwatch", QtWarningMsg)

} // namespace

ZLVCardWatch::ZLVCardWatch(ZLVVolumeWatch* volumes, QObject* parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &ZLVCardWatch::recordingsMayHaveChanged);
    // A folder that goes (deleted, or its file system unmounted) is reported as changed too, and
    // leaves the watch by itself.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ZLVCardWatch::noteChange);
    if (volumes) {
        connect(volumes, &ZLVVolumeWatch::volumesChanged, this, [this] {
            if (m_volumesFollowed)
                noteChange();
        });
    }
}

void ZLVCardWatch::watch(const std::vector<std::string>& folders)
{
    const QStringList watched = m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    QStringList paths;
    const std::size_t count = std::min(folders.size(), kMaxWatchedFolders);
    for (std::size_t index = 0; index < count; ++index)
        paths << QString::fromStdString(folders[index]);
    if (folders.size() > count)
        qCInfo(lcCardWatch) << "watching" << count << "of" << folders.size() << "folders";
    if (!paths.isEmpty()) {
        const QStringList failed = m_watcher.addPaths(paths);
        if (!failed.isEmpty())
            qCInfo(lcCardWatch) << "not watched:" << failed;
    }
    m_volumesFollowed = true;
}

void ZLVCardWatch::stop()
{
    const QStringList watched = m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_volumesFollowed = false;
    m_settle.stop();
}

void ZLVCardWatch::noteChange()
{
    if (!m_settle.isActive())
        m_burst.start();
    // Each change waits for the burst to pause, but never past the burst's longest wait.
    const qint64 left = kLongestWaitMs - m_burst.elapsed();
    m_settle.start(static_cast<int>(std::clamp<qint64>(left, 0, kSettleMs)));
}
