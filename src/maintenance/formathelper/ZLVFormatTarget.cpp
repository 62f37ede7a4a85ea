/*
 * Checks a device path step by step before it may be erased, and stops at the first check that
 * fails. The path gives a device number, the number gives the sysfs folder, and that folder gives
 * the kernel's node and the disk to examine. The mount table is read once and passed to the checks
 * for use, which look at the device and its related disk or partitions. Helpers report what they
 * cannot find as an empty optional, which inspect turns into a refusal with a reason. No state is
 * kept between calls.
 */
#include "ZLVFormatTarget.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Attribute files of sysfs hold one short line.
constexpr std::size_t kAttributeBytes = 4096;
// The mount table of a busy machine stays far below this; a longer line is no mount entry.
constexpr std::size_t kMountLineBytes = 64 * 1024;

// A file shorter than the buffer ends the read early, so gcount gives the real length: "8:17" and
// its newline count 5 bytes, and the newline is then cut off. A file that cannot be opened gives
// an empty string.
std::string firstLine(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string text(kAttributeBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text.substr(0, text.find('\n'));
}

// The form "8:17" serves both as an entry name under dev/block in sysfs and as the number field of
// the mount table.
std::string numberText(dev_t device)
{
    return std::to_string(major(device)) + ":" + std::to_string(minor(device));
}

// Compares whole path steps, so "/dev/../sda" is caught while "/dev/a..b" passes.
bool hasParentStep(const std::string& path)
{
    std::istringstream steps(path);
    std::string step;
    while (std::getline(steps, step, '/')) {
        if (step == "..")
            return true;
    }
    return false;
}

// Without followLinks a symbolic link is judged as a link and so is no block device. Mounted
// sources are followed, since they may be links to the real node.
std::optional<dev_t> blockDeviceNumber(const std::string& path, bool followLinks)
{
    struct stat status {};
    const int result = followLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    if (result != 0 || !S_ISBLK(status.st_mode))
        return std::nullopt;
    return status.st_rdev;
}

struct MountEntry {
    std::string number;     // "major:minor" the kernel gives the mount
    std::string source;     // what was mounted, often a device path
    std::string mountPoint; // as the kernel escapes it
};

// None when the table cannot be read: then nothing can be shown to be unmounted.
std::optional<std::vector<MountEntry>> mountTable(const std::string& mountInfo)
{
    std::ifstream in(mountInfo);
    if (!in.is_open())
        return std::nullopt;
    std::vector<MountEntry> mounts;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() > kMountLineBytes)
            continue;
        // id parent major:minor root mount-point options [optional fields] - type source super-options
        std::istringstream fields(line);
        std::string id, parent, number, root, mountPoint, word;
        fields >> id >> parent >> number >> root >> mountPoint;
        // The number of optional fields varies, so words are skipped up to the lone dash. In "36
        // 25 8:17 / /media/card rw shared:1 - vfat /dev/sdb1 rw" this passes "rw" and "shared:1",
        // and the source read next is /dev/sdb1.
        while (fields >> word && word != "-") {
        }
        std::string type, source;
        fields >> type >> source;
        mounts.push_back({number, source, mountPoint});
    }
    return mounts;
}

// Where the device is mounted, matched by device number or by a mounted device path that leads
// to the same device (file systems such as btrfs report a number of their own).
std::optional<std::string> mountPointOf(dev_t device, const std::vector<MountEntry>& mounts)
{
    const std::string number = numberText(device);
    for (const MountEntry& mount : mounts) {
        if (mount.number == number)
            return mount.mountPoint;
        // Sources such as "tmpfs" are no paths; without the slash test they would be looked up in
        // the working folder.
        if (!mount.source.empty() && mount.source.front() == '/' && blockDeviceNumber(mount.source, true) == device)
            return mount.mountPoint;
    }
    return std::nullopt;
}

