#include "RecordingTree.h"

#include "library/ZLVMediaList.h"
#include "library/ZLVMediaListDelegate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

constexpr const char* kFront = "alwa_20240307_150409_F.mp4";
constexpr const char* kRear = "alwa_20240307_150409_R.mp4";

std::vector<std::string> pathsOf(const ZLVMediaList& list)
{
    std::vector<std::string> paths;
    for (const ZLVMediaPtr& media : list.medias())
        paths.push_back(media->path);
    return paths;
}

std::string pathOf(const ZLVMediaPtr& media) { return media ? media->path : std::string("(none)"); }

// ---- Pairing: the list filled directly, as the scan's hand-over fills it ----

TEST(ZLVMediaListPairingTest, FrontAndRearOfOneMomentShareAPairFoundFromEitherName)
{
    ZLVMediaList list;
    const ZLVMediaPtr front = ZLVMedia::mediaWithPath(std::string("/card/") + kFront);
    const ZLVMediaPtr rear = ZLVMedia::mediaWithPath(std::string("/card/") + kRear);
    list.addMedia(front);
    list.addMedia(rear);

    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(list.mediaAtIndex(0), front);
    EXPECT_EQ(list.mediaAtIndex(1), rear);
    EXPECT_EQ(list.mediaAtIndex(2), nullptr);
    ASSERT_EQ(list.mediaPairDic().size(), 1u);
    for (const char* name : {"alwa_20240307_150409_F.mp4", "alwa_20240307_150409_R", "/card/DCIM/alwa_20240307_150409_R.mp4",
             "alwa_20240307_150409_F.MP4", "alwa_20240307_150409"}) {
        SCOPED_TRACE(name);
        const auto pair = list.findMediaPairWithFileName(name);
        ASSERT_TRUE(pair);
        EXPECT_EQ(pair->frontMedia, front);
        EXPECT_EQ(pair->rearMedia, rear);
    }
    for (const char* name : {"alwa_20240307_150408_F.mp4", "", "alwa_20240307_150409_f.mp4"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(list.findMediaPairWithFileName(name));
    }
}

struct PairCase {
    const char* title;
    std::vector<std::string> added; // paths, in the order the list receives them
    const char* front;              // expected sides of the pair of the first path
    const char* rear;
};

TEST(ZLVMediaListPairingTest, SidesOfAPair)
{
    const PairCase cases[] = {
        {"only the rear file", {"/card/alwa_20240307_150409_R.mp4"}, nullptr, "/card/alwa_20240307_150409_R.mp4"},
        {"camera unknown: an entry with a pair, on neither side", {"/card/evnt_19691231_120000_F.mp4"}, nullptr, nullptr},
        {"same name in two folders: the later one is the side",
            {"/card/x/alwa_20240307_150409_F.mp4", "/card/y/alwa_20240307_150409_F.mp4", "/card/y/alwa_20240307_150409_R.mp4"},
            "/card/y/alwa_20240307_150409_F.mp4", "/card/y/alwa_20240307_150409_R.mp4"},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.title);
        ZLVMediaList list;
        for (const std::string& path : c.added)
            list.addMedia(ZLVMedia::mediaWithPath(path));
        EXPECT_EQ(pathsOf(list), c.added);
        ASSERT_EQ(list.mediaPairDic().size(), 1u);
        const auto pair = list.findMediaPairWithFileName(c.added.front());
        ASSERT_TRUE(pair);
        EXPECT_EQ(pathOf(pair->frontMedia), c.front ? c.front : "(none)");
        EXPECT_EQ(pathOf(pair->rearMedia), c.rear ? c.rear : "(none)");
    }
}

