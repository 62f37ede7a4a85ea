/*
 * Feeds hand-built trees of UDisks2 objects to the static functions of ZLVUDisks2VolumeSource and
 * checks which USB volumes and which unmount targets come out. A tree maps an object path to its
 * interfaces, and each interface to its properties. A block device refers to its drive, and a
 * partition to its disk, by object path, so the helpers build those paths from shared prefixes.
 * capturedTree is the common starting point; a test that needs more partitions changes its own
 * copy.
 */
#include "platform/ZLVUDisks2VolumeSource.h"

#include "QtTextPrinting.h"

#include <gtest/gtest.h>

#include <QDBusObjectPath>

namespace {

const QString kBlock = "org.freedesktop.UDisks2.Block";
const QString kFilesystem = "org.freedesktop.UDisks2.Filesystem";
const QString kPartition = "org.freedesktop.UDisks2.Partition";
const QString kDrive = "org.freedesktop.UDisks2.Drive";
// Both prefixes end in a slash, so a bare name completes the path: kDevices + "sdb1" is the key of
// that partition's object.
const QString kDevices = "/org/freedesktop/UDisks2/block_devices/";
const QString kDrives = "/org/freedesktop/UDisks2/drives/";

// Removable is true for every drive, the internal one too, so in these trees only the bus, "usb"
// or empty, tells a card reader from an internal disk.
ZLVDBusInterfaces drive(const QString& bus, const QString& model)
{
    return {{kDrive, {{"ConnectionBus", bus}, {"Model", model}, {"Removable", true}}}};
}

// A block device as UDisks2 shows it: byte strings end with a NUL.
QVariantMap block(const QString& device, const QString& driveName, const QString& label, qulonglong size, bool readOnly)
{
    // An empty drive name becomes the path "/", which stands for "no object" on D-Bus; the loop
    // device is built that way.
    return {{"Device", QByteArray(device.toUtf8() + '\0')},
            {"Drive", QVariant::fromValue(QDBusObjectPath(driveName.isEmpty() ? "/" : kDrives + driveName))},
            {"IdLabel", label},
            {"Size", size},
            {"ReadOnly", readOnly}};
}

QVariantMap filesystem(const QByteArrayList& mountPoints)
{
    QByteArrayList terminated;
    for (const QByteArray& mountPoint : mountPoints)
        terminated << mountPoint + '\0';
    return {{"MountPoints", QVariant::fromValue(terminated)}};
}

// A captured tree: a card reader with a partitioned card, a second reader with an unpartitioned
// read-only card, an internal disk, a USB stick that is not mounted, and a loop device.
ZLVDBusManagedObjects capturedTree()
{
    return {
        {kDrives + "Card_Reader_1", drive("usb", "Card Reader")},
        {kDrives + "Reader_2", drive("usb", "  ")},
        {kDrives + "Internal_SSD", drive("", "Internal SSD")},
        {kDrives + "Stick", drive("usb", "Stick")},
        {kDevices + "sdb", {{kBlock, block("/dev/sdb", "Card_Reader_1", "", 64000000000, false)}}},
        {kDevices + "sdb1", {{kBlock, block("/dev/sdb1", "Card_Reader_1", "ZELVO", 63999000000, false)},
                             {kFilesystem, filesystem({"/media/user/ZELVO"})},
                             {kPartition, {{"Number", 1u}}}}},
        {kDevices + "sdc", {{kBlock, block("/dev/sdc", "Reader_2", "NO NAME", 8000000000, true)},
                            {kFilesystem, filesystem({"/media/user/NO NAME", "/mnt/second"})}}},
        {kDevices + "nvme0n1p2", {{kBlock, block("/dev/nvme0n1p2", "Internal_SSD", "root", 500000000000, false)},
                                  {kFilesystem, filesystem({"/"})},
                                  {kPartition, {{"Number", 2u}}}}},
        {kDevices + "sdd1", {{kBlock, block("/dev/sdd1", "Stick", "STICK", 16000000000, false)},
                             {kFilesystem, filesystem({})},
                             {kPartition, {{"Number", 1u}}}}},
        {kDevices + "loop0", {{kBlock, block("/dev/loop0", "", "IMAGE", 1000000, false)},
                              {kFilesystem, filesystem({"/media/user/IMAGE"})}}},
    };
}

TEST(ZLVUDisks2VolumeSource, ListsOnlyMountedFileSystemsOfUsbDrives)
{
    const std::vector<TKUSBDiskEntity> volumes = ZLVUDisks2VolumeSource::volumesFromManagedObjects(capturedTree());
    // Four of the six block devices drop out: sdb has no file system, nvme0n1p2 sits on a drive
    // whose bus is not USB, sdd1 has no mount point and loop0 names no drive. The ASSERT stops the
    // test here on a wrong count, before the elements are indexed.
    ASSERT_EQ(volumes.size(), 2u);

    const TKUSBDiskEntity& partition = volumes[0];
    EXPECT_EQ(partition.volumeName(), "ZELVO");
    EXPECT_EQ(partition.mountedURL(), "/media/user/ZELVO");
    EXPECT_EQ(partition.deviceFilePath(), "sdb1");
    EXPECT_EQ(partition.deviceModel().value_or("(none)"), "Card Reader");
    EXPECT_EQ(partition.volumeSize(), 63999000000u);
    EXPECT_TRUE(partition.writable());
    // sdb1 carries the Partition interface and sdc does not; that decides between a part of a
    // medium and a whole one.
    EXPECT_FALSE(partition.mediaWhole());
    EXPECT_EQ(partition.key(), kDevices + "sdb1");

    const TKUSBDiskEntity& whole = volumes[1];
    EXPECT_EQ(whole.volumeName(), "NO NAME");
    EXPECT_EQ(whole.mountedURL(), "/media/user/NO NAME") << "the first mount point";
    EXPECT_EQ(whole.deviceFilePath(), "sdc");
    EXPECT_FALSE(whole.deviceModel()) << "a blank model is no model";
    EXPECT_FALSE(whole.writable());
    EXPECT_TRUE(whole.mediaWhole());
}

QVariantMap partitionOf(const QString& disk)
{
    return {{"Number", 1u}, {"Table", QVariant::fromValue(QDBusObjectPath(kDevices + disk))}};
}

TEST(ZLVUDisks2VolumeSource, UnmountingADiskReachesEveryMountedFileSystemOnIt)
{
    // Card 1 has two mounted partitions and one that is not mounted; card 2 is a whole medium.
    ZLVDBusManagedObjects tree = capturedTree();
    // The captured sdb1 has a number but no Table, so it is replaced by one that names sdb as its
    // disk, like the two partitions added below. All three carry Number 1: only Table groups them.
    tree[kDevices + "sdb1"][kPartition] = partitionOf("sdb");
    tree[kDevices + "sdb2"] = {{kBlock, block("/dev/sdb2", "Card_Reader_1", "DATA", 1000000, false)},
                               {kFilesystem, filesystem({"/media/user/DATA"})},
                               {kPartition, partitionOf("sdb")}};
    tree[kDevices + "sdb3"] = {{kBlock, block("/dev/sdb3", "Card_Reader_1", "", 1000000, false)},
                               {kFilesystem, filesystem({})},
                               {kPartition, partitionOf("sdb")}};

    const QStringList partitions = {kDevices + "sdb1", kDevices + "sdb2"};
    // Either partition or the disk itself gives the same list; sdb3 is missing from it because it
    // has no mount point, and sdb because it holds no file system.
    EXPECT_EQ(ZLVUDisks2VolumeSource::mountedFilesystemsOfDisk(tree, kDevices + "sdb1"), partitions);
    EXPECT_EQ(ZLVUDisks2VolumeSource::mountedFilesystemsOfDisk(tree, kDevices + "sdb2"), partitions);
    EXPECT_EQ(ZLVUDisks2VolumeSource::mountedFilesystemsOfDisk(tree, kDevices + "sdb"), partitions);
    EXPECT_EQ(ZLVUDisks2VolumeSource::mountedFilesystemsOfDisk(tree, kDevices + "sdc"), QStringList{kDevices + "sdc"});
    EXPECT_EQ(ZLVUDisks2VolumeSource::mountedFilesystemsOfDisk(tree, kDevices + "sdd1"), QStringList{});
}

TEST(ZLVUDisks2VolumeSource, SurvivesObjectsWithMissingOrOddProperties)
{
    // sdx has both interfaces but no properties; sdy and sdz give Drive as a plain string instead
    // of an object path. sdy's drive is not in the tree, while sdz's is a USB one, but its Device
    // is a lone NUL, which leaves no device name.
    const ZLVDBusManagedObjects odd = {
        {kDevices + "sdx", {{kBlock, {}}, {kFilesystem, {}}}},
        {kDevices + "sdy", {{kBlock, {{"Drive", QString(kDrives + "Nowhere")}}}, {kFilesystem, filesystem({"/m"})}}},
        {kDevices + "sdz", {{kBlock, {{"Drive", QString(kDrives + "Card_Reader_1")}, {"Device", QByteArray("\0", 1)}}},
                            {kFilesystem, filesystem({"/m"})}}},
        {kDrives + "Card_Reader_1", drive("usb", "Card Reader")},
    };
    EXPECT_TRUE(ZLVUDisks2VolumeSource::volumesFromManagedObjects(odd).empty());
}

} // namespace