bool isDigits(std::string_view text)
{
    // Empty text is not a number. The cast is needed because isdigit is undefined for negative
    // char values.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// One to nine decimal digits, as the kernel writes each half of a device number.
std::optional<unsigned long> devicePart(std::string_view text)
{
    // Nine digits fit any unsigned long, so stoul cannot throw here.
    if (text.size() > 9 || !isDigits(text))
        return std::nullopt;
    return std::stoul(std::string(text));
}

// "MAJOR:MINOR", exactly.
std::optional<dev_t> numberFromAttribute(const fs::path& devFile)
{
    const std::string text = firstLine(devFile);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const std::optional<unsigned long> majorPart = devicePart(std::string_view(text).substr(0, colon));
    // Everything after the first colon must be digits, so "8:17" passes and "8:17:0" does not.
    const std::optional<unsigned long> minorPart = devicePart(std::string_view(text).substr(colon + 1));
    if (!majorPart || !minorPart)
        return std::nullopt;
    return makedev(*majorPart, *minorPart);
}

std::string firstEntryName(const fs::path& folder)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        return entry.path().filename().string();
    return {};
}

// The device's sysfs folder and what the checks read from it.
struct SysfsDevice {
    // Canonical, with all links resolved, so that its parent is the real disk folder and its steps
    // show the bus the device hangs on.
    fs::path folder;
    fs::path diskFolder; // the folder itself for a disk, its parent for a partition
    bool partition = false;
};

std::optional<SysfsDevice> sysfsDevice(dev_t device, const ZLVSystemPaths& paths)
{
    std::error_code error;
    const fs::path folder = fs::canonical(fs::path(paths.sysRoot) / "dev" / "block" / numberText(device), error);
    if (error)
        return std::nullopt;
    // Sysfs gives only partitions a "partition" file: for a folder ending in sdb/sdb1 the disk
    // folder is the one ending in sdb.
    const bool partition = fs::exists(folder / "partition", error);
    return SysfsDevice{folder, partition ? folder.parent_path() : folder, partition};
}

// DEVNAME is preferred because a node may lie in a subfolder of /dev, and a sysfs folder name
// cannot hold a slash. The folder's name is used when no such line is found.
std::string kernelName(const fs::path& folder)
{
    std::ifstream in(folder / "uevent");
    std::string line;
    while (in.good() && std::getline(in, line) && line.size() < kAttributeBytes) {
        if (line.rfind("DEVNAME=", 0) == 0)
            return line.substr(8);
    }
    return folder.filename().string();
}

// The kernel's node for the device, when it leads to the same device.
std::optional<std::string> kernelNode(dev_t device, const SysfsDevice& sysfs, const ZLVSystemPaths& paths)
{
    const std::string name = kernelName(sysfs.folder);
    if (name.empty() || hasParentStep(name))
        return std::nullopt;
    const std::string node = (fs::path(paths.devRoot) / name).string();
    // An empty optional differs from any device number, so a missing node, a link or another
    // device's node all end here.
    if (blockDeviceNumber(node, false) != device)
        return std::nullopt;
    return node;
}

// A disk's partitions are subfolders with a "partition" file of their own, which leaves out
// folders such as "queue" and "holders".
std::vector<fs::path> partitionsOf(const fs::path& diskFolder)
{
    std::vector<fs::path> partitions;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(diskFolder, error)) {
        if (fs::exists(entry.path() / "partition", error))
            partitions.push_back(entry.path());
    }
    return partitions;
}

// Accepts root hub names such as "usb1", but neither "usb" alone nor "usbmisc".
bool isUsbBusComponent(const std::string& component)
{
    const std::string_view prefix = "usb";
    return component.compare(0, prefix.size(), prefix) == 0 && isDigits(std::string_view(component).substr(prefix.size()));
}

bool liesOnUsb(const fs::path& diskFolder)
{
    for (const fs::path& component : diskFolder) {
        if (isUsbBusComponent(component.string()))
            return true;
    }
    return false;
}

// The reason must read on from the device path, as in "/dev/sdb1 is mounted at /media/card". The
// node path stays empty, so a refusal names nothing to format.
ZLVFormatTarget refused(const std::string& devicePath, const std::string& why)
{
    return {kFormatHelperRefused, {}, devicePath + " " + why};
}