// The same names in Backup/ and Video/Always/: what plays beside a recording is its own folder's
// other side, or nothing, never the other folder's copy.
TEST(ZLVMediaListPairingTest, TheMomentOfARecordingTakesBothSidesFromItsFolder)
{
    const std::string backupFront = "/card/Backup/alwa_20240307_150409_F.mp4";
    const std::string backupRear = "/card/Backup/alwa_20240307_150409_R.mp4";
    const std::string videoFront = "/card/Video/Always/alwa_20240307_150409_F.mp4";
    const std::string lonelyRear = "/card/Video/Always/alwa_20240307_150410_R.mp4";
    const std::string lonelyFront = "/card/Backup/alwa_20240307_150410_F.mp4";
    ZLVMediaList list;
    for (const std::string& path : {backupFront, videoFront, lonelyFront, backupRear, lonelyRear})
        list.addMedia(ZLVMedia::mediaWithPath(path));
    const struct {
        const std::string& path;
        const char* front;
        const char* rear;
    } cases[] = {
        {backupFront, backupFront.c_str(), backupRear.c_str()},
        {backupRear, backupFront.c_str(), backupRear.c_str()},
        {videoFront, videoFront.c_str(), nullptr},
        {lonelyRear, nullptr, lonelyRear.c_str()},
        {lonelyFront, lonelyFront.c_str(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto pair = list.findMediaPairOf(*ZLVMedia::mediaWithPath(c.path));
        ASSERT_TRUE(pair);
        EXPECT_EQ(pathOf(pair->frontMedia), c.front ? c.front : "(none)");
        EXPECT_EQ(pathOf(pair->rearMedia), c.rear ? c.rear : "(none)");
    }
    EXPECT_FALSE(list.findMediaPairOf(*ZLVMedia::mediaWithPath("/card/Other/alwa_20240307_150409_F.mp4")));
}

// ---- The scan on its worker and the hand-over to the list's thread ----

class Observer : public ZLVMediaListDelegate {
public:
    void mediaListChanged(ZLVMediaList* mediaList) override
    {
        ++calls;
        lastList = mediaList;
        onListThread = QThread::currentThread() == mediaList->thread();
        countWhenTold = mediaList->count();
    }
    int calls = 0;
    ZLVMediaList* lastList = nullptr;
    bool onListThread = false;
    std::size_t countWhenTold = 0;
};

class ZLVMediaListScanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "library_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            s_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Ended here: Qt cannot take its application down among the process's exit handlers.
    static void TearDownTestSuite() { s_app.reset(); }

    void SetUp() override
    {
        list.setDelegate(&observer);
        QObject::connect(&list, &ZLVMediaList::mediaListChanged, [this] { ++signalCount; });
    }

    // Runs the event loop until the list has been told `calls` times in all. The timer only
    // keeps a broken hand-over from hanging the suite; it measures nothing.
    void waitForCalls(int calls)
    {
        QEventLoop loop;
        QObject::connect(&list, &ZLVMediaList::mediaListChanged, &loop, [&] {
            if (observer.calls >= calls)
                loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        if (observer.calls < calls)
            loop.exec();
        ASSERT_EQ(observer.calls, calls) << "the scan result never arrived";
    }

    static std::unique_ptr<QCoreApplication> s_app;
    ZLVMediaList list;
    Observer observer;
    int signalCount = 0;
};

std::unique_ptr<QCoreApplication> ZLVMediaListScanTest::s_app;

TEST_F(ZLVMediaListScanTest, ScanIsFiledOnTheListThreadThenDelegateAndSignalAreTold)
{
    RecordingTree tree;
    tree.files({std::string("DCIM/") + kRear, std::string("DCIM/deeper/") + kFront, "DCIM/clip.mp4"});

    list.setDirectoryPath(tree.root());
    EXPECT_EQ(list.directoryPath(), tree.root());
    EXPECT_EQ(list.count(), 0u);
    waitForCalls(1);

    EXPECT_EQ(observer.lastList, &list);
    EXPECT_TRUE(observer.onListThread);
    EXPECT_EQ(observer.countWhenTold, 2u);
    EXPECT_EQ(signalCount, 1);
    EXPECT_EQ(pathsOf(list), (std::vector<std::string> {tree.path(std::string("DCIM/deeper/") + kFront),
                                 tree.path(std::string("DCIM/") + kRear)}));
    const auto pair = list.findMediaPairWithFileName(kFront);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->frontMedia, list.mediaAtIndex(0));
    EXPECT_EQ(pair->rearMedia, list.mediaAtIndex(1));
}

TEST_F(ZLVMediaListScanTest, LastOfTwoRequestsInARowLeavesItsFolderAlone)
{
    RecordingTree first;
    for (int second = 0; second < 60; ++second) {
        for (int minute = 0; minute < 30; ++minute) {
            char name[40];
            std::snprintf(name, sizeof name, "park_20230101_10%02d%02d_F.mp4", minute, second);
            first.file(name);
        }
    }
    first.file(kFront);
    RecordingTree latest;
    latest.files({kFront, kRear});

    list.setDirectoryPath(first.root());
    list.setDirectoryPath(latest.root());
    EXPECT_EQ(list.count(), 0u);
    waitForCalls(1);

    EXPECT_EQ(list.directoryPath(), latest.root());
    EXPECT_EQ(pathsOf(list), (std::vector<std::string> {latest.path(kFront), latest.path(kRear)}));
    EXPECT_EQ(list.mediaPairDic().size(), 1u);
    EXPECT_FALSE(list.findMediaPairWithFileName("park_20230101_100000_F.mp4"));

    // Another request is filed after the earlier ones, never mixed with them.
    list.setDirectoryPath(first.root());
    waitForCalls(2);
    EXPECT_EQ(list.count(), 30u * 60u + 1u);
    EXPECT_EQ(list.findMediaPairWithFileName(kFront)->frontMedia->path, first.path(kFront));
    EXPECT_FALSE(list.findMediaPairWithFileName(kRear)->rearMedia);
}

// A folder listed another way (the library, from its index) takes the reader's list as it is:
// its first recordings at once, the whole list after them, and the whole list alone on a rescan;
// every other folder the reader leaves alone is walked, as the reader stood when it was asked.
TEST_F(ZLVMediaListScanTest, AFolderReaderListsItsFolderFirstRecordingsFirstAndLeavesTheOthersToTheWalk)
{
    RecordingTree library;
    library.file(kRear);
    RecordingTree card;
    card.files({kFront, kRear});
    const std::size_t whole = ZLVMediaList::kFirstRecordings + 2;
    std::vector<std::pair<std::string, std::size_t>> asked;
    list.setFolderReader([&asked, libraryRoot = library.root(), whole](const std::string& folder, std::size_t limit)
                             -> std::optional<ZLVMediaScanner::Result> {
        asked.emplace_back(folder, limit);
        if (folder != libraryRoot)
            return std::nullopt;
        // Recordings that no walk of the folder would find: the list is the reader's alone.
        ZLVMediaScanner::Result result;
        for (std::size_t i = 0; i < (limit ? std::min(limit, whole) : whole); ++i) {
            char name[40];
            std::snprintf(name, sizeof name, "alwa_20240307_%02d%02d%02d_F.mp4", int(i / 3600), int(i / 60 % 60), int(i % 60));
            result.medias.push_back(ZLVMedia::mediaWithPath(libraryRoot + "/2024/03/07/" + name));
        }
        result.folders = {libraryRoot, libraryRoot + "/2024/03/07"};
        return result;
    });
    const auto heldByList = [&] {
        const std::vector<std::string> paths = pathsOf(list);
        return paths.size() == whole && paths.front() == library.path("2024/03/07/alwa_20240307_000000_F.mp4");
    };

    list.setDirectoryPath(library.root());
    waitForCalls(1);
    EXPECT_EQ(list.count(), ZLVMediaList::kFirstRecordings);
    EXPECT_TRUE(list.awaitsRest());
    waitForCalls(2);
    EXPECT_TRUE(heldByList());
    EXPECT_FALSE(list.awaitsRest());
    EXPECT_EQ(list.walkedFolders().size(), 2u);

    list.rescan();
    waitForCalls(3);
    EXPECT_TRUE(heldByList());
    EXPECT_FALSE(list.awaitsRest());

    list.setDirectoryPath(card.root());
    waitForCalls(4);
    EXPECT_EQ(pathsOf(list), (std::vector<std::string> {card.path(kFront), card.path(kRear)}));

    list.setFolderReader({});
    list.setDirectoryPath(library.root());
    waitForCalls(5);
    EXPECT_EQ(pathsOf(list), (std::vector<std::string> {library.path(kRear)}));
    const std::size_t first = ZLVMediaList::kFirstRecordings;
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::size_t>> {
                         {library.root(), first}, {library.root(), 0}, {library.root(), 0}, {card.root(), first}, {card.root(), 0}}));
}

