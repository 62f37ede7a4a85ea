#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <string>
#include <vector>

class ZLVVolumeWatch;

// Tells when the recordings of the open card or folder may have changed: files deleted or added
// by another program, the card formatted, taken out or unmounted. Watches the folders the list's
// walk read (the system's own file notifications) and the machine's volumes (ZLVVolumeWatch), never
// polling the card. A burst of changes (a format, a copy of many files) gives one notice: it comes
// once the changes have paused for kSettleMs, and during a steady stream at least every
// kLongestWaitMs. Closing the card, or opening another, drops a notice still pending.
class ZLVCardWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 300;
    static constexpr int kLongestWaitMs = 1500;
    // A card holds a few dozen folders; a folder of thousands is not worth a watch each.
    static constexpr std::size_t kMaxWatchedFolders = 512;

    // Without a volume watch, only the folders are watched.
    explicit ZLVCardWatch(ZLVVolumeWatch* volumes, QObject* parent = nullptr);

    // Watches these folders (the card's root first) instead of those watched before. A notice
    // pending for the card is kept: the folders of a rescan replace those of the scan before.
    void watch(const std::vector<std::string>& folders);
    // No folder watched and no notice pending: the card was closed or another one opened.
    void stop();

    bool isWatching() const { return !m_watcher.directories().isEmpty() || m_volumesFollowed; }
    bool isNoticePending() const { return m_settle.isActive(); }
    QStringList watchedFolders() const { return m_watcher.directories(); }

signals:
    void recordingsMayHaveChanged();

private:
    void noteChange();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    // Since the first change of the burst the pending notice stands for.
    QElapsedTimer m_burst;
    bool m_volumesFollowed = false;
};
