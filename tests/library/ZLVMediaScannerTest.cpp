#include "RecordingTree.h"

#include "library/RecordingListing.h"
#include "library/ZLVMediaScanner.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>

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

// More than twice the cap: 15002 moments of front and rear, the even ones in "x" and the odd
// ones in "y", and before them all one event recording's front. Whatever order the file system
// walks the two folders in, the list keeps the first recordings in time, whole seconds at a time
// (the cap falls between a front and its rear: the rear is kept too), and says which it left out.
// The tool's listing keeps the same.
TEST(ZLVMediaScannerTest, CapKeepsTheFirstRecordingsInTimeWholeSecondsWhateverTheWalkOrder)
{
    RecordingTree tree;
    const int moments = 15002;
    for (int index = 0; index < 2 * moments; ++index)
        tree.file(std::string(index / 2 % 2 ? "y/" : "x/") + recordingName(index));
    tree.file("evnt_20240101_000000_F.mp4");

    const ZLVMediaScanner::Result result = ZLVMediaScanner::scanFolder(tree.root());
    ASSERT_EQ(result.medias.size(), ZLVMediaScanner::kMediaCap + 1);
    EXPECT_EQ(result.medias.front()->fileName(), "evnt_20240101_000000_F.mp4");
    std::map<std::string, int> sides;
    for (const ZLVMediaPtr& media : result.medias)
        ++sides[media->mediaGroupName()];
    for (const auto& [group, count] : sides)
        EXPECT_EQ(count, group.rfind("evnt_", 0) == 0 ? 1 : 2) << group;
    EXPECT_EQ(result.medias.back()->fileName(), recordingName(2 * 7499 + 1)); // moment 7499, 02:04:59, rear
    EXPECT_EQ(result.omissions.recordingsOverCap, std::size_t(2 * moments) + 1 - result.medias.size());
    EXPECT_EQ(result.omissions.firstTimeOverCap, 20240307020500u); // moment 7500
    EXPECT_EQ(result.omissions.lastTimeOverCap, 20240307041001u);  // moment 15001

    const RecordingListing listing = RecordingListing::scanFolder(tree.root());
    ASSERT_EQ(listing.recordings().size(), result.medias.size());
    for (std::size_t i = 0; i < result.medias.size(); ++i)
        ASSERT_EQ(listing.pathOf(listing.recordings()[i]), result.medias[i]->path) << i;
    EXPECT_EQ(listing.omissions().recordingsOverCap, result.omissions.recordingsOverCap);
    EXPECT_EQ(listing.omissions().firstTimeOverCap, result.omissions.firstTimeOverCap);
    EXPECT_EQ(listing.omissions().lastTimeOverCap, result.omissions.lastTimeOverCap);
}

// What a scan leaves out is reported with its reason, the walk going on past it: a full list
// (the recordings it did not take counted), folders that cannot be read (the first named), and
// paths too long to open.
TEST(ZLVMediaScannerTest, ReportsWhatItLeftOutAndWhy)
{
    struct Case {
        const char* what;
        std::function<void(const RecordingTree&, std::unique_ptr<DeepFolder>&)> build;
        // Recordings listed and left out over the cap, together; what the list must hold at least.
        std::size_t recordingsFound;
        std::size_t listedAtLeast;
        std::size_t unreadableFolders;
        std::size_t overlongPaths;
        bool needsPermissions;
    };
    const std::size_t cap = ZLVMediaScanner::kMediaCap;
    const Case cases[] = {
        {"nothing left out",
            [](const RecordingTree& tree, std::unique_ptr<DeepFolder>&) {
                tree.files({"a/alwa_20240307_150409_F.mp4", "a/alwa_20240307_150409_R.mp4"});
            },
            2, 2, 0, 0, false},
        {"more recordings than a list holds",
            [](const RecordingTree& tree, std::unique_ptr<DeepFolder>&) {
                for (int index = 0; index < int(ZLVMediaScanner::kMediaCap) + 3; ++index)
                    tree.file("big/" + recordingName(index));
                tree.files({"small/evnt_20250101_000000_F.mp4", "small/evnt_20250101_000001_F.mp4",
                    "small/evnt_20250101_000002_F.mp4"});
            },
            cap + 6, cap, 0, 0, false},
        {"folders that cannot be read",
            [](const RecordingTree& tree, std::unique_ptr<DeepFolder>&) {
                tree.files({"open/alwa_20240307_150409_F.mp4", "closed/alwa_20240307_150409_R.mp4",
                    "open/shut/evnt_20240307_150409_R.mp4"});
                chmod(tree.path("closed").c_str(), 0);
                chmod(tree.path("open/shut").c_str(), 0);
            },
            1, 1, 2, 0, true},
        {"paths too long to open",
            [](const RecordingTree& tree, std::unique_ptr<DeepFolder>& deep) {
                tree.file("alwa_20240307_150409_F.mp4");
                // The innermost folder still opens; its recording and its sub-folder do not.
                deep = std::make_unique<DeepFolder>(tree.root(), ZLVMediaScanner::longestOpenablePath() - 5);
                deep->file("alwa_20240307_150409_R.mp4");
                deep->file("notes.txt");
                deep->folder("subfolder");
            },
            1, 1, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingTree tree;
        std::unique_ptr<DeepFolder> deep;
        c.build(tree, deep);
        ZLVMediaScanner::Result result;
        bool permissionsIgnored = false;
        {
            FilePermissionsObeyed obeyed;
            DIR* probe = c.needsPermissions ? opendir(tree.path("closed").c_str()) : nullptr;
            permissionsIgnored = probe != nullptr;
            if (probe)
                closedir(probe);
            else
                result = ZLVMediaScanner::scanFolder(tree.root());
        }
        chmod(tree.path("closed").c_str(), 0700);
        chmod(tree.path("open/shut").c_str(), 0700);
        if (permissionsIgnored) {
            std::printf("[ SKIPPED  ] %s: this process reads folders whatever their mode\n", c.what);
            continue;
        }

        const ZLVMediaScanner::Omissions& omitted = result.omissions;
        EXPECT_GE(result.medias.size(), c.listedAtLeast);
        EXPECT_EQ(result.medias.size() + omitted.recordingsOverCap, c.recordingsFound);
        EXPECT_EQ(omitted.unreadableFolders, c.unreadableFolders);
        EXPECT_EQ(omitted.overlongPaths, c.overlongPaths);
        EXPECT_EQ(omitted.any(), c.recordingsFound > c.listedAtLeast || c.unreadableFolders || c.overlongPaths);
        if (c.unreadableFolders > 0) {
            EXPECT_TRUE(omitted.firstUnreadableFolder == tree.path("closed")
                || omitted.firstUnreadableFolder == tree.path("open/shut"))
                << omitted.firstUnreadableFolder;
            EXPECT_EQ(omitted.firstUnreadableError, EACCES);
        }
    }
}

} // namespace
