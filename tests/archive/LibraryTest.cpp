// The library on real files and a real SQLite index: imports of generated cards with real
// telemetry, what a stop at any point leaves, keeping, pruning, verifying and rebuilding.
#include "LibraryCards.h"
#include "SyntheticLibraryRecording.h"

#include "archive/Library.h"
#include "archive/LibraryImport.h"
#include "archive/LibraryListing.h"
#include "archive/LibraryOrigin.h"
#include "platform/AtomicFileWrite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::vector<CardRecording> kFirstCard = {
    {"always", "2024-03-07 15:00:00", 30, 1},
    {"always", "2024-03-07 15:00:30", 30, 2},
    {"event", "2024-03-07 15:00:40", 10, 3},
    {"parking", "2024-03-07 18:00:00", 10, 4},
};
// Shares its first two recordings with the first card, and has one of the same name but other content.
const std::vector<CardRecording> kSecondCard = {
    {"always", "2024-03-07 15:00:00", 30, 1},
    {"always", "2024-03-07 15:00:30", 30, 2},
    {"always", "2024-03-08 09:00:00", 20, 5},
    {"event", "2024-03-07 15:00:40", 10, 6},
};

LibraryImport::Result importCard(const QString& library, const QString& card, LibraryImport::Options options = {})
{
    Library opened(library.toStdString(), Library::Access::Write);
    return LibraryImport::run(opened, card.toStdString(), options);
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeCard(m_first.path(), kFirstCard);
        makeCard(m_second.path(), kSecondCard);
    }
    QString library() const { return m_library.filePath("library"); }

    QTemporaryDir m_first;
    QTemporaryDir m_second;
    QTemporaryDir m_library;
};

TEST_F(LibraryTest, ImportsEachRecordingOnceWhicheverCardItComesFrom)
{
    LibraryImport::Result result = importCard(library(), m_first.path(), {});
    EXPECT_EQ(result.status, LibraryImport::Status::Done) << result.message;
    EXPECT_EQ(result.copied, 4u);
    EXPECT_EQ(result.alreadyThere, 0u);
    EXPECT_EQ(recordingFilesOf(library()).count("2024/03/07/evnt_20240307_150040_F.mp4"), 1u);

    result = importCard(library(), m_first.path(), {});
    EXPECT_EQ(result.copied, 0u);
    EXPECT_EQ(result.alreadyThere, 4u);

    result = importCard(library(), m_second.path(), {});
    EXPECT_EQ(result.status, LibraryImport::Status::Done) << result.message;
    EXPECT_EQ(result.copied, 2u);
    EXPECT_EQ(result.alreadyThere, 2u);

    std::set<std::string> cards = contentOf(recordingFilesOf(m_first.path()));
    const std::set<std::string> second = contentOf(recordingFilesOf(m_second.path()));
    cards.insert(second.begin(), second.end());
    EXPECT_EQ(contentOf(recordingFilesOf(library())), cards);
    expectWholeFilesWithRows(library());

    Library opened(library().toStdString(), Library::Access::Read);
    const std::vector<LibraryRecording> rows = opened.index().recordings();
    ASSERT_EQ(rows.size(), 6u);
    for (const LibraryRecording& row : rows) {
        ASSERT_TRUE(row.start);
        ASSERT_TRUE(row.seconds);
        EXPECT_FALSE(row.sourceLabel.empty());
        EXPECT_GT(row.importedAt, 0);
    }
    // The other event of the same name keeps its own content, in a folder named after it.
    std::size_t sameName = 0;
    for (const auto& entry : recordingFilesOf(library()))
        sameName += entry.first.find("evnt_20240307_150040_F.mp4") != std::string::npos;
    EXPECT_EQ(sameName, 2u);
    // The camera's routes were indexed: the first recording passes its own first fix.
    const std::vector<LibraryRoutePoint> route
        = LibraryFileReader::routeOf(m_first.filePath("DCIM/alwa_20240307_150000_F.mp4").toStdString(), 30.0);
    ASSERT_FALSE(route.empty());
    LibrarySearch search;
    search.near = route[5].position;
    search.withinMetres = 5;
    const std::vector<LibrarySearchResult> found = opened.index().search(search);
    ASSERT_FALSE(found.empty());
    bool sawFirst = false;
    for (const LibrarySearchResult& result : found) {
        if (result.recording.path == "2024/03/07/alwa_20240307_150000_F.mp4") {
            sawFirst = true;
            EXPECT_NEAR(result.at - double(*result.recording.start), route[5].seconds, 0.5);
        }
    }
    EXPECT_TRUE(sawFirst);
}

