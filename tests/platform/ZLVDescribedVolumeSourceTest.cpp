/*
 * Drives a volume source that reads its volumes from a JSON description instead of the machine's
 * devices. Each test writes a description into its own temporary folder, lists the volumes, and
 * then renames, mounts, unmounts or erases them and checks the result, mostly by listing again.
 * Operations that return a text report success as an empty one, while eraseVolume returns a record
 * like that of runShellScript. Volumes are passed back as the entities an earlier listing gave, or
 * built by hand when no listing would contain them.
 */
#include "platform/ZLVDescribedVolumeSource.h"

#include "QtTextPrinting.h"

#include "platform/RunShellScript.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// The file lives only as long as dir, so the caller must keep dir while the source is in use.
QString writeDescription(const QTemporaryDir& dir, const QByteArray& json)
{
    const QString path = dir.filePath("volumes.json");
    QFile file(path);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    return path;
}

// Three of the six entries are listed: NO NAME, ZELVO and BIG. DISK is on another bus, UNMOUNTED
// has no mount path and NODEVICE has no device. An entry without a bus counts as USB.
const QByteArray kMixedVolumes = R"({"volumes": [
  {"volumeName": "NO NAME", "mountedURL": "/media/a", "deviceFilePath": "sdb1"},
  {"volumeName": "DISK", "mountedURL": "/media/ata", "deviceFilePath": "sda2", "bus": "ata"},
  {"volumeName": "UNMOUNTED", "deviceFilePath": "sdc1"},
  {"volumeName": "NODEVICE", "mountedURL": "/media/x"},
  {"volumeName": "ZELVO", "mountedURL": "/media/card", "deviceFilePath": "sdd", "deviceModel": "USB Reader",
   "volumeSize": "18446744073709551615", "writable": false, "mediaWhole": true, "key": "/tree/sdd"},
  {"volumeName": "BIG", "mountedURL": "/media/big", "deviceFilePath": "sde1", "volumeSize": 8000000000}
]})";

TEST(ZLVDescribedVolumeSource, ListsMountedUsbVolumesWithTheirDescribedFields)
{
    QTemporaryDir dir;
    const ZLVVolumeList list = ZLVDescribedVolumeSource(writeDescription(dir, kMixedVolumes)).listVolumes();
    ASSERT_TRUE(list.error.isEmpty()) << list.error.toStdString();
    ASSERT_EQ(list.volumes.size(), 3u);

    const TKUSBDiskEntity& plain = list.volumes[0];
    EXPECT_EQ(plain.volumeName(), "NO NAME");
    EXPECT_EQ(plain.mountedURL(), "/media/a");
    EXPECT_EQ(plain.deviceFilePath(), "sdb1");
    EXPECT_FALSE(plain.deviceModel());
    // From here on the entry gives no values, so these are the defaults: size 0, writable, not the
    // whole medium, and the device as key.
    EXPECT_EQ(plain.volumeSize(), 0u);
    EXPECT_TRUE(plain.writable());
    EXPECT_FALSE(plain.mediaWhole());
    EXPECT_EQ(plain.key(), "sdb1");

    const TKUSBDiskEntity& card = list.volumes[1];
    EXPECT_EQ(card.volumeName(), "ZELVO");
    EXPECT_EQ(card.deviceModel().value_or("(none)"), "USB Reader");
    // This is 2^64 - 1, written as text in the description because a JSON number read as a double
    // would round it to 2^64.
    EXPECT_EQ(card.volumeSize(), 18446744073709551615u);
    EXPECT_FALSE(card.writable());
    EXPECT_TRUE(card.mediaWhole());
    EXPECT_EQ(card.key(), "/tree/sdd");

    EXPECT_EQ(list.volumes[2].volumeSize(), 8000000000u);
}

struct BrokenCase {
    const char* what;
    QByteArray json;
};

TEST(ZLVDescribedVolumeSource, RefusesABrokenDescriptionWithAMessage)
{
    // The size text beyond 64 bits is 2^64, one more than the largest value accepted above. The
    // last row is well-formed JSON with 2 MiB of padding (2 << 20 bytes), so only its length can
    // get it refused.
    const BrokenCase cases[] = {
        {"not JSON", "{\"volumes\": ["},
        {"no volume list", "{\"disks\": []}"},
        {"a list at the top", "[]"},
        {"an entry that is no object", "{\"volumes\": [3]}"},
        {"a size below zero", R"({"volumes": [{"mountedURL": "/m", "deviceFilePath": "sdb1", "volumeSize": -1}]})"},
        {"a fractional size", R"({"volumes": [{"mountedURL": "/m", "deviceFilePath": "sdb1", "volumeSize": 1.5}]})"},
        {"a size text with letters", R"({"volumes": [{"mountedURL": "/m", "deviceFilePath": "sdb1", "volumeSize": "8 GB"}]})"},
        {"a size text beyond 64 bits", R"({"volumes": [{"mountedURL": "/m", "deviceFilePath": "sdb1", "volumeSize": "18446744073709551616"}]})"},
        {"a flag as text", R"({"volumes": [{"mountedURL": "/m", "deviceFilePath": "sdb1", "writable": "yes"}]})"},
        {"a name as number", R"({"volumes": [{"mountedURL": "/m", "deviceFilePath": "sdb1", "volumeName": 5}]})"},
        {"far too large", "{\"volumes\": [], \"pad\": \"" + QByteArray(2 << 20, 'x') + "\"}"},
    };
    for (const BrokenCase& c : cases) {
        QTemporaryDir dir;
        const ZLVVolumeList list = ZLVDescribedVolumeSource(writeDescription(dir, c.json)).listVolumes();
        EXPECT_FALSE(list.error.isEmpty()) << c.what;
        // One bad entry fails the whole description; no partial list comes with the error.
        EXPECT_TRUE(list.volumes.empty()) << c.what;
    }
}