TEST_F(ZLVMediaListScanTest, FolderWithoutRecordingsStillTellsAndEmptiesTheList)
{
    RecordingTree loaded;
    loaded.files({kFront, kRear});
    RecordingTree empty;
    empty.file("notes.txt");
    const std::string folders[] = {empty.root(), empty.path("missing"), empty.path("notes.txt")};

    int expectedCalls = 0;
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        list.setDirectoryPath(loaded.root());
        waitForCalls(++expectedCalls);
        ASSERT_EQ(list.count(), 2u);
        list.setDirectoryPath(folder);
        waitForCalls(++expectedCalls);
        EXPECT_EQ(list.count(), 0u);
        EXPECT_TRUE(list.mediaPairDic().empty());
        EXPECT_EQ(list.mediaAtIndex(0), nullptr);
    }
}

// The card changed: a rescan keeps the rows shown until the new ones are filed, names the folders
// it read (where the next change can happen), and loses to a newer request, also one for the
// same folder or another card.
TEST_F(ZLVMediaListScanTest, RescanKeepsTheRowsUntilFiledAndLosesToANewerRequest)
{
    RecordingTree card;
    card.files({std::string("DCIM/") + kFront, std::string("DCIM/") + kRear});
    card.folder("DCIM/empty");
    list.setDirectoryPath(card.root());
    waitForCalls(1);
    ASSERT_EQ(list.count(), 2u);
    std::vector<std::string> walked = list.walkedFolders();
    std::sort(walked.begin() + 1, walked.end());
    EXPECT_EQ(walked, (std::vector<std::string> {card.root(), card.path("DCIM"), card.path("DCIM/empty")}));

    std::filesystem::remove(card.path(std::string("DCIM/") + kRear));
    list.rescan();
    EXPECT_EQ(list.count(), 2u) << "the rows stay while the card is read again";
    waitForCalls(2);
    EXPECT_EQ(pathsOf(list), (std::vector<std::string> {card.path(std::string("DCIM/") + kFront)}));
    EXPECT_FALSE(list.findMediaPairWithFileName(kFront)->rearMedia);

    // A rescan overtaken by another card's scan: only that card is filed.
    RecordingTree other;
    other.files({kRear});
    list.rescan();
    list.setDirectoryPath(other.root());
    waitForCalls(3);
    EXPECT_EQ(pathsOf(list), (std::vector<std::string> {other.path(kRear)}));
    EXPECT_EQ(list.walkedFolders(), (std::vector<std::string> {other.root()}));

    // Two rescans in a row are filed once, with the state of the later one.
    card.file(kRear);
    list.setDirectoryPath(card.root());
    waitForCalls(4);
    std::filesystem::remove_all(card.path("DCIM"));
    list.rescan();
    list.rescan();
    waitForCalls(5);
    EXPECT_EQ(pathsOf(list), (std::vector<std::string> {card.path(kRear)}));
    EXPECT_EQ(signalCount, 5);

    // The card gone: an empty list, no folder to watch.
    std::filesystem::remove_all(card.root());
    list.rescan();
    waitForCalls(6);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_TRUE(list.walkedFolders().empty());
}

TEST_F(ZLVMediaListScanTest, NoFolderStartsNothing)
{
    RecordingTree loaded;
    loaded.files({kFront});
    list.setDirectoryPath(loaded.root());
    waitForCalls(1);
    list.setDirectoryPath("");
    EXPECT_EQ(list.directoryPath(), "");
    EXPECT_EQ(list.count(), 1u);
}

} // namespace