// One card holding a recording twice (a backup folder beside the camera's) and another of the same
// name but other content: copied one after another under the same staged name, each settled
// before the next takes it.
TEST_F(LibraryTest, RecordingsOfOneNameOnOneCardAreCopiedOnceEachByContent)
{
    QDir(m_first.path()).mkpath("Backup");
    ASSERT_TRUE(QFile::copy(m_first.filePath("DCIM/alwa_20240307_150000_F.mp4"), m_first.filePath("Backup/alwa_20240307_150000_F.mp4")));
    ASSERT_TRUE(QFile::copy(m_second.filePath("DCIM/evnt_20240307_150040_F.mp4"), m_first.filePath("Backup/evnt_20240307_150040_F.mp4")));
    const LibraryImport::Result result = importCard(library(), m_first.path(), {});
    EXPECT_EQ(result.status, LibraryImport::Status::Done) << result.message;
    EXPECT_EQ(result.copied, 5u);
    EXPECT_EQ(result.alreadyThere, 1u);
    EXPECT_EQ(contentOf(recordingFilesOf(library())), contentOf(recordingFilesOf(m_first.path())));
    EXPECT_EQ(recordingFilesOf(library()).size(), 5u);
    EXPECT_TRUE(hiddenFilesOf(library()).empty());
    expectWholeFilesWithRows(library());
}

TEST_F(LibraryTest, EventsOnlyTakesEventAndParkingRecordings)
{
    LibraryImport::Options options;
    options.eventsOnly = true;
    const LibraryImport::Result result = importCard(library(), m_first.path(), options);
    EXPECT_EQ(result.copied, 2u);
    for (const auto& entry : recordingFilesOf(library()))
        EXPECT_EQ(entry.first.find("alwa_"), std::string::npos) << entry.first;
}

TEST_F(LibraryTest, ASourceThatChangesDuringItsCopyIsRefused)
{
    const std::string changing = m_first.filePath("DCIM/evnt_20240307_150040_F.mp4").toStdString();
    LibraryImport::Options options;
    bool changed = false;
    std::optional<std::uint64_t> bytesBefore;
    options.progress = [&](const LibraryImport::Progress& progress) {
        // The third recording is appended to after its first piece was read (the camera still
        // writing it).
        if (progress.recordingsDone == 2 && !bytesBefore)
            bytesBefore = progress.bytesDone;
        if (!changed && bytesBefore && progress.bytesDone > *bytesBefore) {
            changed = true;
            std::ofstream(changing, std::ios::app) << "more";
        }
    };
    const LibraryImport::Result result = importCard(library(), m_first.path(), options);
    ASSERT_TRUE(changed);
    ASSERT_EQ(result.refused.size(), 1u);
    EXPECT_NE(result.refused[0].find("evnt_20240307_150040_F.mp4"), std::string::npos);
    EXPECT_NE(result.refused[0].find("changed while it was copied"), std::string::npos);
    EXPECT_EQ(result.copied, 3u);
    EXPECT_EQ(recordingFilesOf(library()).count("2024/03/07/evnt_20240307_150040_F.mp4"), 0u);
    EXPECT_TRUE(hiddenFilesOf(library()).empty());
    expectWholeFilesWithRows(library());
}

