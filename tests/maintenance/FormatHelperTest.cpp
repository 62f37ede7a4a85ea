// The privileged format helper is the safety boundary of the card format: it must refuse every
// device that is not an unmounted block device on a removable USB medium. Its checks are tried on
// made-up device trees (a real USB card cannot be had here), and the built helper itself on the
// real system's devices.

#include "maintenance/formathelper/ZLVFormatTarget.h"

#include "ImageCards.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <utility>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Device numbers that name nothing on this machine: the made-up tree's own.
constexpr unsigned kMajor = 250;

QString firstLine(const QString& text)
{
    return text.section('\n', 0, 0);
}

bool makeBlockNode(const QString& path, unsigned minorNumber)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFBLK | 0600, makedev(kMajor, minorNumber)) == 0;
}

// A device's folder in a made-up /sys: its number, read-only flag and kernel name.
void describeDevice(const QString& folder, const QString& name, dev_t number, bool readOnly)
{
    QDir().mkpath(folder + "/holders");
    writeFile(folder + "/dev", QString("%1:%2\n").arg(major(number)).arg(minor(number)).toUtf8());
    writeFile(folder + "/ro", readOnly ? "1\n" : "0\n");
    writeFile(folder + "/uevent",
              QString("MAJOR=%1\nMINOR=%2\nDEVNAME=%3\n").arg(major(number)).arg(minor(number)).arg(name).toUtf8());
}

// A mount table of "major:minor source mount-point" entries, in the kernel's mountinfo form.
void writeMountTable(const QString& path, const QStringList& entries)
{
    QStringList lines;
    int id = 40;
    for (const QString& entry : entries) {
        const QStringList fields = entry.split(' ');
        lines << QString("%1 1 %2 / %3 rw,relatime - vfat %4 rw").arg(id++).arg(fields[0], fields[2], fields[1]);
    }
    writeFile(path, lines.join('\n').toUtf8() + "\n");
}

// Where a card reader's disk lies in /sys: on a USB bus, or on another one.
QString diskFolderIn(const QString& sysRoot, bool onUsb, const QString& name)
{
    const QString bus = onUsb ? "usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0" : "ata1/host0/target0:0:0/0:0:0:0";
    return sysRoot + "/devices/pci0000:00/0000:00:14.0/" + bus + "/block/" + name;
}

// A made-up /sys, /dev and mount table: a card reader's disk sdx (250:0) holding the partition
// sdx1 (250:1), shaped as each case needs.
class DeviceTree {
public:
    struct Shape {
        bool removable = true;
        bool onUsb = true;
        bool readOnly = false;
        QString partitionHolder;  // a device built on sdx1, e.g. "dm-0"
        QStringList mountEntries; // "major:minor source mount-point"; DEV in the source is the tree's /dev
    };

    explicit DeviceTree(const Shape& shape)
    {
        const QString disk = diskFolderIn(path("sys"), shape.onUsb, "sdx");
        describeDevice(disk, "sdx", makedev(kMajor, 0), shape.readOnly);
        writeFile(disk + "/removable", shape.removable ? "1\n" : "0\n");
        describeDevice(disk + "/sdx1", "sdx1", makedev(kMajor, 1), false);
        writeFile(disk + "/sdx1/partition", "1\n");
        if (!shape.partitionHolder.isEmpty())
            QDir().mkpath(disk + "/sdx1/holders/" + shape.partitionHolder);
        QDir().mkpath(path("sys/dev/block"));
        QFile::link(disk, path("sys/dev/block/250:0"));
        QFile::link(disk + "/sdx1", path("sys/dev/block/250:1"));
        QDir().mkpath(path("dev"));
        m_nodesMade = makeBlockNode(node("sdx"), 0) && makeBlockNode(node("sdx1"), 1);
        QStringList entries = shape.mountEntries;
        entries.replaceInStrings("DEV", path("dev"));
        writeMountTable(path("mountinfo"), entries);
    }

    bool nodesMade() const { return m_nodesMade; }
    QString node(const QString& name) const { return path("dev/" + name); }
    ZLVSystemPaths paths() const
    {
        return {path("sys").toStdString(), path("dev").toStdString(), path("mountinfo").toStdString()};
    }

private:
    QString path(const QString& relative) const { return m_root.filePath(relative); }

    QTemporaryDir m_root;
    bool m_nodesMade = false;
};

