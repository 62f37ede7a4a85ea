#include "ZLVMediaScanner.h"

#include "RecordingName.h"
#include "RecordingWalk.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

std::size_t ZLVMediaScanner::longestOpenablePath()
{
    // PATH_MAX counts the terminating zero.
    return PATH_MAX - 1;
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
    RecordingWalk::walkTree(
        directoryPath,
        [&array](std::string_view path) {
            array.push_back(ZLVMedia::mediaWithPath(std::string(path)));
            return array.size();
        },
        omissions, folders);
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
