#include "ZLVMediaScanner.h"

#include "RecordingName.h"

#include <algorithm>
#include <cctype>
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
    explicit FolderWalk(std::vector<ZLVMediaPtr>& medias)
        : m_medias(medias)
    {
    }

    void walk(const std::string& folder)
    {
        FolderListing listing;
        if (!list(folder, listing))
            return;
        for (const FolderListing::Entry& entry : listing.entries) {
            const std::string path = RecordingName::joined(folder, listing.nameOf(entry));
            if (entry.kind == EntryKind::Folder) {
                walk(path);
                continue;
            }
            if (ZLVMediaPtr media = ZLVMediaScanner::createMediaByPath(path)) {
                m_medias.push_back(std::move(media));
                if (m_medias.size() >= ZLVMediaScanner::kMediaCap)
                    return;
            }
        }
    }

private:
    // False when the folder cannot be read or was already entered during this walk.
    bool list(const std::string& folder, FolderListing& listing)
    {
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
        if (!dir)
            return false;
        struct stat status;
        if (fstat(dirfd(dir.get()), &status) != 0 || !m_entered.emplace(status.st_dev, status.st_ino).second)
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

    std::vector<ZLVMediaPtr>& m_medias;
    std::set<std::pair<dev_t, ino_t>> m_entered;
};

bool sortsBefore(const ZLVMediaPtr& a, const ZLVMediaPtr& b)
{
    const int order = a->compareDate(*b);
    return order != 0 ? order < 0 : a->path < b->path;
}

} // namespace

std::vector<ZLVMediaPtr> ZLVMediaScanner::scan(const std::string& directoryPath)
{
    std::vector<ZLVMediaPtr> medias;
    eachDir(directoryPath, medias);
    sortMedias(medias);
    return medias;
}

void ZLVMediaScanner::eachDir(const std::string& directoryPath, std::vector<ZLVMediaPtr>& array)
{
    if (directoryPath.empty())
        return;
    FolderWalk(array).walk(RecordingName::normalisedPath(directoryPath));
}

ZLVMediaPtr ZLVMediaScanner::createMediaByPath(const std::string& path)
{
    const std::string units = RecordingName::unitView(RecordingName::withoutExtension(RecordingName::lastComponent(path)));
    if (units.size() != ZLVMedia::kNameLength)
        return nullptr;
    if (ZLVMedia::hasKindPrefix(units) && !_checkTimeByName(units, ZLVMedia::kDateTimeStart))
        return nullptr;
    if (ZLVMedia::cameraOfName(units) == ZLVMedia::kDirectionUnknown)
        return nullptr;
    return ZLVMedia::mediaWithPath(path);
}

bool ZLVMediaScanner::_checkTimeByName(const std::string& name, std::size_t startPos)
{
    return name.size() >= startPos + ZLVMedia::kDateTimeLength;
}

void ZLVMediaScanner::sortMedias(std::vector<ZLVMediaPtr>& medias)
{
    std::sort(medias.begin(), medias.end(), sortsBefore);
}
