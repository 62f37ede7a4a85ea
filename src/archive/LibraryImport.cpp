#include "LibraryImport.h"

#include "Library.h"
#include "LibraryFileReader.h"
#include "LibraryOrigin.h"
#include "SqliteError.h"

#include "evidence/Sha256.h"
#include "library/RecordingName.h"
#include "library/ZLVMediaScanner.h"
#include "platform/AtomicFileWrite.h"
#include "platform/ZLVCardIdentity.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kFolderMode = 0700;

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
        && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::string madeFolders(const std::string& root, const std::string& below)
{
    std::string path = root;
    std::size_t from = 0;
    while (from < below.size()) {
        const std::size_t slash = below.find('/', from);
        path += "/" + below.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (::mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST)
            return std::strerror(errno);
        from = slash == std::string::npos ? below.size() : slash + 1;
    }
    return {};
}

// The date folder of a recording: YYYY/MM/DD of the name's date, "undated" without one.
std::string dateFolderOf(const ZLVMedia& media)
{
    if (!media.hasRealDate())
        return "undated";
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", media.year, media.month, media.day);
    return text;
}

void syncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// The SHA-256 of a staged copy as it reads back from the disk, not from the pages just written;
// empty with the reason when unreadable.
struct ReadBack {
    std::string sha256;
    std::string problem;
};

ReadBack readBackOf(const std::string& staged)
{
    ReadBack readBack;
    readBack.sha256 = LibraryFileReader::sha256FromDisk(staged, readBack.problem);
    return readBack;
}

// A recording copied into its staged file, whose read-back check runs on a second thread while
// the next recording is copied.
struct StagedCopy {
    const ZLVMedia* media = nullptr;
    std::string dateFolder;
    std::string staged;
    std::string sha256;
    std::uint64_t size = 0;
    std::future<ReadBack> readBack;
};

// One import run: the card's recordings, what is done so far, and the library they go into.
// Copying and checking overlap by one recording: the source of one is read, hashed and written
// while the copy before it is read back, so at most two staged copies exist at a time, and the
// rows still come in the card's order.
class ImportRun {
public:
    ImportRun(Library& library, const LibraryImport::Options& options) : m_library(library), m_options(options) {}
    ~ImportRun();

    LibraryImport::Result run(const std::string& cardFolder);

private:
    enum class SourceRead { Whole, Changed, Unreadable, Cancelled };

    // Reads the source once, handing every piece to `each`; `problem` says why it stopped.
    SourceRead readSource(const std::string& path, const std::function<bool(std::string_view)>& each,
                          std::string& problem);
    // False when the import must stop (cancelled or failed); a refused recording lets it go on.
    bool importOne(const ZLVMedia& media);
    // Waits for the copy being checked, then names and indexes it; false when the import must stop.
    bool settleChecked();
    bool settle(const StagedCopy& copy, const ReadBack& readBack);
    bool isCancelled() const { return m_options.cancelled && m_options.cancelled(); }
    void advance(std::uint64_t bytes)
    {
        m_progress.bytesDone += bytes;
        if (m_options.progress)
            m_options.progress(m_progress);
    }
    bool fail(const std::string& message)
    {
        m_result.status = LibraryImport::Status::Failed;
        m_result.message = message;
        return false;
    }
    void refuse(const ZLVMedia& media, const std::string& reason)
    {
        m_result.refused.push_back("'" + media.path + "': " + reason);
    }

    Library& m_library;
    const LibraryImport::Options& m_options;
    LibraryImport::Result m_result;
    LibraryImport::Progress m_progress;
    std::string m_sourceLabel;
    std::string m_sourceSerial;
    std::optional<StagedCopy> m_checking;
};

// A run left by an error (the index failing under it) takes its unsettled copy with it.
ImportRun::~ImportRun()
{
    if (!m_checking)
        return;
    m_checking->readBack.wait();
    ::unlink(m_checking->staged.c_str());
}