TEST(FormatHelperChecks, AcceptOnlyAnUnusedDeviceOfARemovableUsbMedium)
{
    using Shape = DeviceTree::Shape;
    const struct {
        const char* name;
        Shape shape;
        const char* device;       // the node given; "alias" is a second node of sdx1, "link" a symbolic link to it
        FormatHelperExit status;
        const char* reason;       // a part of the reason
        const char* formatted;    // the node mkfs.fat would get
    } cases[] = {
        {"partition of a card", {}, "sdx1", kFormatHelperErased, "", "sdx1"},
        {"whole card", {}, "sdx", kFormatHelperErased, "", "sdx"},
        {"partition by another node name", {}, "alias", kFormatHelperErased, "", "sdx1"},
        {"symbolic link to the partition", {}, "link", kFormatHelperRefused, "is not a block device", ""},
        {"mounted partition", {true, true, false, "", {"250:1 DEV/sdx1 /media/card"}}, "sdx1", kFormatHelperRefused,
         "is mounted at /media/card", ""},
        {"disk of a mounted partition, found by its path", {true, true, false, "", {"0:99 DEV/sdx1 /media/card"}}, "sdx",
         kFormatHelperRefused, "holds sdx1, which is mounted at /media/card", ""},
        {"partition of a mounted disk", {true, true, false, "", {"250:0 DEV/sdx /media/card"}}, "sdx1",
         kFormatHelperRefused, "lies on sdx, which is mounted at /media/card", ""},
        {"partition under device mapper", {true, true, false, "dm-0", {}}, "sdx1", kFormatHelperRefused,
         "is in use by dm-0", ""},
        {"disk of a partition under device mapper", {true, true, false, "dm-0", {}}, "sdx", kFormatHelperRefused,
         "holds sdx1, which is in use by dm-0", ""},
        {"fixed disk", {false, true, false, "", {}}, "sdx1", kFormatHelperRefused, "is not on a removable medium", ""},
        {"removable disk on another bus", {true, false, false, "", {}}, "sdx1", kFormatHelperRefused,
         "is not on a USB device", ""},
        {"write-protected card", {true, true, true, "", {}}, "sdx1", kFormatHelperWriteProtected, "is write-protected", ""},
        {"device the kernel does not list", {}, "stranger", kFormatHelperRefused, "is not a block device the kernel lists", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceTree tree(c.shape);
        if (!tree.nodesMade())
            GTEST_SKIP() << "device nodes can be made only with the right to mknod (root)";
        makeBlockNode(tree.node("alias"), 1);
        makeBlockNode(tree.node("stranger"), 7);
        QFile::link(tree.node("sdx1"), tree.node("link"));

        const ZLVFormatTarget target = ZLVFormatTarget::inspect(tree.node(c.device).toStdString(), tree.paths());
        EXPECT_EQ(target.status, c.status) << target.reason;
        EXPECT_NE(target.reason.find(c.reason), std::string::npos) << target.reason;
        EXPECT_EQ(target.nodePath, *c.formatted ? tree.node(c.formatted).toStdString() : "");
    }
}

// A block device node of this machine (made by the system, so no right to mknod is needed): its
// name under /dev and its number; none when the machine has none.
std::optional<std::pair<QString, dev_t>> someBlockNode()
{
    const QStringList numbers = QDir("/sys/dev/block").entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& number : numbers) {
        QFile uevent("/sys/dev/block/" + number + "/uevent");
        if (!uevent.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : uevent.readAll().split('\n')) {
            struct stat status {};
            const QString node = "/dev/" + QString::fromUtf8(line.mid(8));
            if (line.startsWith("DEVNAME=") && ::lstat(QFile::encodeName(node).constData(), &status) == 0
                && S_ISBLK(status.st_mode))
                return std::make_pair(QString::fromUtf8(line.mid(8)), status.st_rdev);
        }
    }
    return std::nullopt;
}

