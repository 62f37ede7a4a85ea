/*
 * Works out a short text that identifies the file system holding a file. identityOf first compares
 * the path with the folders of the image cards and, when one matches, reads that image's boot
 * sector; otherwise it goes by device number, through udev's links and then the device's own boot
 * sector. Both routes spell a FAT serial as "fat:" and eight upper-case hex digits, so the same
 * volume compares equal however it was found. Results are kept in two maps, by image path and by
 * device number, and an empty result is kept like any other.
 */
#include "ZLVCardIdentity.h"

#include "ZLVDescribedVolumeSource.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBootSectorBytes = 512;
constexpr unsigned char kExtendedBootSignature = 0x29;
// Where the boot sector keeps what tells the kinds of FAT apart and, for each, its volume serial.
constexpr std::size_t kSectorsPerFat16Offset = 0x16;
constexpr std::size_t kFat16SignatureOffset = 0x26;
constexpr std::size_t kFat32SignatureOffset = 0x42;
constexpr std::size_t kExFatNameOffset = 3;
constexpr std::size_t kExFatSerialOffset = 0x64;
constexpr char kByUuidFolder[] = "/dev/disk/by-uuid";

std::uint32_t littleEndian32(const unsigned char* bytes)
{
    // The top byte is widened before its shift, since a value from 0x80 up would not fit in an
    // int. The bytes CD AB 34 12 give 0x1234ABCD.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::string fatIdentity(std::uint32_t serial)
{
    char text[16];
    std::snprintf(text, sizeof text, "fat:%08X", static_cast<unsigned>(serial));
    return text;
}

// The first 512 bytes of a regular file or block device, opened without blocking; empty when
// there are not that many or the file is something else.
std::string bootSectorIdentityOf(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat status {};
    unsigned char sector[kBootSectorBytes];
    // A short read counts as a failure, so identityOfBootSector never sees bytes of `sector` that
    // were not filled.
    const bool read = ::fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode))
        && ::pread(fd, sector, sizeof sector, 0) == static_cast<ssize_t>(sizeof sector);
    ::close(fd);
    return read ? ZLVCardIdentity::identityOfBootSector(sector) : std::string();
}

// udev's name of a FAT serial, "1234-ABCD", as the boot sector gives it.
std::string identityOfUuidName(const std::string& name)
{
    const bool fatSerial = name.size() == 9 && name[4] == '-'
        && std::all_of(name.begin(), name.end(), [](char c) { return c == '-' || std::isxdigit(static_cast<unsigned char>(c)); });
    // Names of another shape, such as the long UUID of an ext4 volume, are kept as they are under
    // their own prefix.
    if (!fatSerial)
        return "uuid:" + name;
    // Dropping the dash and raising the case gives the spelling of fatIdentity: "1234-abcd"
    // becomes "fat:1234ABCD".
    std::string digits = name.substr(0, 4) + name.substr(5);
    for (char& c : digits)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "fat:" + digits;
}

// The name of udev's link to the block device `device`, when there is one.
std::string identityFromUdev(std::uint64_t device)
{
    DIR* folder = ::opendir(kByUuidFolder);
    if (!folder)
        return {};
    std::string identity;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat status {};
        const std::string link = std::string(kByUuidFolder) + "/" + entry->d_name;
        // stat follows the link to the device node, whose st_rdev is the number that files on the
        // mounted file system report as st_dev.
        if (::stat(link.c_str(), &status) == 0 && S_ISBLK(status.st_mode) && status.st_rdev == device) {
            identity = identityOfUuidName(entry->d_name);
            break;
        }
    }
    ::closedir(folder);
    return identity;
}

// The device node the kernel names for `device` ("/dev/sdb1"), from sysfs.
std::string deviceNodeOf(std::uint64_t device)
{
    const std::string uevent = "/sys/dev/block/" + std::to_string(major(device)) + ":"
        + std::to_string(minor(device)) + "/uevent";
    std::ifstream in(uevent);
    std::string line;
    while (std::getline(in, line)) {
        // "DEVNAME=sdb1" gives "/dev/sdb1", 8 being the length of the prefix. A name with ".." is
        // passed over, which keeps the result below /dev. When the file cannot be opened the loop
        // ends at once and the result is empty.
        if (line.rfind("DEVNAME=", 0) == 0 && line.find("..") == std::string::npos)
            return "/dev/" + line.substr(8);
    }
    return {};
}

bool isInside(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    // The closing slash keeps "/media/card" from matching "/media/card2/a.jpg".
    const std::string prefix = folder.back() == '/' ? folder : folder + '/';
    return path.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

ZLVCardIdentity::ZLVCardIdentity(std::vector<ImageCard> imageCards)
    : m_imageCards(std::move(imageCards))
{
}

ZLVCardIdentity ZLVCardIdentity::ofThisMachine()
{
    const QString description = qEnvironmentVariable("ZELVO_VOLUMES_FILE");
    std::vector<ImageCard> cards;
    if (description.isEmpty())
        return ZLVCardIdentity();
    // Folder and image are turned into the file system's byte encoding, because identityOf
    // compares the folder byte by byte with a path.
    for (const auto& [folder, image] : ZLVDescribedVolumeSource(description).imageCards())
        cards.push_back({QFile::encodeName(folder).toStdString(), QFile::encodeName(image).toStdString()});
    return ZLVCardIdentity(std::move(cards));
}

const std::string& ZLVCardIdentity::identityOf(const std::string& absolutePath, std::uint64_t device)
{
    // Image cards come before the device number: such a folder is an ordinary one, so its files
    // carry the st_dev of the file system around it. The first card whose folder holds the path
    // decides.
    for (const ImageCard& card : m_imageCards) {
        if (!isInside(absolutePath, card.folder))
            continue;
        const auto known = m_ofImage.find(card.image);
        if (known != m_ofImage.end())
            return known->second;
        return m_ofImage[card.image] = bootSectorIdentityOf(card.image);
    }
    const auto known = m_ofDevice.find(device);
    if (known != m_ofDevice.end())
        return known->second;
    std::string identity = identityFromUdev(device);
    if (identity.empty()) {
        const std::string node = deviceNodeOf(device);
        if (!node.empty())
            identity = bootSectorIdentityOf(node);
    }
    // The caller gets a reference into the map. Later insertions leave it valid, as unordered_map
    // does not move its elements, but it must not outlive this object.
    return m_ofDevice[device] = identity;
}

// The caller must pass at least 512 readable bytes, as the signature is looked up in the last two.
std::string ZLVCardIdentity::identityOfBootSector(const unsigned char* sector)
{
    if (sector[510] != 0x55 || sector[511] != 0xAA)
        return {};
    // exFAT has to be tested first: it keeps zeros where FAT has its 16-bit size, so it would
    // otherwise be taken for FAT32.
    if (std::memcmp(sector + kExFatNameOffset, "EXFAT   ", 8) == 0)
        return fatIdentity(littleEndian32(sector + kExFatSerialOffset));
    // FAT32 keeps no 16-bit FAT size; its extended boot record sits further on.
    const bool fat32 = sector[kSectorsPerFat16Offset] == 0 && sector[kSectorsPerFat16Offset + 1] == 0;
    const std::size_t signature = fat32 ? kFat32SignatureOffset : kFat16SignatureOffset;
    if (sector[signature] != kExtendedBootSignature)
        return {};
    // The serial follows the signature byte directly, at 0x27 for FAT12 and FAT16 and at 0x43 for
    // FAT32.
    return fatIdentity(littleEndian32(sector + signature + 1));
}