TEST_F(LibraryTest, ACancelledImportLeavesNoHalfFileAndTheNextOneGoesOn)
{
    LibraryImport::Options options;
    int pieces = 0;
    options.cancelled = [&] { return ++pieces > 5; };
    const LibraryImport::Result cancelled = importCard(library(), m_first.path(), options);
    EXPECT_EQ(cancelled.status, LibraryImport::Status::Cancelled);
    EXPECT_LT(cancelled.copied, 4u);
    EXPECT_TRUE(hiddenFilesOf(library()).empty());
    expectWholeFilesWithRows(library());

    const LibraryImport::Result rest = importCard(library(), m_first.path(), {});
    EXPECT_EQ(rest.copied + cancelled.copied, 4u);
    EXPECT_EQ(contentOf(recordingFilesOf(library())), contentOf(recordingFilesOf(m_first.path())));
}

// The process's file size limit stands in for a full disk: past it, writes fail with EFBIG
// (SIGXFSZ ignored), as they fail with ENOSPC on a full file system.
TEST_F(LibraryTest, AFullDiskStopsTheImportWithNothingHalfCopied)
{
    ASSERT_EQ(importCard(library(), m_first.path(), {}).copied, 4u);
    // The disk fills up at once (the first copy fails), or part way through (a later copy, or
    // the index's journal, fails).
    for (const rlim_t fileSizeLimit : {rlim_t(1024), rlim_t(5000)}) {
        SCOPED_TRACE(fileSizeLimit);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int status = 100;
            try {
                Library opened(library().toStdString(), Library::Access::Write);
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
                status = static_cast<int>(LibraryImport::run(opened, m_second.path().toStdString(), {}).status);
            } catch (...) {
            }
            _exit(status);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(LibraryImport::Status::Failed));
        expectWholeFilesWithRows(library());
    }
    const LibraryImport::Result rerun = importCard(library(), m_second.path(), {});
    EXPECT_EQ(rerun.status, LibraryImport::Status::Done) << rerun.message;
    EXPECT_TRUE(hiddenFilesOf(library()).empty());
    expectWholeFilesWithRows(library());
    EXPECT_EQ(recordingFilesOf(library()).size(), 6u);
}

// An import killed after a recording's origin note was written but before the recording took its
// name leaves the note alone; the next writer removes it and keeps every other note.
TEST_F(LibraryTest, AWriterRemovesTheOriginNotesOfRecordingsThatNeverTookTheirNames)
{
    ASSERT_EQ(importCard(library(), m_first.path(), {}).copied, 4u);
    const std::string folder = library().toStdString() + "/2024/03/07";
    const std::string orphan = LibraryOrigin::pathOf(folder + "/alwa_20240307_160000_F.mp4");
    ASSERT_EQ(writeFileAtomically(orphan, "label=x\nserial=\nimported=1\n"), "");
    std::ofstream(folder + "/.notes.origin") << "not a note of ours";

    Library opened(library().toStdString(), Library::Access::Write);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(orphan)));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "/.notes.origin")));
    for (const LibraryRecording& recording : opened.index().recordings())
        EXPECT_TRUE(QFile::exists(QString::fromStdString(LibraryOrigin::pathOf(opened.absolutePath(recording.path)))));
}

TEST_F(LibraryTest, ASecondWriterIsToldTheLibraryIsBusy)
{
    Library first(library().toStdString(), Library::Access::Write);
    try {
        Library second(library().toStdString(), Library::Access::Write, 100);
        FAIL() << "a second writer opened the library";
    } catch (const Library::Unusable& unusable) {
        EXPECT_TRUE(unusable.busy());
    }
    // Readers go on beside the writer.
    Library reader(library().toStdString(), Library::Access::Read);
    EXPECT_TRUE(reader.index().recordings().empty());
}