// Each refusal on its own. A made-up /sys describes a real node of this machine as an unused
// removable USB disk, which passes every check; each case then adds one thing that exactly one
// check must refuse, so a check that stops refusing lets the device be erased.
TEST(FormatHelperChecks, EachRefusalComesFromItsOwnCheck)
{
    const std::optional<std::pair<QString, dev_t>> real = someBlockNode();
    if (!real)
        GTEST_SKIP() << "this machine has no block device node";
    const QString name = real->first;
    const QString device = "/dev/" + name;
    const QString number = QString("%1:%2").arg(major(real->second)).arg(minor(real->second));
    const struct {
        const char* name;
        QString device;
        QStringList mounts;
        bool mountTableReadable;
        FormatHelperExit status;
        const char* reason;
    } cases[] = {
        {"nothing against it", device, {}, true, kFormatHelperErased, ""},
        {"mounted, known by its number", device, {number + " systemd-1 /media/card"}, true, kFormatHelperRefused,
         "is mounted at /media/card"},
        {"mounted, known by its path", device, {"0:99 " + device + " /media/card"}, true, kFormatHelperRefused,
         "is mounted at /media/card"},
        {"mount table unreadable", device, {}, false, kFormatHelperRefused, "cannot be shown to be unmounted"},
        {"named through '..'", "/dev/../dev/" + name, {}, true, kFormatHelperRefused, "without '..'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString disk = diskFolderIn(root.filePath("sys"), true, name);
        describeDevice(disk, name, real->second, false);
        writeFile(disk + "/removable", "1\n");
        QDir().mkpath(root.filePath("sys/dev/block"));
        ASSERT_TRUE(QFile::link(disk, root.filePath("sys/dev/block/" + number)));
        if (c.mountTableReadable)
            writeMountTable(root.filePath("mountinfo"), c.mounts);

        const ZLVSystemPaths paths{root.filePath("sys").toStdString(), "/dev", root.filePath("mountinfo").toStdString()};
        const ZLVFormatTarget target = ZLVFormatTarget::inspect(c.device.toStdString(), paths);
        EXPECT_EQ(target.status, c.status) << target.reason;
        EXPECT_NE(target.reason.find(c.reason), std::string::npos) << target.reason;
    }
}

ToolRun runHelper(const QStringList& arguments)
{
    return runTool(ZELVO_FORMAT_HELPER, arguments);
}

ToolRun eraseWithHelper(const QString& device)
{
    return runHelper({"--sectors-per-cluster", "32", device});
}

// The mounted root file system's device, when it is a block device.
QString rootDevice()
{
    QFile mountInfo("/proc/self/mountinfo");
    if (!mountInfo.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : mountInfo.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const int separator = fields.indexOf("-");
        if (fields.size() > 4 && fields[4] == "/" && separator > 0 && separator + 2 < fields.size()) {
            const QString source = QString::fromUtf8(fields[separator + 2]);
            struct stat status {};
            if (::stat(QFile::encodeName(source).constData(), &status) == 0 && S_ISBLK(status.st_mode))
                return source;
        }
    }
    return {};
}

TEST(FormatHelper, RefusesWhatIsNotACameraCardAndErasesNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("card.img");
    writeFile(file, QByteArray(64 * 1024, '\0'));
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--sectors-per-cluster", "32", file}, kFormatHelperRefused, "is not a block device"},
        {{"--sectors-per-cluster", "32", "/dev/../" + file}, kFormatHelperRefused, "without '..'"},
        {{"--sectors-per-cluster", "32", "card.img"}, kFormatHelperRefused, "without '..'"},
        {{"--sectors-per-cluster", "33", file}, kFormatHelperUsage, "usage:"},
        {{"--sectors-per-cluster", "0", file}, kFormatHelperUsage, "usage:"},
        {{file}, kFormatHelperUsage, "usage:"},
        {{"--sectors-per-cluster", "32", file, file}, kFormatHelperUsage, "usage:"},
        {{"--sectors-per-cluster", "32", "--label", "X", file}, kFormatHelperUsage, "usage:"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runHelper(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    EXPECT_EQ(fileBytes(file), QByteArray(64 * 1024, '\0'));
}

TEST(FormatHelper, RefusesTheMountedRootDevice)
{
    const QString device = rootDevice();
    if (device.isEmpty())
        GTEST_SKIP() << "the root file system is not on a block device here";
    const ToolRun run = eraseWithHelper(device);
    EXPECT_EQ(run.exitCode, kFormatHelperRefused);
    EXPECT_TRUE(run.err.contains("is mounted at /")) << run.err.toStdString();
}

TEST(FormatHelper, RefusesALoopDevice)
{
    QTemporaryDir dir;
    const QString image = dir.filePath("loop.img");
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.resize(4 * 1024 * 1024);
    file.close();
    const ToolRun attach = runTool("losetup", {"--find", "--show", image});
    if (attach.exitCode != 0)
        GTEST_SKIP() << "no loop device can be attached here: " << firstLine(QString::fromUtf8(attach.err)).toStdString();
    const QString loop = QString::fromUtf8(attach.out).trimmed();

    const ToolRun run = eraseWithHelper(loop);
    runTool("losetup", {"--detach", loop});
    EXPECT_EQ(run.exitCode, kFormatHelperRefused);
    EXPECT_TRUE(run.err.contains("is not on a removable medium")) << run.err.toStdString();
    EXPECT_FALSE(imageHoldsFat(image));
}

} // namespace