// Why the folder's device (a partition or a disk) is in use, or nothing.
std::optional<std::string> useOf(const fs::path& folder, const std::vector<MountEntry>& mounts)
{
    // A device whose number cannot be read cannot be matched against the mounts, so it counts as
    // in use.
    const std::optional<dev_t> number = numberFromAttribute(folder / "dev");
    if (!number)
        return "has no device number";
    if (const std::optional<std::string> mountPoint = mountPointOf(*number, mounts))
        return "is mounted at " + *mountPoint;
    // The holders folder lists devices stacked on this one, such as a device-mapper volume, which
    // need not appear as a mount of this device.
    const std::string holder = firstEntryName(folder / "holders");
    if (!holder.empty())
        return "is in use by " + holder;
    return std::nullopt;
}

// For a partition, its own use and that of the whole disk matter, but not that of its sibling
// partitions. For a disk, each partition found counts, as erasing the disk would overwrite them; a
// mounted sdb1 gives "holds sdb1, which is mounted at" and the place.
std::optional<std::string> whyInUse(const SysfsDevice& sysfs, const std::vector<MountEntry>& mounts)
{
    if (std::optional<std::string> use = useOf(sysfs.folder, mounts))
        return use;
    if (sysfs.partition) {
        if (std::optional<std::string> use = useOf(sysfs.diskFolder, mounts))
            return "lies on " + sysfs.diskFolder.filename().string() + ", which " + *use;
        return std::nullopt;
    }
    for (const fs::path& partition : partitionsOf(sysfs.diskFolder)) {
        if (std::optional<std::string> use = useOf(partition, mounts))
            return "holds " + partition.filename().string() + ", which " + *use;
    }
    return std::nullopt;
}

bool isSet(const fs::path& attribute)
{
    // An unreadable attribute reads as empty and so as not set, which makes a missing "removable"
    // file a refusal.
    return firstLine(attribute) == "1";
}

} // namespace

ZLVFormatTarget ZLVFormatTarget::inspect(const std::string& devicePath, const ZLVSystemPaths& paths)
{
    if (devicePath.empty() || devicePath.front() != '/' || hasParentStep(devicePath))
        return refused("'" + devicePath + "'", "is not an absolute device path without '..'");
    // The caller's path must itself be the block device node; a link to one is refused.
    const std::optional<dev_t> device = blockDeviceNumber(devicePath, false);
    if (!device)
        return refused(devicePath, "is not a block device");
    const std::optional<SysfsDevice> sysfs = sysfsDevice(*device, paths);
    if (!sysfs)
        return refused(devicePath, "is not a block device the kernel lists");
    const std::optional<std::string> node = kernelNode(*device, *sysfs, paths);
    if (!node)
        return refused(devicePath, "has no node of the kernel's name in " + paths.devRoot);
    const std::optional<std::vector<MountEntry>> mounts = mountTable(paths.mountInfo);
    if (!mounts)
        return refused(devicePath, "cannot be shown to be unmounted: " + paths.mountInfo + " cannot be read");
    if (const std::optional<std::string> use = whyInUse(*sysfs, *mounts))
        return refused(devicePath, *use);
    // Asked of the disk folder, because sysfs keeps this attribute on the disk and not on its
    // partitions.
    if (!isSet(sysfs->diskFolder / "removable"))
        return refused(devicePath, "is not on a removable medium");
    if (!liesOnUsb(sysfs->diskFolder))
        return refused(devicePath, "is not on a USB device");
    // Comes last, so write protection is reported only for a device that passed all the checks
    // above. Either flag is enough, since a partition can be read-only by itself or through its
    // disk.
    if (isSet(sysfs->folder / "ro") || isSet(sysfs->diskFolder / "ro"))
        return {kFormatHelperWriteProtected, {}, devicePath + " is write-protected"};
    return {kFormatHelperErased, *node, {}};
}
