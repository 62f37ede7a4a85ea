#pragma once

#include "platform/FatFormatCommand.h"

#include <string>

// Where the format helper looks at the system. The helper itself always uses the real places;
// other roots let its checks be tried on a made-up device tree.
struct ZLVSystemPaths {
    std::string sysRoot = "/sys";
    std::string devRoot = "/dev";
    std::string mountInfo = "/proc/self/mountinfo";
};

// Decides whether a device path names a medium the helper may erase: an unmounted block device on a
// removable USB medium, not in use by another device, and not the disk of a mounted partition nor
// a partition of a mounted disk. The device is identified by its device number, so the kernel's
// own node for it is what gets formatted, whatever name the caller used.
class ZLVFormatTarget {
public:
    // kFormatHelperErased when the device may be erased (then nodePath is set), else
    // kFormatHelperRefused or kFormatHelperWriteProtected with the reason.
    FormatHelperExit status = kFormatHelperRefused;
    std::string nodePath; // the kernel's node for the device, e.g. /dev/sdb1
    std::string reason;

    static ZLVFormatTarget inspect(const std::string& devicePath, const ZLVSystemPaths& paths = {});
};
