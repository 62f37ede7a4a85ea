#include "RecordingListing.h"

#include "RecordingPathQueue.h"
#include "RecordingWalk.h"
#include "ZLVMedia.h"

#include <algorithm>
#include <system_error>
#include <thread>

RecordingListing::RecordingListing()
{
    // Reserved address space costs nothing until written; growing by copies would touch every
    // page twice. A card beyond the cap grows them further.
    m_recordings.reserve(ZLVMediaScanner::kMediaCap);
    m_names.reserve(ZLVMediaScanner::kMediaCap * (ZLVMedia::kNameLength + 4));
}

RecordingListing RecordingListing::scanFolder(const std::string& directoryPath)
{
    RecordingListing listing;
    RecordingPathQueue queue;
    const auto walk = [&] {
        RecordingWalk::walkTree(
            directoryPath, [&queue](std::string_view path) { queue.push(path); }, listing.m_omissions);
        queue.finish();
    };
    std::thread walker;
    try {
        walker = std::thread(walk);
    } catch (const std::system_error&) {
        walk(); // no thread to be had: the same work, one step after the other
    }
    RecordingPathQueue::Batch batch;
    std::string path;
    while (queue.next(batch)) {
        std::size_t start = 0;
        for (const std::size_t end : batch.ends) {
            path.assign(batch.bytes, start, end - start);
            listing.add(path);
            start = end;
        }
    }
    if (walker.joinable())
        walker.join();
    listing.sort();
    listing.keepFirstInTime();
    return listing;
}

void RecordingListing::keepFirstInTime()
{
    const std::size_t kept = ZLVMediaScanner::keptByCap(
        m_recordings.size(), [this](std::size_t index) { return m_recordings[index].key; });
    if (kept == m_recordings.size())
        return;
    m_omissions.noteOverCap(m_recordings.size() - kept, ZLVMediaScanner::timeOfKey(m_recordings[kept].key),
                            ZLVMediaScanner::timeOfKey(m_recordings.back().key));
    m_recordings.resize(kept);
}

std::string RecordingListing::pathOf(const Recording& recording) const
{
    std::string path(folderOf(recording));
    path += '/';
    path += nameOf(recording);
    return path;
}

void RecordingListing::add(const std::string& path)
{
    // Every path of the walk is absolute: it has a slash, and the root's files an empty folder.
    const std::size_t slash = path.rfind('/');
    const std::string_view folder(path.data(), slash);
    const std::string_view name = std::string_view(path).substr(slash + 1);
    if (m_folders.empty() || m_folders.back() != folder)
        m_folders.emplace_back(folder);

    // The record is made and dropped at once: its fields are all the listing keeps of it.
    const ZLVMedia media(path);
    m_recordings.push_back({media.listOrderKey(), static_cast<std::uint32_t>(m_folders.size() - 1),
        static_cast<std::uint32_t>(m_names.size()), static_cast<std::uint32_t>(name.size()),
        static_cast<std::uint16_t>(media.year), static_cast<std::uint8_t>(media.month),
        static_cast<std::uint8_t>(media.day), static_cast<std::uint8_t>(media.hour),
        static_cast<std::uint8_t>(media.minute), static_cast<std::uint8_t>(media.second),
        static_cast<std::uint8_t>(media.mediaDivision), static_cast<std::uint8_t>(media.mediaDirection)});
    m_names += name;
}

void RecordingListing::sort()
{
    std::sort(m_recordings.begin(), m_recordings.end(), [this](const Recording& a, const Recording& b) {
        return a.key != b.key ? a.key < b.key : pathBefore(a, b);
    });
}

bool RecordingListing::pathBefore(const Recording& a, const Recording& b) const
{
    if (a.folder == b.folder || folderOf(a) == folderOf(b))
        return nameOf(a) < nameOf(b);
    return pathOf(a) < pathOf(b);
}
