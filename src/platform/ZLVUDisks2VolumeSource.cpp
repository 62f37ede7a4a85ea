/*
 * Lists, renames, mounts and unmounts USB file systems by calling UDisks2 on the D-Bus system bus.
 * A listing fetches the service's whole object tree in one call and keeps the mounted file systems
 * on USB drives; a volume's key is its D-Bus object path, which the later calls use as their
 * address. No tree is kept between calls, so unmounting a disk reads a fresh one. The calls block
 * the calling thread, and the operations return an error text that is empty on success.
 */
#include "ZLVUDisks2VolumeSource.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kRootPath = QStringLiteral("/org/freedesktop/UDisks2");
const QString kBlockInterface = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kPartitionInterface = QStringLiteral("org.freedesktop.UDisks2.Partition");
const QString kDriveInterface = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kObjectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");
// What the bus answers while UDisks2 has not yet probed a freshly written file system.
const QString kUnknownMethodError = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
// The first try plus up to nine more, 500 ms apart: at most 4.5 seconds of sleep, besides the time
// the calls take.
constexpr int kMountAttempts = 10;
constexpr unsigned long kMountRetryMilliseconds = 500;

// What the bus delivers before conversion: object paths as keys.
using RawManagedObjects = QMap<QDBusObjectPath, ZLVDBusInterfaces>;

// Byte-string properties ("ay") end with a NUL that is not part of the path.
QString pathFromBytes(QByteArray bytes)
{
    // QByteArray counts the NUL as content, so it would end up inside the QString and the path
    // would match nothing.
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return QFile::decodeName(bytes);
}

// Object paths arrive as QDBusObjectPath from the bus; a hand-built tree may hold plain text.
QString objectPath(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

// An array of byte strings ("aay") stays a QDBusArgument inside a variant from the bus.
QByteArrayList byteStrings(const QVariant& value)
{
    // A value that is neither form, or a missing property, gives an empty list, which reads as not
    // mounted.
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return value.value<QByteArrayList>();
    QByteArrayList list;
    value.value<QDBusArgument>() >> list;
    return list;
}

QString firstMountPoint(const QVariantMap& filesystem)
{
    // A file system can be mounted in several places; the first one with a path stands for it.
    for (const QByteArray& mountPoint : byteStrings(filesystem.value(QStringLiteral("MountPoints")))) {
        const QString path = pathFromBytes(mountPoint);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// The drive's properties when the block device sits on a USB drive, else null. The pointer leads
// into `objects`, so it must not outlive that tree.
const QVariantMap* usbDrive(const ZLVDBusManagedObjects& objects, const QVariantMap& block)
{
    const auto drive = objects.constFind(objectPath(block.value(QStringLiteral("Drive"))));
    if (drive == objects.constEnd() || !drive->contains(kDriveInterface))
        return nullptr;
    const QVariantMap& properties = *drive->constFind(kDriveInterface);
    return properties.value(QStringLiteral("ConnectionBus")).toString() == QLatin1String("usb")
        ? &properties
        : nullptr;
}

std::optional<QString> modelOf(const QVariantMap& drive)
{
    const QString model = drive.value(QStringLiteral("Model")).toString().trimmed();
    return model.isEmpty() ? std::nullopt : std::optional<QString>(model);
}

std::optional<TKUSBDiskEntity> volumeOf(const ZLVDBusManagedObjects& objects, const QString& path,
                                        const ZLVDBusInterfaces& interfaces)
{
    // A partitioned disk's own block object has no file system interface and is passed over here;
    // its partitions are judged one by one.
    if (!interfaces.contains(kBlockInterface) || !interfaces.contains(kFilesystemInterface))
        return std::nullopt;
    const QVariantMap& block = *interfaces.constFind(kBlockInterface);
    const QVariantMap* drive = usbDrive(objects, block);
    const QString mountPoint = firstMountPoint(*interfaces.constFind(kFilesystemInterface));
    // Only the last part of the path is kept: "/dev/sdb1" gives "sdb1".
    const QString device = QFileInfo(pathFromBytes(block.value(QStringLiteral("Device")).toByteArray())).fileName();
    if (!drive || mountPoint.isEmpty() || device.isEmpty())
        return std::nullopt;
    // An object without the partition interface holds its file system on the whole medium, so
    // "sdb" formatted directly counts as whole and "sdb1" does not.
    return TKUSBDiskEntity(block.value(QStringLiteral("IdLabel")).toString(), mountPoint, device,
                           modelOf(*drive), block.value(QStringLiteral("Size")).toULongLong(),
                           !block.value(QStringLiteral("ReadOnly")).toBool(),
                           !interfaces.contains(kPartitionInterface), path);
}

// With text keys, a path read from a property such as "Drive" or "Table" can be looked up
// directly.
ZLVDBusManagedObjects byPathText(const RawManagedObjects& raw)
{
    ZLVDBusManagedObjects objects;
    for (auto it = raw.constBegin(); it != raw.constEnd(); ++it)
        objects.insert(it.key().path(), it.value());
    return objects;
}

// The object path of the partition table the object belongs to; empty when it is not a partition.
QString tableOf(const ZLVDBusInterfaces& interfaces)
{
    const auto partition = interfaces.constFind(kPartitionInterface);
    return partition == interfaces.constEnd() ? QString() : objectPath(partition->value(QStringLiteral("Table")));
}

bool isMounted(const ZLVDBusInterfaces& interfaces)
{
    const auto filesystem = interfaces.constFind(kFilesystemInterface);
    return filesystem != interfaces.constEnd() && !firstMountPoint(*filesystem).isEmpty();
}

QDBusMessage callFilesystem(const QString& objectPath, const QString& method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, objectPath, kFilesystemInterface, method);
    // Mount and Unmount each take a dictionary of options, which must be sent even when it is
    // empty.
    call << QVariantMap();
    return QDBusConnection::systemBus().call(call);
}

QString errorOf(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
}

// The tree, or why it could not be read. The error tells a failed call from a machine with no
// devices.
struct ManagedObjects {
    ZLVDBusManagedObjects objects;
    QString error;
};

ManagedObjects managedObjects()
{
    // QtDBus can only unpack these nested maps once their types are registered, so this comes
    // before the reply is converted. Registering again on later calls does no harm.
    qDBusRegisterMetaType<QVariantMap>();
    qDBusRegisterMetaType<ZLVDBusInterfaces>();
    qDBusRegisterMetaType<RawManagedObjects>();
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kRootPath, kObjectManagerInterface,
                                                             QStringLiteral("GetManagedObjects"));
    const QDBusReply<RawManagedObjects> reply = QDBusConnection::systemBus().call(call);
    if (!reply.isValid())
        return {{}, QStringLiteral("UDisks2 did not list its devices: %1").arg(reply.error().message())};
    return {byPathText(reply.value()), {}};
}

bool canBeStarted(const QDBusConnection& bus)
{
    // The service may not be running yet: the bus starts an activatable one at the first call sent
    // to it.
    const QDBusReply<QStringList> names = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return names.isValid() && names.value().contains(kService);
}

} // namespace

