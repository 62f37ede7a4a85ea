#include "ZLVMediaScanner.h"

#include "RecordingName.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr std::string_view kRecordingExtension = "mp4";

bool hasRecordingExtension(std::string_view name)
{
    const std::string_view extension = RecordingName::extension(name);
    return extension.size() == kRecordingExtension.size()
        && std::equal(extension.begin(), extension.end(), kRecordingExtension.begin(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The acceptance test of createMediaByPath on a name's UTF-16 units (RecordingName::unitView).
bool acceptsNameUnits(std::string_view units)
{
    if (units.size() != ZLVMedia::kNameLength)
        return false;
    if (ZLVMedia::hasKindPrefix(units) && !ZLVMediaScanner::_checkTimeByName(units, ZLVMedia::kDateTimeStart))
        return false;
    return ZLVMedia::cameraOfName(units) != ZLVMedia::kDirectionUnknown;
}

// The acceptance test of createMediaByPath, without building the record; the common ASCII
// name needs no copy for its unit view.
bool isRecordingPath(std::string_view path)
{
    const std::string_view name = RecordingName::withoutExtension(RecordingName::lastComponent(path));
    return RecordingName::isAscii(name) ? acceptsNameUnits(name) : acceptsNameUnits(RecordingName::unitView(name));
}

enum class EntryKind { Folder, RecordingCandidate, Skipped };

// What an entry is, followed through symbolic links. The entry type of the listing answers
// without a stat for folders and plain files; only links and file systems that do not report
// types need one. Anything that is neither a folder nor a regular file (devices, pipes,
// dangling links) is skipped: opening a pipe named like a recording would block its reader.
EntryKind kindOf(int folderFd, const dirent& entry)
{
    unsigned char type = entry.d_type;
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat status;
        if (fstatat(folderFd, entry.d_name, &status, 0) != 0)
            return EntryKind::Skipped;
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (type == DT_DIR)
        return EntryKind::Folder;
    if (type == DT_REG && hasRecordingExtension(entry.d_name))
        return EntryKind::RecordingCandidate;
    return EntryKind::Skipped;
}

bool isDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The entries of one folder worth visiting, in the order the file system lists them. The
// folder is read completely and closed before any sub-folder is entered, so a deep tree holds
// one open folder at a time.
struct FolderListing {
    struct Entry {
        std::size_t nameOffset;
        std::size_t nameLength;
        EntryKind kind;
    };
    std::string names;
    std::vector<Entry> entries;

    std::string_view nameOf(const Entry& entry) const { return {names.data() + entry.nameOffset, entry.nameLength}; }
};

class FolderWalk {
public:
    // Without a list to fill, the walk only counts the recordings it finds, without the cap.
    FolderWalk(std::vector<ZLVMediaPtr>* medias, ZLVMediaScanner::Omissions& omissions)
        : m_medias(medias)
        , m_omissions(omissions)
    {
    }

    void walk(const std::string& folder)
    {
        FolderListing listing;
        if (!list(folder, listing))
            return;
        for (const FolderListing::Entry& entry : listing.entries) {
            const std::string path = RecordingName::joined(folder, listing.nameOf(entry));
            const bool isFolder = entry.kind == EntryKind::Folder;
            if (!isFolder && !isRecordingPath(path))
                continue;
            // Such a path could be listed but never opened, nor walked, by its name.
            if (path.size() > ZLVMediaScanner::longestOpenablePath()) {
                ++m_omissions.overlongPaths;
                continue;
            }
            if (isFolder) {
                walk(path);
                continue;
            }
            ++m_found;
            if (!m_medias)
                continue;
            m_medias->push_back(ZLVMedia::mediaWithPath(path));
            if (m_medias->size() >= ZLVMediaScanner::kMediaCap) {
                m_capReached = true;
                return;
            }
        }
    }

    std::size_t found() const { return m_found; }
    bool capReached() const { return m_capReached; }

private:
    // False when the folder cannot be read or was already entered during this walk.
    bool list(const std::string& folder, FolderListing& listing)
    {
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
        if (!dir) {
            noteUnreadable(folder, errno);
            return false;
        }
        struct stat status;
        if (fstat(dirfd(dir.get()), &status) != 0) {
            noteUnreadable(folder, errno);
            return false;
        }
        if (!m_entered.emplace(status.st_dev, status.st_ino).second)
            return false;
        while (const dirent* entry = readdir(dir.get())) {
            if (isDotEntry(entry->d_name))
                continue;
            const EntryKind kind = kindOf(dirfd(dir.get()), *entry);
            if (kind == EntryKind::Skipped)
                continue;
            const std::string_view name(entry->d_name);
            listing.entries.push_back({listing.names.size(), name.size(), kind});
            listing.names += name;
        }
        return true;
    }

    void noteUnreadable(const std::string& folder, int error)
    {
        if (m_omissions.unreadableFolders++ == 0) {
            m_omissions.firstUnreadableFolder = folder;
            m_omissions.firstUnreadableError = error;
        }
    }

    std::vector<ZLVMediaPtr>* m_medias;
    ZLVMediaScanner::Omissions& m_omissions;
    std::set<std::pair<dev_t, ino_t>> m_entered;
    std::size_t m_found = 0;
    bool m_capReached = false;
};

} // namespace

std::size_t ZLVMediaScanner::longestOpenablePath()
{
    // PATH_MAX counts the terminating zero.
    return PATH_MAX - 1;
}

ZLVMediaScanner::Result ZLVMediaScanner::scanFolder(const std::string& directoryPath)
{
    Result result;
    eachDir(directoryPath, result.medias, result.omissions);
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

void ZLVMediaScanner::eachDir(const std::string& directoryPath, std::vector<ZLVMediaPtr>& array, Omissions& omissions)
{
    if (directoryPath.empty())
        return;
    const std::string root = RecordingName::normalisedPath(directoryPath);
    FolderWalk listingWalk(&array, omissions);
    listingWalk.walk(root);
    if (!listingWalk.capReached())
        return;
    // The listing walk ends folders early by design and never looks at the rest of the tree:
    // how many recordings the full list left out takes a second walk that only counts.
    Omissions alreadyNoted;
    FolderWalk countingWalk(nullptr, alreadyNoted);
    countingWalk.walk(root);
    if (countingWalk.found() > listingWalk.found())
        omissions.recordingsOverCap = countingWalk.found() - listingWalk.found();
}

ZLVMediaPtr ZLVMediaScanner::createMediaByPath(const std::string& path)
{
    return isRecordingPath(path) ? ZLVMedia::mediaWithPath(path) : nullptr;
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
