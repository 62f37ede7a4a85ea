#include "ZLVMediaScanner.h"

#include "RecordingName.h"
#include "RecordingWalk.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cstdint>
#include <utility>

std::size_t ZLVMediaScanner::longestOpenablePath()
{
    // PATH_MAX counts the terminating zero.
    return PATH_MAX - 1;
}

namespace {

// Sorts the recordings and keeps those the cap keeps, noting the others.
void keepFirstInTime(std::vector<ZLVMediaPtr>& medias, ZLVMediaScanner::Omissions& omissions)
{
    ZLVMediaScanner::sortMedias(medias);
    const std::size_t kept
        = ZLVMediaScanner::keptByCap(medias.size(), [&medias](std::size_t index) { return medias[index]->listOrderKey(); });
    if (kept == medias.size())
        return;
    omissions.noteOverCap(medias.size() - kept, ZLVMediaScanner::timeOfKey(medias[kept]->listOrderKey()),
                          ZLVMediaScanner::timeOfKey(medias.back()->listOrderKey()));
    medias.resize(kept);
}

} // namespace

void ZLVMediaScanner::Omissions::noteOverCap(std::size_t count, std::uint64_t firstTime, std::uint64_t lastTime)
{
    firstTimeOverCap = recordingsOverCap == 0 ? firstTime : std::min(firstTimeOverCap, firstTime);
    lastTimeOverCap = recordingsOverCap == 0 ? lastTime : std::max(lastTimeOverCap, lastTime);
    recordingsOverCap += count;
}

std::uint64_t ZLVMediaScanner::timeOfKey(std::uint64_t listOrderKey)
{
    // The key is the time, then three kinds, then three cameras.
    return listOrderKey / 9;
}

ZLVMediaScanner::Result ZLVMediaScanner::scanFolder(const std::string& directoryPath)
{
    Result result;
    eachDir(directoryPath, result.medias, result.omissions, &result.folders);
    sortMedias(result.medias);
    return result;
}

std::vector<ZLVMediaPtr> ZLVMediaScanner::scan(const std::string& directoryPath)
{
    return scanFolder(directoryPath).medias;
}

void ZLVMediaScanner::eachDir(const std::string& directoryPath, std::vector<ZLVMediaPtr>& array)
{
    Omissions unused;
    eachDir(directoryPath, array, unused);
}

void ZLVMediaScanner::eachDir(const std::string& directoryPath, std::vector<ZLVMediaPtr>& array, Omissions& omissions,
                              std::vector<std::string>* folders)
{
    // Which recordings the cap keeps is known only once the whole card is walked; trimming to the
    // first in time whenever twice the cap is held bounds the memory meanwhile and keeps the same
    // ones (a recording among the first in time of the card is among the first of any part of it).
    std::vector<ZLVMediaPtr> found;
    RecordingWalk::walkTree(
        directoryPath,
        [&found, &omissions](std::string_view path) {
            found.push_back(ZLVMedia::mediaWithPath(std::string(path)));
            if (found.size() >= 2 * kMediaCap)
                keepFirstInTime(found, omissions);
        },
        omissions, folders);
    keepFirstInTime(found, omissions);
    array.insert(array.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

ZLVMediaPtr ZLVMediaScanner::createMediaByPath(const std::string& path)
{
    return RecordingWalk::acceptsFileName(RecordingName::lastComponent(path)) ? ZLVMedia::mediaWithPath(path) : nullptr;
}

bool ZLVMediaScanner::_checkTimeByName(std::string_view name, std::size_t startPos)
{
    return name.size() >= startPos + ZLVMedia::kDateTimeLength;
}

void ZLVMediaScanner::sortMedias(std::vector<ZLVMediaPtr>& medias)
{
    // Each key is worked out once, not in every one of the sort's comparisons.
    struct Keyed {
        std::uint64_t key;
        ZLVMediaPtr media;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(medias.size());
    for (ZLVMediaPtr& media : medias) {
        const std::uint64_t key = media->listOrderKey();
        keyed.push_back({key, std::move(media)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.key != b.key ? a.key < b.key : a.media->path < b.media->path;
    });
    for (std::size_t index = 0; index < keyed.size(); ++index)
        medias[index] = std::move(keyed[index].media);
}
