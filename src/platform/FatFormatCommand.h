#pragma once

#include <string>
#include <vector>

// The file system the camera expects on its card, as mkfs.fat arguments. Plain C++ without Qt:
// the privileged format helper builds the same command as the core.

// The volume label the camera's card gets.
constexpr char kCameraVolumeLabel[] = "ZELVO";

// The arguments after the program name "mkfs.fat": FAT32 labelled ZELVO, two FATs, 32 reserved
// sectors (-a keeps mkfs.fat from raising them to align the data area), the backup boot sector
// at 6, `sectorsPerCluster` sectors per cluster, and -I for a medium without a partition table.
std::vector<std::string> fatFormatArguments(int sectorsPerCluster, bool wholeMedium, const std::string& target);

// The cluster sizes mkfs.fat accepts: a power of two from 1 to 128 sectors.
bool isValidSectorsPerCluster(int sectorsPerCluster);

// Exit statuses of zelvo-format-helper. The erase of a described disk image reports the same
// numbers, so that only a write-protected medium ever comes back as 1.
enum FormatHelperExit : int {
    kFormatHelperErased = 0,
    kFormatHelperWriteProtected = 1,
    kFormatHelperUsage = 2,
    kFormatHelperRefused = 3,    // not an unmounted block device on a removable USB medium
    kFormatHelperMkfsFailed = 4, // mkfs.fat could not start or reported a failure
};
