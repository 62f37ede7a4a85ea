#include "Library.h"

#include "LibraryFileReader.h"
#include "LibraryOrigin.h"
#include "SqliteError.h"

#include "library/RecordingName.h"
#include "library/RecordingWalk.h"
#include "library/ZLVMediaScanner.h"
#include "platform/AtomicFileWrite.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Recordings and their folders are the user's own: nobody else on the machine reads them.
constexpr mode_t kFolderMode = 0700;
// Date folders and the folders of same-named recordings below them.
constexpr int kDeepestFolder = 4;

bool exists(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

// Makes the folder and every missing one above it; the system's reason when it cannot.
std::string madeFolder(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST)
            return std::strerror(errno);
        if (slash == std::string::npos)
            break;
    }
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return std::strerror(errno);
    return S_ISDIR(status.st_mode) ? std::string() : std::string("not a folder");
}

// The recording a ".NAME.mp4.origin" note would be of; nothing for a file of another name.
std::string recordingOfNote(const std::string& path)
{
    const std::string_view name = RecordingName::lastComponent(path);
    const std::string_view suffix = ".origin";
    if (name.size() <= suffix.size() + 1 || name[0] != '.' || name.substr(name.size() - suffix.size()) != suffix)
        return {};
    const std::string recording = std::string(RecordingName::parentPath(path)) + "/"
        + std::string(name.substr(1, name.size() - suffix.size() - 1));
    return ZLVMediaScanner::createMediaByPath(recording) ? recording : std::string();
}

// An origin note whose recording never took its name (an import killed in between).
bool isOrphanNote(const std::string& path)
{
    const std::string recording = recordingOfNote(path);
    return !recording.empty() && !exists(recording);
}

bool isDamage(const SqliteError& error)
{
    return error.primaryCode() == SQLITE_CORRUPT || error.primaryCode() == SQLITE_NOTADB;
}

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "/";
}

} // namespace

std::string Library::defaultFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The base directory rules ignore a relative XDG_DATA_HOME.
    const std::string base = dataHome && dataHome[0] == '/' ? std::string(dataHome) : homeFolder() + "/.local/share";
    return base + "/zelvo/library";
}

std::string Library::keptMarkPath(const std::string& recordingPath)
{
    return std::string(RecordingName::parentPath(recordingPath)) + "/."
        + std::string(RecordingName::lastComponent(recordingPath)) + ".kept";
}

std::string Library::stagedPath(const std::string& recordingPath)
{
    return std::string(RecordingName::parentPath(recordingPath)) + "/."
        + std::string(RecordingName::lastComponent(recordingPath)) + ".importing";
}

Library::Library(const std::string& folder, Access access, int waitMilliseconds)
    : m_folder(RecordingName::normalisedPath(folder)), m_access(access)
{
    if (const std::string problem = madeFolder(m_folder); !problem.empty())
        throw Unusable("cannot use the library folder '" + m_folder + "': " + problem);
    char resolved[PATH_MAX];
    if (::realpath(m_folder.c_str(), resolved))
        m_folder = resolved;
    if (access == Access::Write) {
        m_lock = std::make_unique<LibraryWriterLock>(m_folder, waitMilliseconds);
        if (!m_lock->isHeld())
            throw m_lock->problem().empty() ? Unusable("the library is busy: another import or change is running", true)
                                            : Unusable("cannot lock the library: " + m_lock->problem());
    }
    try {
        openIndex();
        if (access == Access::Write)
            settleUnfinishedImports();
    } catch (const SqliteError& error) {
        if (error.primaryCode() == SQLITE_BUSY)
            throw Unusable("the library is busy: another import or change is running", true);
        throw Unusable(std::string("cannot use the library's index: ") + error.what());
    }
}

Library::~Library() = default;

std::optional<std::string> Library::relativePathOf(const std::string& path) const
{
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return std::nullopt;
    const std::string full = resolved;
    if (full.size() <= m_folder.size() + 1 || full.compare(0, m_folder.size(), m_folder) != 0
        || full[m_folder.size()] != '/')
        return std::nullopt;
    return full.substr(m_folder.size() + 1);
}

void Library::openIndex()
{
    const std::string path = m_folder + "/" + kIndexName;
    if (exists(path)) {
        try {
            m_index = std::make_unique<LibraryIndex>(path);
            if (m_index->version() != LibraryIndex::currentVersion())
                m_index->migrate();
            // Every writer checks the whole index first; readers trust it, so a list stays quick.
            if (m_access == Access::Read || m_index->integrityProblem().empty())
                return;
        } catch (const SqliteError& error) {
            if (!isDamage(error))
                throw;
        }
    }
    rebuildIndex();
}

