#pragma once

#include <QObject>
#include <QTimer>

class QFileSystemWatcher;

// Tells when the machine's removable volumes may have changed: a card put in, taken out, mounted
// or unmounted. Listens to UDisks2 on the system bus (objects added and removed, mount points
// changed); where the volumes are described in a file (ZELVO_VOLUMES_FILE), watches that file
// instead. A burst of signals (one card brings several objects) gives one change.
class ZLVVolumeWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 400;

    explicit ZLVVolumeWatch(QObject* parent = nullptr);

signals:
    void volumesChanged();

private slots:
    void somethingChanged();

private:
    void watchDescription(const QString& path);
    void watchDiskService();

    QTimer m_settle;
    QFileSystemWatcher* m_fileWatcher = nullptr;
};
