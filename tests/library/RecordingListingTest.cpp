/*
 * Scans the same folders with both scanners and requires equal results, entry by entry and
 * omission by omission. The shared helper does the comparing, and the first test feeds it an odd
 * card plus folders that are empty, missing or not folders at all. The second test needs no viewer
 * list: it pins the order of three paths directly.
 */
#include "OddCard.h"
#include "RecordingTree.h"

#include "library/RecordingListing.h"
#include "library/ZLVMediaScanner.h"

#include <gtest/gtest.h>

namespace {

// The tool's compact listing and the viewer's list are two ways to one result: the same
// recordings in the same order with the same fields, and the same omissions.
void expectSameAsTheViewersList(const std::string& folder)
{
    // The two scans run one after the other, so the folder must not change between them.
    const ZLVMediaScanner::Result viewer = ZLVMediaScanner::scanFolder(folder);
    const RecordingListing listing = RecordingListing::scanFolder(folder);

    // Fatal, because the loop uses one index for both lists. It leaves only this helper, so the
    // caller still goes on to its next folder.
    ASSERT_EQ(listing.recordings().size(), viewer.medias.size());
    for (std::size_t index = 0; index < viewer.medias.size(); ++index) {
        const ZLVMedia& media = *viewer.medias[index];
        const RecordingListing::Recording& recording = listing.recordings()[index];
        SCOPED_TRACE(media.path);
        EXPECT_EQ(listing.pathOf(recording), media.path);
        EXPECT_EQ(listing.nameOf(recording), media.fileName());
        EXPECT_EQ(recording.key, media.listOrderKey());
        // Both arrays must name the fields in the same order, and std::equal takes its length from
        // this one: a field added here must be added to `expected` too.
        const int fields[] = {recording.year, recording.month, recording.day, recording.hour, recording.minute,
            recording.second, recording.mediaDivision, recording.mediaDirection};
        const int expected[] = {media.year, media.month, media.day, media.hour, media.minute, media.second,
            media.mediaDivision, media.mediaDirection};
        EXPECT_TRUE(std::equal(std::begin(fields), std::end(fields), std::begin(expected)));
    }
    const ZLVMediaScanner::Omissions& omitted = listing.omissions();
    EXPECT_EQ(omitted.recordingsOverCap, viewer.omissions.recordingsOverCap);
    EXPECT_EQ(omitted.unreadableFolders, viewer.omissions.unreadableFolders);
    EXPECT_EQ(omitted.firstUnreadableFolder, viewer.omissions.firstUnreadableFolder);
    EXPECT_EQ(omitted.firstUnreadableError, viewer.omissions.firstUnreadableError);
    EXPECT_EQ(omitted.overlongPaths, viewer.omissions.overlongPaths);
}

TEST(RecordingListingTest, ListsWhatTheViewersListHoldsInTheSameOrder)
{
    RecordingTree tree;
    fillOddCard(tree);
    tree.folder("EMPTY");
    // Besides the root, these cover a trailing slash, a folder without entries, a path that does
    // not exist and a file given as the folder.
    const std::string folders[] = {tree.root(), tree.path("DCIM/"), tree.path("EMPTY"), tree.path("missing"),
        tree.path("park_20240308_010203_R.mp4")};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        expectSameAsTheViewersList(folder);
    }
}

TEST(RecordingListingTest, SameTimeAndKindOrderByFullPathNotByFolderFirst)
{
    RecordingTree tree;
    // Comparing folders first would put "DCIM/100" ahead of "DCIM/100-b", being its prefix. In the
    // full paths the character after "100" decides, and '-' (0x2D) comes before '/' (0x2F), so the
    // 100-b recording leads.
    tree.files({"DCIM/100/xxxx_20240307_150409_F.mp4", "DCIM/100-b/xxxx_20240307_150409_F.mp4",
        "DCIM/100/zzzz_20240307_150409_F.mp4"});
    const RecordingListing listing = RecordingListing::scanFolder(tree.root());
    std::vector<std::string> order;
    // Cuts off the root and the slash after it, as the temporary folder's name differs on each
    // run.
    for (const RecordingListing::Recording& recording : listing.recordings())
        order.push_back(listing.pathOf(recording).substr(tree.root().size() + 1));
    EXPECT_EQ(order, (std::vector<std::string> {"DCIM/100-b/xxxx_20240307_150409_F.mp4",
                         "DCIM/100/xxxx_20240307_150409_F.mp4", "DCIM/100/zzzz_20240307_150409_F.mp4"}));
}

} // namespace
