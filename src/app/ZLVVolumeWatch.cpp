/*
 * Turns several sources of change into one delayed volumesChanged() signal. The constructor picks
 * either the description file or the disk service, once, and both report through
 * somethingChanged(), which only restarts a timer.
 */
#include "ZLVVolumeWatch.h"

#include <QDBusConnection>
#include <QFileSystemWatcher>

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kRootPath = QStringLiteral("/org/freedesktop/UDisks2");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

ZLVVolumeWatch::ZLVVolumeWatch(QObject* parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &ZLVVolumeWatch::volumesChanged);
    const QString description = qEnvironmentVariable("ZELVO_VOLUMES_FILE");
    if (description.isEmpty())
        watchDiskService();
    else
        watchDescription(description);
}

void ZLVVolumeWatch::somethingChanged()
{
    // Starting a running timer begins its wait again: signals at 0, 100 and 300 ms give one
    // volumesChanged() at about 700 ms.
    m_settle.start();
}

void ZLVVolumeWatch::watchDescription(const QString& path)
{
    m_fileWatcher = new QFileSystemWatcher({path}, this);
    connect(m_fileWatcher, &QFileSystemWatcher::fileChanged, this, [this, path] {
        // A file replaced by a rename leaves the watch: watch the new one.
        if (!m_fileWatcher->files().contains(path))
            m_fileWatcher->addPath(path);
        somethingChanged();
    });
}

void ZLVVolumeWatch::watchDiskService()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    // Without a system bus the object stays usable but has nothing to listen to, so
    // volumesChanged() is not emitted.
    if (!bus.isConnected())
        return;
    // These connections find the slot by name, so somethingChanged() must stay a slot; taking no
    // arguments, it accepts signals that carry some.
    for (const char* signal : {"InterfacesAdded", "InterfacesRemoved"})
        bus.connect(kService, kRootPath, kObjectManager, QLatin1String(signal), this, SLOT(somethingChanged()));
    // A mount or unmount changes the MountPoints property of a block object, whatever its path.
    bus.connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), this, SLOT(somethingChanged()));
}