ImportRun::SourceRead ImportRun::readSource(const std::string& path, const std::function<bool(std::string_view)>& each,
                                            std::string& problem)
{
    // Card files are opened without blocking and only a regular file is read.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return SourceRead::Unreadable;
    }
    const std::unique_ptr<int, void (*)(int*)> closer(new int(descriptor), [](int* fd) {
        ::close(*fd);
        delete fd;
    });
    struct stat before;
    if (::fstat(descriptor, &before) != 0 || !S_ISREG(before.st_mode)) {
        problem = "not a regular file";
        return SourceRead::Unreadable;
    }
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    std::unique_ptr<char[]> buffer(new char[LibraryFileReader::kChunkSize]);
    std::uint64_t total = 0;
    for (;;) {
        if (isCancelled())
            return SourceRead::Cancelled;
        const ssize_t got = ::read(descriptor, buffer.get(), LibraryFileReader::kChunkSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem = std::strerror(errno);
            return SourceRead::Unreadable;
        }
        if (got == 0)
            break;
        total += static_cast<std::uint64_t>(got);
        if (!each(std::string_view(buffer.get(), static_cast<std::size_t>(got))))
            return SourceRead::Whole; // the sink's failure is the writer's to tell
        advance(static_cast<std::uint64_t>(got));
    }
    // The copy is of one state of the file: one that grew, shrank, was written to or replaced
    // while it was read is refused.
    struct stat after;
    struct stat named;
    if (::fstat(descriptor, &after) != 0 || ::stat(path.c_str(), &named) != 0 || !sameFile(before, after)
        || !sameFile(before, named) || total != static_cast<std::uint64_t>(before.st_size)) {
        problem = "it changed while it was copied";
        return SourceRead::Changed;
    }
    return SourceRead::Whole;
}