TEST(ZLVDescribedVolumeSource, MissingFileIsAnErrorButNoPathMeansNoVolumes)
{
    QTemporaryDir dir;
    const ZLVVolumeList missing = ZLVDescribedVolumeSource(dir.filePath("absent.json")).listVolumes();
    EXPECT_TRUE(missing.error.contains("absent.json")) << missing.error.toStdString();

    const ZLVVolumeList none = ZLVDescribedVolumeSource(QString()).listVolumes();
    EXPECT_TRUE(none.error.isEmpty());
    EXPECT_TRUE(none.volumes.empty());
}

TEST(ZLVDescribedVolumeSource, RenameChangesOnlyThatVolumesLabel)
{
    QTemporaryDir dir;
    const ZLVDescribedVolumeSource source(writeDescription(dir, kMixedVolumes));
    const std::vector<TKUSBDiskEntity> before = source.listVolumes().volumes;
    ASSERT_EQ(before.size(), 3u);

    // before[1] already bears the name ZELVO, so afterwards two volumes share it. The volume to
    // rename must therefore be found by something other than its name.
    EXPECT_EQ(source.renameVolume(before[0], "ZELVO"), QString());
    const std::vector<TKUSBDiskEntity> after = source.listVolumes().volumes;
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].volumeName(), "ZELVO");
    EXPECT_EQ(after[0].mountedURL(), before[0].mountedURL());
    EXPECT_EQ(after[1].volumeName(), "ZELVO");
    EXPECT_EQ(after[1].volumeSize(), before[1].volumeSize());
    EXPECT_EQ(after[2].volumeName(), "BIG");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"volumes.json"}) << "no temporary file left";

    // A volume the description does not hold; the error has to name its device.
    const TKUSBDiskEntity stranger("X", "/media/x", "sdz1", std::nullopt, 0, true, false, "sdz1");
    EXPECT_TRUE(source.renameVolume(stranger, "ZELVO").contains("sdz1"));
}

// Takes a new listing on each call, so it shows the state after the last mount or unmount, in the
// order of the description.
QStringList listedDevices(const ZLVVolumeSource& source)
{
    QStringList devices;
    for (const TKUSBDiskEntity& volume : source.listVolumes().volumes)
        devices << volume.deviceFilePath();
    return devices;
}

TEST(ZLVDescribedVolumeSource, UnmountedVolumesLeaveTheListUntilMountedAgain)
{
    QTemporaryDir dir;
    // sdb1 and sdb2 share a disk, sdc1 names none, and sdd1 starts out unmounted and so is missing
    // from the first listing.
    const ZLVDescribedVolumeSource source(writeDescription(dir, R"({"volumes": [
      {"mountedURL": "/media/a", "deviceFilePath": "sdb1", "disk": "sdb"},
      {"mountedURL": "/media/b", "deviceFilePath": "sdb2", "disk": "sdb"},
      {"mountedURL": "/media/c", "deviceFilePath": "sdc1"},
      {"mountedURL": "/media/d", "deviceFilePath": "sdd1", "mounted": false}]})"));
    // Kept for the whole test: an unmounted volume is no longer listed, yet its entity is needed
    // to mount it again.
    const std::vector<TKUSBDiskEntity> volumes = source.listVolumes().volumes;
    ASSERT_EQ(listedDevices(source), (QStringList{"sdb1", "sdb2", "sdc1"}));

    EXPECT_EQ(source.unmount(volumes[1]), QString());
    EXPECT_EQ(listedDevices(source), (QStringList{"sdb1", "sdc1"}));
    EXPECT_EQ(source.mount(volumes[1]), QString());
    EXPECT_EQ(listedDevices(source), (QStringList{"sdb1", "sdb2", "sdc1"}));

    EXPECT_EQ(source.unmountDisk(volumes[0]), QString());
    EXPECT_EQ(listedDevices(source), QStringList{"sdc1"}) << "every partition of the disk";
    // Without a disk entry, only the volume itself is unmounted.
    EXPECT_EQ(source.unmountDisk(volumes[2]), QString());
    EXPECT_EQ(listedDevices(source), QStringList{});
    // Mounting works on one volume: sdb2 stays out although unmountDisk took it away together with
    // sdb1.
    EXPECT_EQ(source.mount(volumes[0]), QString());
    EXPECT_EQ(listedDevices(source), QStringList{"sdb1"});

    const TKUSBDiskEntity stranger("X", "/media/x", "sdz1", std::nullopt, 0, true, false, "sdz1");
    EXPECT_TRUE(source.mount(stranger).contains("sdz1"));
}