bool ZLVUDisks2VolumeSource::isAvailable()
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    // The interface is null without a connection, and both checks below go through it.
    if (!bus.isConnected() || !bus.interface())
        return false;
    return bus.interface()->isServiceRegistered(kService).value() || canBeStarted(bus);
}

ZLVVolumeList ZLVUDisks2VolumeSource::listVolumes() const
{
    const ManagedObjects tree = managedObjects();
    if (!tree.error.isEmpty())
        return {{}, tree.error};
    return {volumesFromManagedObjects(tree.objects), {}};
}

QString ZLVUDisks2VolumeSource::renameVolume(const TKUSBDiskEntity& volume, const QString& newName) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, volume.key(), kFilesystemInterface,
                                                       QStringLiteral("SetLabel"));
    // SetLabel takes the label first, then the options dictionary.
    call << newName << QVariantMap();
    return errorOf(QDBusConnection::systemBus().call(call));
}

QString ZLVUDisks2VolumeSource::unmount(const TKUSBDiskEntity& volume) const
{
    return errorOf(callFilesystem(volume.key(), QStringLiteral("Unmount")));
}

QString ZLVUDisks2VolumeSource::unmountDisk(const TKUSBDiskEntity& volume) const
{
    const ManagedObjects tree = managedObjects();
    if (!tree.error.isEmpty())
        return tree.error;
    // Stops at the first failure: file systems already unmounted stay so, and the remaining ones
    // are not tried.
    for (const QString& filesystem : mountedFilesystemsOfDisk(tree.objects, volume.key())) {
        const QString error = errorOf(callFilesystem(filesystem, QStringLiteral("Unmount")));
        if (!error.isEmpty())
            return error;
    }
    return {};
}

// Right after a format the kernel and UDisks2 probe the medium afresh; until they have, the block
// device offers no file system to mount, so the call is tried again for a few seconds.
QString ZLVUDisks2VolumeSource::mount(const TKUSBDiskEntity& volume) const
{
    QDBusMessage reply = callFilesystem(volume.key(), QStringLiteral("Mount"));
    // Only this error is worth waiting on. Success has an empty error name and ends the loop, as
    // does any other error, which is returned at once.
    for (int attempt = 1; attempt < kMountAttempts && reply.errorName() == kUnknownMethodError; ++attempt) {
        QThread::msleep(kMountRetryMilliseconds);
        reply = callFilesystem(volume.key(), QStringLiteral("Mount"));
    }
    return errorOf(reply);
}

std::vector<TKUSBDiskEntity> ZLVUDisks2VolumeSource::volumesFromManagedObjects(const ZLVDBusManagedObjects& objects)
{
    std::vector<TKUSBDiskEntity> volumes;
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        if (std::optional<TKUSBDiskEntity> volume = volumeOf(objects, it.key(), it.value()))
            volumes.push_back(std::move(*volume));
    }
    return volumes;
}

QStringList ZLVUDisks2VolumeSource::mountedFilesystemsOfDisk(const ZLVDBusManagedObjects& objects, const QString& volumeKey)
{
    // For a partition the disk is its table's object: "sdb1" leads to "sdb", which then matches
    // "sdb1", "sdb2" and "sdb" itself. A volume without a table is its own disk. A key no longer
    // in the tree matches no object of its own, and the list is then empty unless partitions name
    // it as their table.
    const QString table = tableOf(objects.value(volumeKey));
    const QString disk = table.isEmpty() ? volumeKey : table;
    QStringList mounted;
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        if ((it.key() == disk || tableOf(it.value()) == disk) && isMounted(it.value()))
            mounted << it.key();
    }
    return mounted;
}