TEST_F(LibraryTest, PruneNeverRemovesAKeptRecording)
{
    importCard(library(), m_first.path(), {});
    Library opened(library().toStdString(), Library::Access::Write);
    const std::string kept = "2024/03/07/alwa_20240307_150000_F.mp4";
    ASSERT_TRUE(opened.keep(kept));
    EXPECT_FALSE(opened.keep("2024/03/07/none.mp4"));
    // A mark that the index lost still holds: the file beside the recording wins.
    const std::string markedBesideOnly = "2024/03/07/evnt_20240307_150040_F.mp4";
    std::ofstream(Library::keptMarkPath(opened.absolutePath(markedBesideOnly)));

    const std::int64_t inTenYears = 1709823600 + 3650LL * 86400;
    const std::vector<LibraryRecording> removed = opened.prune(30, inTenYears);
    EXPECT_EQ(removed.size(), 2u);
    for (const LibraryRecording& recording : removed)
        EXPECT_FALSE(QFile::exists(QString::fromStdString(LibraryOrigin::pathOf(opened.absolutePath(recording.path)))));
    const std::map<std::string, std::string> left = recordingFilesOf(library());
    EXPECT_EQ(left.size(), 2u);
    EXPECT_TRUE(left.count(kept));
    EXPECT_TRUE(left.count(markedBesideOnly));
    expectWholeFilesWithRows(library());
    // Nothing newer than the limit goes.
    EXPECT_TRUE(opened.prune(30, 1709823600).empty());
}

TEST_F(LibraryTest, VerifyFindsAFlippedByteAndAMissingFile)
{
    importCard(library(), m_first.path(), {});
    {
        Library opened(library().toStdString(), Library::Access::Write);
        EXPECT_FALSE(opened.verify().any());
    }
    QFile flipped(library() + "/2024/03/07/alwa_20240307_150030_F.mp4");
    ASSERT_TRUE(flipped.open(QIODevice::ReadWrite));
    flipped.seek(flipped.size() / 2);
    char byte = 0;
    flipped.getChar(&byte);
    flipped.seek(flipped.size() / 2);
    flipped.putChar(static_cast<char>(byte ^ 0x01));
    flipped.close();
    ASSERT_TRUE(QFile::remove(library() + "/2024/03/07/park_20240307_180000_F.mp4"));

    Library opened(library().toStdString(), Library::Access::Write);
    const Library::Damage damage = opened.verify();
    ASSERT_EQ(damage.damaged.size(), 1u);
    EXPECT_EQ(damage.damaged[0].path, "2024/03/07/alwa_20240307_150030_F.mp4");
    ASSERT_EQ(damage.missing.size(), 1u);
    EXPECT_EQ(damage.missing[0].path, "2024/03/07/park_20240307_180000_F.mp4");
}