// Gives an empty text when the tool is in neither place. The sbin folders are searched separately
// because they are often missing from an ordinary user's PATH.
QString sbinTool(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"}) : found;
}

// A card in a disk image: its folder stands for the mounted file system and reaches the image when
// the card is unmounted; the image is erased only while unmounted.
TEST(ZLVDescribedVolumeSource, ImageCardKeepsWhatWasWrittenToItWhenUnmounted)
{
    if (sbinTool("mkfs.fat").isEmpty() || sbinTool("mcopy").isEmpty())
        GTEST_SKIP() << "needs mkfs.fat (dosfstools) and mcopy (mtools)";
    QTemporaryDir dir;
    const QString image = dir.filePath("card.img");
    QFile(image).open(QIODevice::WriteOnly);
    // Gives the image 2 MiB of length but no file system yet, which the first unmount below
    // depends on.
    QFile(image).resize(2 * 1024 * 1024);
    QDir().mkpath(dir.filePath("card"));
    QFile setting(dir.filePath("card/config.bin"));
    ASSERT_TRUE(setting.open(QIODevice::WriteOnly));
    setting.write("settings");
    // Flushes the setting to disk, so that a copy made on unmount finds its content.
    setting.close();
    // arg() replaces every %1 with the folder. The first entry has an absolute image path; the
    // second has a relative one and is unmounted, for the erase check at the end.
    const ZLVDescribedVolumeSource source(writeDescription(dir, QStringLiteral(R"({"volumes": [
      {"mountedURL": "%1/card", "deviceFilePath": "sdb1", "imageFile": "%1/card.img"},
      {"mountedURL": "%1/card", "deviceFilePath": "sdc1", "imageFile": "card.img", "mounted": false}]})")
                                                                 .arg(dir.path()).toUtf8()));
    const std::vector<TKUSBDiskEntity> volumes = source.listVolumes().volumes;
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].volumeSize(), 2u * 1024 * 1024) << "the image's size";

    const QVariantMap mounted = source.eraseVolume(volumes[0], 1);
    EXPECT_EQ(mounted.value(kScriptErrorNumberKey).toInt(), 3) << "a mounted card is not erased";
    EXPECT_TRUE(mounted.value(kScriptErrorMessageKey).toString().contains("sdb1 is mounted"));

    // The unmount succeeds and leaves config.bin in the folder, where the second unmount picks it
    // up.
    EXPECT_EQ(source.unmount(volumes[0]), QString()) << "a blank image has nothing to receive the files";
    // Mounted again so that the next unmount can carry the files into the image, which by then has
    // a file system.
    ASSERT_EQ(source.mount(volumes[0]), QString());
    QProcess mkfs;
    mkfs.start(sbinTool("mkfs.fat"), {image});
    ASSERT_TRUE(mkfs.waitForFinished(-1));
    EXPECT_EQ(source.unmount(volumes[0]), QString());
    QProcess read;
    // mcopy reads the FAT image directly, without mounting it. "::" stands for the image given by
    // -i, and "-" sends the file to standard output.
    read.start(sbinTool("mcopy"), {"-i", image, "::config.bin", "-"});
    ASSERT_TRUE(read.waitForFinished(-1));
    EXPECT_EQ(read.readAllStandardOutput(), "settings");

    // Built by hand because sdc1 is unmounted and so never listed. That also gets it past the
    // mounted check, which would answer 3, to the path check, which answers 2.
    const TKUSBDiskEntity relative("X", dir.filePath("card"), "sdc1", std::nullopt, 0, true, false, "sdc1");
    EXPECT_EQ(source.eraseVolume(relative, 1).value(kScriptErrorNumberKey).toInt(), 2) << "an image path must be absolute";
    EXPECT_EQ(QFileInfo(image).size(), 2 * 1024 * 1024);
}

TEST(ZLVVolumeSource, SystemSourceFollowsTheDescribedVolumesVariable)
{
    QTemporaryDir dir;
    const QString path = writeDescription(dir, kMixedVolumes);
    // The last argument replaces a value already set outside the test.
    ASSERT_EQ(::setenv("ZELVO_VOLUMES_FILE", QFile::encodeName(path).constData(), 1), 0);
    // The list is held by value, so the variable can be cleared before the check and does not
    // reach later tests even if the check fails.
    const ZLVVolumeList list = ZLVVolumeSource::systemSource()->listVolumes();
    ::unsetenv("ZELVO_VOLUMES_FILE");
    // Three is the count kMixedVolumes gives in the listing test above.
    EXPECT_EQ(list.volumes.size(), 3u);
}

} // namespace
