#include "ZLVMediaList.h"

#include "RecordingName.h"
#include "ZLVMediaListDelegate.h"
#include "ZLVMediaScanner.h"

#include <QMetaObject>

ZLVMediaList::ZLVMediaList(QObject* parent)
    : QObject(parent)
{
    m_worker.setMaxThreadCount(1);
}

ZLVMediaList::~ZLVMediaList()
{
    ++m_scanGeneration;
    m_worker.clear();
    m_worker.waitForDone();
}

void ZLVMediaList::setDirectoryPath(const std::string& directoryPath)
{
    m_directoryPath = directoryPath;
    if (directoryPath.empty())
        return;
    clear();
    startScan(++m_scanGeneration, directoryPath, true);
}

void ZLVMediaList::rescan()
{
    if (!m_directoryPath.empty())
        startScan(++m_scanGeneration, m_directoryPath, false);
}

ZLVMediaPtr ZLVMediaList::mediaAtIndex(std::size_t index) const
{
    return index < m_medias.size() ? m_medias[index] : nullptr;
}

std::optional<ZLVMediaPair> ZLVMediaList::findMediaPairWithFileName(const std::string& fileName) const
{
    std::string_view groupName = RecordingName::withoutExtension(RecordingName::lastComponent(fileName));
    if (RecordingName::endsWith(groupName, "_F") || RecordingName::endsWith(groupName, "_R"))
        groupName.remove_suffix(2);
    const auto found = m_mediaPairDic.find(std::string(groupName));
    if (found == m_mediaPairDic.end())
        return std::nullopt;
    return found->second;
}

namespace {

std::string folderPairKey(const ZLVMedia& media)
{
    return media.dir + '\0' + media.mediaGroupName();
}

void fileSide(ZLVMediaPair& pair, const ZLVMediaPtr& media)
{
    if (media->isRearMedia())
        pair.setRearMedia(media);
    else if (media->isFrontMedia())
        pair.setFrontMedia(media);
}

} // namespace

std::optional<ZLVMediaPair> ZLVMediaList::findMediaPairOf(const ZLVMedia& media) const
{
    const auto found = m_folderPairs.find(folderPairKey(media));
    if (found == m_folderPairs.end())
        return std::nullopt;
    return found->second;
}

void ZLVMediaList::addMedia(const ZLVMediaPtr& media)
{
    m_medias.push_back(media);
    // Filed under its group name directly: for every name the scan accepts (ending in "_F" or
    // "_R") this is the key the lookup by file name computes.
    fileSide(m_mediaPairDic[media->mediaGroupName()], media);
    fileSide(m_folderPairs[folderPairKey(*media)], media);
}

ZLVMediaPtr ZLVMediaList::createMediaByPath(const std::string& path)
{
    return ZLVMediaScanner::createMediaByPath(path);
}

bool ZLVMediaList::_checkTimeByName(const std::string& name, std::size_t startPos)
{
    return ZLVMediaScanner::_checkTimeByName(name, startPos);
}

void ZLVMediaList::eachDir(const std::string& directoryPath, std::vector<ZLVMediaPtr>& array)
{
    ZLVMediaScanner::eachDir(directoryPath, array);
}

void ZLVMediaList::clear()
{
    m_medias.clear();
    m_mediaPairDic.clear();
    m_folderPairs.clear();
    m_omissions = {};
    m_walkedFolders.clear();
    m_awaitsRest = false;
}

// A new folder given to a reader shows its first recordings before the whole list is read; a
// rescan's list is filed whole, in one step.
void ZLVMediaList::startScan(std::uint64_t generation, const std::string& directoryPath, bool firstRecordingsFirst)
{
    m_worker.start([this, generation, directoryPath, firstRecordingsFirst, reader = m_folderReader] {
        if (generation != m_scanGeneration.load())
            return;
        if (reader && firstRecordingsFirst) {
            std::optional<ZLVMediaScanner::Result> first = reader(directoryPath, kFirstRecordings);
            if (first && first->medias.size() < kFirstRecordings) {
                handOver(generation, std::move(*first), false);
                return;
            }
            if (first)
                handOver(generation, std::move(*first), true);
            if (generation != m_scanGeneration.load())
                return;
        }
        std::optional<ZLVMediaScanner::Result> read = reader ? reader(directoryPath, 0) : std::nullopt;
        handOver(generation, read ? std::move(*read) : ZLVMediaScanner::scanFolder(directoryPath), false);
    });
}

// Queued from the worker to the list's thread; Qt drops the call if the list is gone by then.
void ZLVMediaList::handOver(std::uint64_t generation, ZLVMediaScanner::Result result, bool awaitsRest)
{
    QMetaObject::invokeMethod(
        this, [this, generation, awaitsRest, result = std::move(result)] { fileScanResult(generation, result, awaitsRest); },
        Qt::QueuedConnection);
}

void ZLVMediaList::fileScanResult(std::uint64_t generation, const ZLVMediaScanner::Result& result, bool awaitsRest)
{
    // A result overtaken by a newer request would mix two folders: the newer one is filed.
    if (generation != m_scanGeneration.load())
        return;
    clear();
    m_medias.reserve(result.medias.size());
    for (const ZLVMediaPtr& media : result.medias)
        addMedia(media);
    m_omissions = result.omissions;
    m_walkedFolders = result.folders;
    m_awaitsRest = awaitsRest;
    if (m_delegate)
        m_delegate->mediaListChanged(this);
    emit mediaListChanged();
}