TEST_F(LibraryTest, AMissingOrDamagedIndexIsRebuiltFromTheFilesWithTheirKeptMarks)
{
    importCard(library(), m_first.path(), {});
    importCard(library(), m_second.path(), {});
    const std::string kept = "2024/03/07/park_20240307_180000_F.mp4";
    std::vector<LibraryRecording> before;
    {
        Library opened(library().toStdString(), Library::Access::Write);
        ASSERT_TRUE(opened.keep(kept));
        before = opened.index().recordings();
    }
    // The files' times say nothing of their import (a library copied to another disk and back).
    for (const auto& entry : recordingFilesOf(library()))
        std::filesystem::last_write_time((library() + "/" + QString::fromStdString(entry.first)).toStdString(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    const auto rowsOf = [](const std::vector<LibraryRecording>& recordings) {
        std::map<std::string, std::tuple<std::string, int, int, std::optional<std::int64_t>, bool, std::string,
                                         std::string, std::int64_t>>
            rows;
        for (const LibraryRecording& r : recordings)
            rows[r.path] = {r.sha256, r.kind, r.camera, r.start, r.kept, r.sourceLabel, r.sourceSerial, r.importedAt};
        return rows;
    };
    const struct {
        const char* name;
        std::function<void(const QString& index)> harm;
    } harms[] = {
        {"deleted", [](const QString& index) { ASSERT_TRUE(QFile::remove(index)); }},
        {"its pages overwritten behind a sound header",
         [](const QString& index) {
             QFile file(index);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_GT(file.size(), 4096);
             file.seek(4096);
             file.write(QByteArray(file.size() - 4096, '\x5a'));
         }},
        {"not a database", [](const QString& index) {
             QFile file(index);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("this is no index");
         }},
    };
    for (const auto& harm : harms) {
        SCOPED_TRACE(harm.name);
        harm.harm(library() + "/index.sqlite");
        Library opened(library().toStdString(), Library::Access::Write);
        EXPECT_TRUE(opened.wasRebuilt());
        EXPECT_EQ(rowsOf(opened.index().recordings()), rowsOf(before));
        LibrarySearch search;
        search.near = LibraryFileReader::routeOf(opened.absolutePath(kept), std::nullopt).at(0).position;
        EXPECT_FALSE(opened.index().search(search).empty());
    }
}

// The read-back hash reads past the cache where the file system allows it (a disk's) and from an
// emptied cache where it does not (tmpfs): the same digest as a plain read, whatever the size,
// also where the end falls inside a block.
TEST(LibraryFileReaderTest, HashFromTheDiskIsTheFilesHashOnEveryFileSystemAndSize)
{
    QTemporaryDir onDisk;
    QTemporaryDir inMemory(QStringLiteral("/dev/shm/zelvo-library-test-XXXXXX"));
    for (const QTemporaryDir* folder : {&onDisk, &inMemory}) {
        ASSERT_TRUE(folder->isValid());
        for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(4097), std::size_t((5 << 20) + 3)}) {
            SCOPED_TRACE(folder->path().toStdString() + " " + std::to_string(size));
            const std::string path = folder->filePath("recording.mp4").toStdString();
            std::string bytes(size, '\0');
            for (std::size_t i = 0; i < size; ++i)
                bytes[i] = static_cast<char>(i * 7 + i / 4096);
            ASSERT_EQ(writeFileAtomically(path, bytes), "");
            std::string problem;
            const std::string plain = LibraryFileReader::sha256Of(path, problem);
            ASSERT_EQ(plain.size(), 64u);
            EXPECT_EQ(LibraryFileReader::sha256FromDisk(path, problem), plain);
            EXPECT_EQ(problem, "");
        }
    }
    std::string problem;
    EXPECT_EQ(LibraryFileReader::sha256FromDisk(onDisk.filePath("none.mp4").toStdString(), problem), "");
    EXPECT_FALSE(problem.empty());
}