void Library::rebuildIndex()
{
    // A reader that finds the index missing or damaged rebuilds it as a writer would.
    std::unique_ptr<LibraryWriterLock> ownLock;
    if (!m_lock) {
        ownLock = std::make_unique<LibraryWriterLock>(m_folder);
        if (!ownLock->isHeld())
            throw Unusable("the library is busy: another import or change is running", true);
    }
    m_index.reset();
    const std::string path = m_folder + "/" + kIndexName;
    const bool damagedIndex = exists(path);
    // The damaged index is kept aside for whoever wants to look at it; its journal goes with it.
    if (damagedIndex)
        ::rename(path.c_str(), (path + ".damaged").c_str());
    ::unlink((path + "-wal").c_str());
    ::unlink((path + "-shm").c_str());
    m_index = std::make_unique<LibraryIndex>(path);
    m_index->migrate();

    std::vector<std::string> files;
    ZLVMediaScanner::Omissions omissions;
    RecordingWalk::walkTree(m_folder, [&](std::string_view file) { files.emplace_back(file); }, omissions);
    m_index->begin();
    try {
        for (const std::string& file : files) {
            const ZLVMediaPtr media = ZLVMediaScanner::createMediaByPath(file);
            const std::optional<std::string> relative = relativePathOf(file);
            std::string problem;
            LibraryRecording recording;
            recording.sha256 = LibraryFileReader::sha256Of(file, problem);
            struct stat status;
            if (!media || !relative || recording.sha256.empty() || ::stat(file.c_str(), &status) != 0)
                continue;
            recording.path = *relative;
            recording.size = static_cast<std::uint64_t>(status.st_size);
            // A file without its origin note (put there by hand) was imported when it was written.
            if (!LibraryOrigin::read(file, recording))
                recording.importedAt = status.st_mtime;
            recording.kept = exists(keptMarkPath(file));
            LibraryFileReader::describe(*media, file, recording);
            // A second copy of a recording already indexed (put there by hand) is left out.
            if (m_index->completeWithHash(recording.sha256))
                continue;
            m_index->markComplete(m_index->addPending(recording, LibraryFileReader::routeOf(file, recording.seconds)));
        }
        m_index->regroupTrips();
        m_index->commit();
    } catch (...) {
        m_index->rollback();
        throw;
    }
    // A new library is no rebuilt one.
    m_rebuilt = damagedIndex || !files.empty();
}

void Library::settleUnfinishedImports()
{
    // A row whose file took its final name is complete once the file is the one it names; a row
    // whose copy never got there goes.
    for (const LibraryRecording& recording : m_index->pending()) {
        std::string problem;
        const std::string file = absolutePath(recording.path);
        if (exists(file) && LibraryFileReader::sha256Of(file, problem) == recording.sha256)
            m_index->markComplete(recording.id);
        else
            m_index->remove(recording.id);
    }
    removeStagedLeftovers(m_folder, 0);
}

// The staged copies of a killed import (".NAME.importing" and the atomic writer's own temporary
// files of them), which no writer can still be using while this one holds the lock, and the
// origin notes of recordings that never took their names.
void Library::removeStagedLeftovers(const std::string& folder, int depth)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    std::vector<std::string> below;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0)
            continue;
        if (S_ISREG(status.st_mode) && name[0] == '.' && name.find(".importing") != std::string::npos)
            ::unlink(path.c_str());
        else if (S_ISREG(status.st_mode) && isOrphanNote(path))
            ::unlink(path.c_str());
        else if (S_ISDIR(status.st_mode) && depth < kDeepestFolder)
            below.push_back(path);
    }
    for (const std::string& path : below)
        removeStagedLeftovers(path, depth + 1);
}

bool Library::keep(const std::string& relativePath)
{
    const std::optional<LibraryRecording> recording = m_index->withPath(relativePath);
    if (!recording)
        return false;
    if (!writeFileAtomically(keptMarkPath(absolutePath(relativePath)), std::string()).empty())
        return false;
    return m_index->setKept(relativePath, true);
}

std::vector<LibraryRecording> Library::prune(int days, std::int64_t now)
{
    std::vector<LibraryRecording> removed;
    for (const LibraryRecording& recording : m_index->unkeptBefore(now - std::int64_t(days) * 86400)) {
        const std::string file = absolutePath(recording.path);
        // The mark beside the file wins over an index that lost it.
        if (exists(keptMarkPath(file))) {
            m_index->setKept(recording.path, true);
            continue;
        }
        if (::unlink(file.c_str()) != 0 && errno != ENOENT)
            continue;
        ::unlink(LibraryOrigin::pathOf(file).c_str());
        m_index->remove(recording.id);
        // Empty date folders go with their last recording.
        std::string parent(RecordingName::parentPath(file));
        for (int level = 0; level < kDeepestFolder && parent.size() > m_folder.size(); ++level) {
            if (::rmdir(parent.c_str()) != 0)
                break;
            parent = std::string(RecordingName::parentPath(parent));
        }
        removed.push_back(recording);
    }
    m_index->begin();
    m_index->regroupTrips();
    m_index->commit();
    return removed;
}

Library::Damage Library::verify()
{
    Damage damage;
    for (const LibraryRecording& recording : m_index->recordings()) {
        const std::string file = absolutePath(recording.path);
        std::string problem;
        if (!exists(file))
            damage.missing.push_back(recording);
        else if (LibraryFileReader::sha256Of(file, problem) != recording.sha256)
            damage.damaged.push_back(recording);
    }
    return damage;
}
