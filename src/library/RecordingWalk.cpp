#include "RecordingWalk.h"

#include "RecordingName.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <vector>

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

// The acceptance test on a name's UTF-16 units (RecordingName::unitView), extension removed.
bool acceptsNameUnits(std::string_view units)
{
    if (units.size() != ZLVMedia::kNameLength)
        return false;
    if (ZLVMedia::hasKindPrefix(units) && !ZLVMediaScanner::_checkTimeByName(units, ZLVMedia::kDateTimeStart))
        return false;
    return ZLVMedia::cameraOfName(units) != ZLVMedia::kDirectionUnknown;
}

enum class EntryKind { Folder, Recording, Skipped };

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
    if (type == DT_REG && hasRecordingExtension(entry.d_name) && RecordingWalk::acceptsFileName(entry.d_name))
        return EntryKind::Recording;
    return EntryKind::Skipped;
}

bool isDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

// The entries of one folder worth visiting, in the order the file system lists them. The
// folder is read completely and closed before any sub-folder is entered, so a deep tree holds
// one open folder at a time.
struct RecordingWalk::Listing {
    struct Entry {
        std::size_t nameOffset;
        std::size_t nameLength;
        EntryKind kind;
    };
    std::string names;
    std::vector<Entry> entries;

    std::string_view nameOf(const Entry& entry) const { return {names.data() + entry.nameOffset, entry.nameLength}; }
};

void RecordingWalk::walkTree(const std::string& directoryPath, const Sink& sink, ZLVMediaScanner::Omissions& omissions,
                             std::vector<std::string>* folders)
{
    if (directoryPath.empty())
        return;
    RecordingWalk walk(sink, omissions);
    walk.m_folders = folders;
    walk.walk(RecordingName::normalisedPath(directoryPath));
}

bool RecordingWalk::acceptsFileName(std::string_view fileName)
{
    const std::string_view name = RecordingName::withoutExtension(fileName);
    return RecordingName::isAscii(name) ? acceptsNameUnits(name) : acceptsNameUnits(RecordingName::unitView(name));
}

RecordingWalk::RecordingWalk(const Sink& sink, ZLVMediaScanner::Omissions& omissions)
    : m_sink(sink)
    , m_omissions(omissions)
{
}

void RecordingWalk::walk(const std::string& root)
{
    m_path = root;
    walkCurrentFolder();
}

void RecordingWalk::walkCurrentFolder()
{
    Listing listing;
    if (!list(listing))
        return;
    if (m_folders)
        m_folders->push_back(m_path);
    const std::size_t folderLength = m_path.size();
    const bool folderEndsWithSlash = folderLength > 0 && m_path.back() == '/';
    for (const Listing::Entry& entry : listing.entries) {
        m_path.resize(folderLength);
        if (!folderEndsWithSlash)
            m_path += '/';
        m_path += listing.nameOf(entry);
        // Such a path could be listed but never opened, nor walked, by its name.
        if (m_path.size() > ZLVMediaScanner::longestOpenablePath()) {
            ++m_omissions.overlongPaths;
            continue;
        }
        if (entry.kind == EntryKind::Folder) {
            walkCurrentFolder();
            continue;
        }
        m_sink(m_path);
    }
    m_path.resize(folderLength);
}

bool RecordingWalk::list(Listing& listing)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(m_path.c_str()), closedir);
    if (!dir) {
        noteUnreadable(errno);
        return false;
    }
    struct stat status;
    if (fstat(dirfd(dir.get()), &status) != 0) {
        noteUnreadable(errno);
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

void RecordingWalk::noteUnreadable(int error)
{
    if (m_omissions.unreadableFolders++ == 0) {
        m_omissions.firstUnreadableFolder = m_path;
        m_omissions.firstUnreadableError = error;
    }
}
