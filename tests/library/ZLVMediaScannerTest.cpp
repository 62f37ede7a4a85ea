#include "RecordingTree.h"

#include "library/ZLVMediaScanner.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <map>

namespace {

using Paths = std::vector<std::string>;

std::vector<ZLVMediaPtr> scanned(const std::string& folder) { return ZLVMediaScanner::scan(folder); }

TEST(ZLVMediaScannerTest, WalkKeepsRecordingsAtAnyDepthAndSkipsEverythingElse)
{
    RecordingTree tree;
    tree.files({
        "alwa_20240307_150409_F.mp4",
        "DCIM/alwa_20240307_150409_R.mp4",
        "DCIM/2024/03/07/evnt_20240307_150500_F.mp4",
        ".hidden/park_20240307_150600_R.mp4",
        "DCIM/ALWA_20240307_150409_F.MP4", // unknown prefix, still a recording
        "DCIM/evnt_19691231_120000_R.mp4", // date out of range, still a recording
        "a folder named like a file.mp4/alwa_20240307_150700_F.mp4",
        // Not recordings:
        "DCIM/clip.mp4",
        "DCIM/alwa_20240307_150409_F.avi",
        "DCIM/._alwa_20240307_150409_F.mp4",
        "DCIM/alwa_20240307_150409_f.mp4",
        "DCIM/alwa_20240307_150409_X.mp4",
        "DCIM/alwa_20240307_15040_F.mp4",
        "DCIM/alwa_20240307_150409_F.mp4.part",
    });
    tree.folder("DCIM/park_20240307_150800_F.mp4");
    tree.link("links/evnt_20240307_150900_R.mp4", tree.path("DCIM/clip.mp4"));
    tree.link("links/alwa_20240307_151000_F.mp4", tree.path("missing.mp4"));
    ASSERT_EQ(mkfifo(tree.path("DCIM/alwa_20240307_151100_R.mp4").c_str(), 0600), 0);

    const Paths expected = {
        "DCIM/evnt_19691231_120000_R.mp4",
        "DCIM/ALWA_20240307_150409_F.MP4",
        "alwa_20240307_150409_F.mp4",
        "DCIM/alwa_20240307_150409_R.mp4",
        "DCIM/2024/03/07/evnt_20240307_150500_F.mp4",
        ".hidden/park_20240307_150600_R.mp4",
        "a folder named like a file.mp4/alwa_20240307_150700_F.mp4",
        "links/evnt_20240307_150900_R.mp4",
    };
    EXPECT_EQ(tree.relativePaths(scanned(tree.root())), expected);
    // The folder is normalised before the walk, so entry paths are clean whatever was given.
    EXPECT_EQ(tree.relativePaths(scanned(tree.root() + "//./")), expected);
}

TEST(ZLVMediaScannerTest, LinkedFoldersAreEnteredOnceSoLoopsEnd)
{
    RecordingTree tree;
    tree.files({"a/alwa_20240307_150409_F.mp4", "a/b/alwa_20240307_150409_R.mp4"});
    tree.link("a/b/up", "..");
    tree.link("a/b/self", ".");
    tree.link("a/b/top", tree.root());
    EXPECT_EQ(tree.relativePaths(scanned(tree.root())),
        (Paths {"a/alwa_20240307_150409_F.mp4", "a/b/alwa_20240307_150409_R.mp4"}));
}

// Two links from every level to the next would make a walk that only guards against
// ancestors list the deepest folder 2^levels times.
TEST(ZLVMediaScannerTest, FolderReachedThroughManyLinksIsListedOnce)
{
    RecordingTree tree;
    constexpr int kLevels = 12;
    for (int level = 0; level < kLevels; ++level) {
        const std::string next = tree.folder("level" + std::to_string(level + 1));
        tree.link("level" + std::to_string(level) + "/left", next);
        tree.link("level" + std::to_string(level) + "/right", next);
    }
    tree.file("level" + std::to_string(kLevels) + "/evnt_20240307_150409_F.mp4");
    EXPECT_EQ(scanned(tree.path("level0")).size(), 1u);
}

// Root reads every folder whatever its mode; this thread gives that power up while alive.
class FilePermissionsObeyed {
public:
    FilePermissionsObeyed()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_changed = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~FilePermissionsObeyed()
    {
        if (m_changed)
            syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] {};
    bool m_changed = false;
};

TEST(ZLVMediaScannerTest, UnreadableFolderContributesNothing)
{
    RecordingTree tree;
    tree.files({"open/alwa_20240307_150409_F.mp4", "closed/alwa_20240307_150409_R.mp4"});
    ASSERT_EQ(chmod(tree.path("closed").c_str(), 0), 0);
    std::vector<ZLVMediaPtr> medias;
    {
        FilePermissionsObeyed obeyed;
        if (DIR* probe = opendir(tree.path("closed").c_str())) {
            closedir(probe);
            chmod(tree.path("closed").c_str(), 0700);
            GTEST_SKIP() << "this process reads folders whatever their mode";
        }
        medias = scanned(tree.root());
    }
    chmod(tree.path("closed").c_str(), 0700);
    EXPECT_EQ(tree.relativePaths(medias), (Paths {"open/alwa_20240307_150409_F.mp4"}));
    EXPECT_TRUE(scanned(tree.path("missing")).empty());
    EXPECT_TRUE(scanned(tree.path("open/alwa_20240307_150409_F.mp4")).empty());
}

TEST(ZLVMediaScannerTest, SameNameInTwoFoldersGivesTwoNeighbouringEntries)
{
    RecordingTree tree;
    tree.files({
        "x/alwa_20240307_150409_F.mp4",
        "y/alwa_20240307_150409_F.mp4",
        "y/alwa_20240307_150409_R.mp4",
        "alwa_20240307_150408_F.mp4",
        "alwa_20240307_150410_F.mp4",
    });
    EXPECT_EQ(tree.relativePaths(scanned(tree.root())), (Paths {
                                                            "alwa_20240307_150408_F.mp4",
                                                            "x/alwa_20240307_150409_F.mp4",
                                                            "y/alwa_20240307_150409_F.mp4",
                                                            "y/alwa_20240307_150409_R.mp4",
                                                            "alwa_20240307_150410_F.mp4",
                                                        }));
}

// A distinct recording name for each index: front and rear of one moment per two indexes.
std::string recordingName(int index)
{
    const int moment = index / 2;
    char name[40];
    std::snprintf(name, sizeof name, "alwa_20240307_%02d%02d%02d_%c.mp4", moment / 3600, moment / 60 % 60,
        moment % 60, index % 2 ? 'R' : 'F');
    return name;
}

// 20000 recordings in "big" and three in each of four small folders. The folder that reaches
// the cap ends; the root goes on, and each small folder walked after that ends after its
// first addition. Which folders come first is up to the file system, so the test checks
// what must hold for every order.
TEST(ZLVMediaScannerTest, CapEndsTheFolderThatReachesItAndEachLaterFolderAfterOneMore)
{
    RecordingTree tree;
    const std::string big = tree.folder("big");
    for (int index = 0; index < 20000; ++index)
        tree.file("big/" + recordingName(index));
    const Paths smallFolders = {"s1", "s2", "s3", "s4"};
    for (const std::string& folder : smallFolders) {
        tree.files({folder + "/evnt_20250101_000000_F.mp4", folder + "/evnt_20250101_000001_F.mp4",
            folder + "/evnt_20250101_000002_F.mp4"});
    }

    EXPECT_EQ(scanned(big).size(), ZLVMediaScanner::kMediaCap);

    std::map<std::string, std::size_t> perFolder;
    const std::vector<ZLVMediaPtr> medias = scanned(tree.root());
    for (const std::string& relative : tree.relativePaths(medias))
        ++perFolder[relative.substr(0, relative.find('/'))];
    std::size_t foldersAfterCap = 0;
    for (const std::string& folder : smallFolders) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(perFolder[folder] == 3 || perFolder[folder] == 1);
        foldersAfterCap += perFolder[folder] == 1;
    }
    EXPECT_EQ(medias.size(), ZLVMediaScanner::kMediaCap + foldersAfterCap);
}

} // namespace
