/*
 * Assembles the argument list for mkfs.fat and tests cluster sizes; the list takes its number
 * unchecked.
 */
#include "FatFormatCommand.h"

namespace {

constexpr int kLargestSectorsPerCluster = 128;

} // namespace

std::vector<std::string> fatFormatArguments(int sectorsPerCluster, bool wholeMedium, const std::string& target)
{
    std::vector<std::string> arguments{"-F", "32", "-n", kCameraVolumeLabel, "-f", "2", "-b", "6", "-R", "32", "-a",
                                       "-s", std::to_string(sectorsPerCluster)};
    if (wholeMedium)
        arguments.push_back("-I");
    arguments.push_back(target);
    return arguments;
}

bool isValidSectorsPerCluster(int sectorsPerCluster)
{
    // A power of two has one bit set: 8 & 7 is 0, but 6 & 5 is 4.
    return sectorsPerCluster >= 1 && sectorsPerCluster <= kLargestSectorsPerCluster
        && (sectorsPerCluster & (sectorsPerCluster - 1)) == 0;
}