// The library is listed from its index alone, whole: past the cap of a card's list, without the
// rows of unfinished imports or a file no import put there; a folder without an index is no library.
TEST(LibraryListingTest, ListsEveryCompleteRowOfTheIndexPastTheCardsCapAndNothingElse)
{
    QTemporaryDir folder;
    const std::string root = folder.path().toStdString();
    const std::size_t indexed = ZLVMediaScanner::kMediaCap + 10;
    {
        LibraryIndex index(root + "/" + Library::kIndexName);
        index.migrate();
        index.begin();
        // Newest first, so that the list's order is the listing's own doing.
        for (std::size_t i = indexed; i-- > 0;)
            index.markComplete(index.addPending(syntheticLibraryRecording(i), {}));
        LibraryRecording unfinished;
        unfinished.path = "2024/03/01/evnt_20240301_000000_F.mp4";
        unfinished.sha256 = "unfinished";
        index.addPending(unfinished, {});
        index.commit();
    }
    QDir(folder.path()).mkpath("2024/03/01");
    QFile(folder.filePath("2024/03/01/park_20240301_000000_F.mp4")).open(QIODevice::WriteOnly);

    const std::optional<ZLVMediaScanner::Result> listed = LibraryListing::read(root);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->medias.size(), indexed);
    EXPECT_EQ(listed->medias.front()->path, root + "/2024/03/01/alwa_20240301_000000_F.mp4");
    EXPECT_EQ(listed->medias.back()->fileName(), "alwa_20240303_014120_R.mp4");
    EXPECT_TRUE(std::is_sorted(listed->medias.begin(), listed->medias.end(), [](const ZLVMediaPtr& a, const ZLVMediaPtr& b) {
        return a->listOrderKey() < b->listOrderKey();
    }));
    EXPECT_FALSE(listed->omissions.any());
    EXPECT_EQ(listed->folders.front(), root);
    EXPECT_EQ(std::set<std::string>(listed->folders.begin(), listed->folders.end()),
              (std::set<std::string> {root, root + "/2024", root + "/2024/03", root + "/2024/03/01", root + "/2024/03/02",
                                      root + "/2024/03/03"}));

    // The start of the list, to show while the rest is read: the first in time, in list order.
    const std::optional<ZLVMediaScanner::Result> first = LibraryListing::read(root, 4);
    ASSERT_TRUE(first);
    std::vector<std::string> firstNames;
    for (const ZLVMediaPtr& media : first->medias)
        firstNames.push_back(media->fileName());
    EXPECT_EQ(firstNames, (std::vector<std::string> {"alwa_20240301_000000_F.mp4", "alwa_20240301_000000_R.mp4",
                                                     "alwa_20240301_000020_F.mp4", "alwa_20240301_000020_R.mp4"}));

    QTemporaryDir card;
    EXPECT_FALSE(LibraryListing::read(card.path().toStdString()));
}

// The origin note takes any label and serial a card may give, and refuses what it did not write.
TEST(LibraryOriginTest, KeepsAnyLabelAndSerialAndRefusesAForeignNote)
{
    QTemporaryDir folder;
    const std::string recording = folder.filePath("alwa_20240307_150000_F.mp4").toStdString();
    for (const char* awkward : {"", "NO NAME", "line\\nbreak as text", "two\nlines", "back\\slash\\", "a=b=c", "\\"}) {
        SCOPED_TRACE(awkward);
        LibraryRecording written;
        written.sourceLabel = awkward;
        written.sourceSerial = std::string(awkward) + "\n";
        written.importedAt = 1709823600;
        ASSERT_EQ(LibraryOrigin::write(recording, written), "");
        LibraryRecording read;
        ASSERT_TRUE(LibraryOrigin::read(recording, read));
        EXPECT_EQ(read.sourceLabel, written.sourceLabel);
        EXPECT_EQ(read.sourceSerial, written.sourceSerial);
        EXPECT_EQ(read.importedAt, written.importedAt);
    }
    for (const std::string& foreign : {std::string("label=x\nserial=y\n"), std::string("label=x\nserial=y\nimported=soon\n"),
                                      "imported=1\nlabel=" + std::string(5000, 'x') + "\nserial=\n"}) {
        std::ofstream(LibraryOrigin::pathOf(recording), std::ios::trunc) << foreign;
        LibraryRecording read;
        EXPECT_FALSE(LibraryOrigin::read(recording, read));
        EXPECT_EQ(read.importedAt, 0);
    }
}

TEST_F(LibraryTest, AnIndexOfANewerSchemaIsRefusedNotRebuilt)
{
    importCard(library(), m_first.path(), {});
    // What a later version would leave: a schema number this one does not know.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((library() + "/index.sqlite").toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA user_version=99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    for (const Library::Access access : {Library::Access::Read, Library::Access::Write}) {
        try {
            Library opened(library().toStdString(), access);
            ADD_FAILURE() << "an index of a newer schema was opened";
        } catch (const Library::Unusable& unusable) {
            EXPECT_NE(std::string(unusable.what()).find("newer version"), std::string::npos) << unusable.what();
        }
    }
    EXPECT_FALSE(QFile::exists(library() + "/index.sqlite.damaged"));
}

} // namespace
