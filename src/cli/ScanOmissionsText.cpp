/*
 * Turns the counters of a finished walk into message text and prints nothing itself. The caller
 * passes the folder, the omissions and the length of its list; each kind of omission adds one line
 * only when its counter is above zero, so a walk that left nothing out gives an empty string that
 * can be written without a test. The order is fixed: cap, folders, paths.
 */
#include "ScanOmissionsText.h"

#include "CliText.h"

#include <cstdio>
#include <cstring>

namespace {

std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// "YYYY-MM-DD hh:mm:ss" of a time given as the number yyyymmddhhmiss.
std::string timeText(std::uint64_t time)
{
    // Zero stands for no time at all; split into fields it would print as 0000-00-00 00:00:00.
    if (time == 0)
        return "no date";
    char text[40];
    // Each division drops the digits to the right of a field and % 100 keeps its last two:
    // 20240131235958 / 100000000 is 202401, and % 100 leaves month 01.
    std::snprintf(text, sizeof text, "%04llu-%02llu-%02llu %02llu:%02llu:%02llu",
                  static_cast<unsigned long long>(time / 10000000000ULL),
                  static_cast<unsigned long long>(time / 100000000ULL % 100),
                  static_cast<unsigned long long>(time / 1000000ULL % 100),
                  static_cast<unsigned long long>(time / 10000ULL % 100), static_cast<unsigned long long>(time / 100 % 100),
                  static_cast<unsigned long long>(time % 100));
    return text;
}

std::string overCapText(const std::string& directory, const ZLVMediaScanner::Omissions& omissions, std::size_t listed)
{
    const std::size_t left = omissions.recordingsOverCap;
    // The total is what was kept plus what was cut: 10 listed and 3 left out read as "listed 10 of
    // 13".
    std::string text = "zelvo: listed " + std::to_string(listed) + " of " + std::to_string(listed + left)
        + " recordings in '" + lineSafe(directory) + "': a list holds at most "
        + std::to_string(ZLVMediaScanner::kMediaCap) + ", the first in time; left out "
        + (left == 1 ? std::string("the one that began at ") : "the " + std::to_string(left) + " that began from ")
        + timeText(omissions.firstTimeOverCap);
    // A single recording has one time, already written above, so the range end is added from two
    // on.
    if (left > 1)
        text += " to " + timeText(omissions.lastTimeOverCap);
    return text + '\n';
}

} // namespace

std::string scanOmissionsText(const std::string& directory, const ZLVMediaScanner::Omissions& omissions,
                              std::size_t listed)
{
    std::string text;
    if (omissions.recordingsOverCap > 0)
        text += overCapText(directory, omissions, listed);
    if (omissions.unreadableFolders > 0) {
        text += "zelvo: left out " + counted(omissions.unreadableFolders, "folder", "folders")
            + " that cannot be read, the first '" + lineSafe(omissions.firstUnreadableFolder)
            + "': " + std::strerror(omissions.firstUnreadableError) + '\n';
    }
    if (omissions.overlongPaths > 0) {
        text += "zelvo: left out " + counted(omissions.overlongPaths, "folder or recording", "folders or recordings")
            + " whose path is longer than the system opens ("
            + std::to_string(ZLVMediaScanner::longestOpenablePath()) + " bytes)\n";
    }
    return text;
}