bool ImportRun::importOne(const ZLVMedia& media)
{
    LibraryIndex& index = m_library.index();
    struct stat source;
    if (::stat(media.path.c_str(), &source) != 0) {
        refuse(media, std::strerror(errno));
        return true;
    }
    std::string problem;
    // Only a file of a size the library holds can be one of its recordings: that alone is hashed
    // first, every other one is hashed as it is copied.
    if (index.holdsSize(static_cast<std::uint64_t>(source.st_size))) {
        Sha256 hash;
        const SourceRead read = readSource(media.path, [&](std::string_view piece) {
            hash.add(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
            return true;
        }, problem);
        if (read == SourceRead::Cancelled)
            return false;
        if (read != SourceRead::Whole) {
            refuse(media, problem);
            return true;
        }
        if (index.completeWithHash(hash.hexDigest())) {
            ++m_result.alreadyThere;
            return true;
        }
        m_progress.bytesTotal += static_cast<std::uint64_t>(source.st_size);
    }

    StagedCopy copy;
    copy.media = &media;
    copy.dateFolder = dateFolderOf(media);
    if (const std::string failure = madeFolders(m_library.folder(), copy.dateFolder); !failure.empty())
        return fail("cannot make the folder '" + m_library.absolutePath(copy.dateFolder) + "': " + failure);
    copy.staged = Library::stagedPath(m_library.absolutePath(copy.dateFolder + "/" + media.fileName()));
    // A recording of the same name (the same one in two folders of the card) waits for the one
    // being checked under that staged name.
    if (m_checking && m_checking->staged == copy.staged && !settleChecked())
        return false;

    Sha256 hash;
    SourceRead read = SourceRead::Whole;
    const std::string writeFailure = writeFileAtomically(copy.staged, [&](const AtomicWriteSink& write) {
        read = readSource(media.path, [&](std::string_view piece) {
            hash.add(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
            return write(piece);
        }, problem);
        return read == SourceRead::Whole ? std::string() : std::string("stopped");
    });
    if (read == SourceRead::Cancelled)
        return false;
    if (read != SourceRead::Whole) {
        refuse(media, problem);
        return true;
    }
    if (!writeFailure.empty())
        return fail("cannot copy '" + media.path + "' into the library: " + writeFailure);
    copy.sha256 = hash.hexDigest();
    copy.size = static_cast<std::uint64_t>(source.st_size);

    // The copy before this one was checked meanwhile: its row comes first.
    if (!settleChecked()) {
        ::unlink(copy.staged.c_str());
        return false;
    }
    try {
        copy.readBack = std::async(std::launch::async, readBackOf, copy.staged);
    } catch (const std::system_error&) {
        // No thread to be had: the check runs when the copy is settled.
        copy.readBack = std::async(std::launch::deferred, readBackOf, copy.staged);
    }
    m_checking = std::move(copy);
    return true;
}

bool ImportRun::settleChecked()
{
    if (!m_checking)
        return true;
    StagedCopy copy = std::move(*m_checking);
    m_checking.reset();
    const ReadBack readBack = copy.readBack.get();
    return settle(copy, readBack);
}

// The copy counts once it reads back as the source read; then it is indexed as unfinished, given
// its final name, and marked complete.
bool ImportRun::settle(const StagedCopy& copy, const ReadBack& readBack)
{
    const ZLVMedia& media = *copy.media;
    const std::string& sha256 = copy.sha256;
    if (readBack.sha256 != sha256) {
        ::unlink(copy.staged.c_str());
        return fail("the copy of '" + media.path + "' does not read back as it was written"
                    + (readBack.problem.empty() ? std::string() : ": " + readBack.problem));
    }
    LibraryIndex& index = m_library.index();
    if (index.completeWithHash(sha256)) {
        ::unlink(copy.staged.c_str());
        ++m_result.alreadyThere;
        return true;
    }

    // Another recording of the same name (another card, a camera whose clock was reset) keeps its
    // place; this one goes into a folder named after its content.
    const std::string fileName = media.fileName();
    std::string relative = copy.dateFolder + "/" + fileName;
    struct stat taken;
    if (index.withPath(relative) || ::lstat(m_library.absolutePath(relative).c_str(), &taken) == 0) {
        const std::string contentFolder = copy.dateFolder + "/" + sha256.substr(0, 12);
        if (const std::string failure = madeFolders(m_library.folder(), contentFolder); !failure.empty()) {
            ::unlink(copy.staged.c_str());
            return fail("cannot make the folder '" + m_library.absolutePath(contentFolder) + "': " + failure);
        }
        relative = contentFolder + "/" + fileName;
    }

    LibraryRecording recording;
    recording.path = relative;
    recording.sha256 = sha256;
    recording.size = copy.size;
    recording.sourceLabel = m_sourceLabel;
    recording.sourceSerial = m_sourceSerial;
    recording.importedAt = std::time(nullptr);
    LibraryFileReader::describe(media, copy.staged, recording);
    const std::vector<LibraryRoutePoint> route = LibraryFileReader::routeOf(copy.staged, recording.seconds);

    // The card and the import time go beside the file too, before it takes its name, so that an
    // index rebuilt from the files keeps them.
    const std::string finalPath = m_library.absolutePath(relative);
    const std::string originPath = LibraryOrigin::pathOf(finalPath);
    if (const std::string failure = LibraryOrigin::write(finalPath, recording); !failure.empty()) {
        ::unlink(copy.staged.c_str());
        return fail("cannot write '" + originPath + "': " + failure);
    }
    index.begin();
    std::int64_t id = 0;
    try {
        id = index.addPending(recording, route);
        index.commit();
    } catch (...) {
        index.rollback();
        ::unlink(copy.staged.c_str());
        ::unlink(originPath.c_str());
        throw;
    }
    if (::rename(copy.staged.c_str(), finalPath.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        index.remove(id);
        ::unlink(copy.staged.c_str());
        ::unlink(originPath.c_str());
        return fail("cannot name the copy '" + finalPath + "': " + reason);
    }
    syncFolder(std::string(RecordingName::parentPath(finalPath)));
    index.markComplete(id);
    ++m_result.copied;
    return true;
}

LibraryImport::Result ImportRun::run(const std::string& cardFolder)
{
    const std::string card = RecordingName::normalisedPath(cardFolder);
    struct stat cardStatus;
    if (::stat(card.c_str(), &cardStatus) != 0) {
        fail("cannot read folder '" + card + "': " + std::strerror(errno));
        return m_result;
    }
    if (!S_ISDIR(cardStatus.st_mode)) {
        fail("cannot read folder '" + card + "': not a folder");
        return m_result;
    }
    m_sourceLabel = std::string(RecordingName::lastComponent(card));
    m_sourceSerial = ZLVCardIdentity::ofThisMachine().identityOf(card, cardStatus.st_dev);

    std::vector<ZLVMediaPtr> chosen;
    for (const ZLVMediaPtr& media : ZLVMediaScanner::scan(card)) {
        if (m_options.eventsOnly && !media->isEventMedia() && !media->isMotionMedia())
            continue;
        struct stat status;
        if (::stat(media->path.c_str(), &status) == 0)
            m_progress.bytesTotal += static_cast<std::uint64_t>(status.st_size);
        chosen.push_back(media);
    }
    m_progress.recordingsTotal = chosen.size();
    for (const ZLVMediaPtr& media : chosen) {
        if (isCancelled() || !importOne(*media)) {
            if (m_result.status != LibraryImport::Status::Failed)
                m_result.status = LibraryImport::Status::Cancelled;
            break;
        }
        ++m_progress.recordingsDone;
        advance(0);
    }
    // The last copy (or the one whose check ran when the import stopped) is settled too.
    settleChecked();
    LibraryIndex& index = m_library.index();
    index.begin();
    index.regroupTrips();
    index.commit();
    return m_result;
}

} // namespace

LibraryImport::Result LibraryImport::run(Library& library, const std::string& cardFolder, const Options& options)
{
    try {
        return ImportRun(library, options).run(cardFolder);
    } catch (const SqliteError& error) {
        // A full disk or a failing medium under the index: the rows written stay consistent (each
        // change is one transaction), and the next run settles the rest.
        LibraryImport::Result result;
        result.status = Status::Failed;
        result.message = std::string("the library's index failed: ") + error.what();
        return result;
    }
}
