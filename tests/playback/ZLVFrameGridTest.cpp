// The pictures of a recording on its time line: which picture a time falls in, the middle the
// players are sent to, and a 10 s jump moving by exactly 300 pictures from every millisecond.
#include "playback/ZLVFrameGrid.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kLengthMs = 24000; // 720 pictures

} // namespace

TEST(ZLVFrameGrid, everyMillisecondFallsInItsPictureAndJumpsByWholePictures)
{
    const ZLVFrameGrid grid(kLengthMs);
    for (qint64 ms = 0; ms < kLengthMs; ++ms) {
        const qint64 frame = grid.frameAt(ms);
        // Within the picture's interval [frame * 1000 / 30, (frame + 1) * 1000 / 30).
        ASSERT_LE(frame * 1000, ms * 30) << ms;
        ASSERT_GT((frame + 1) * 1000, ms * 30) << ms;
        if (ms >= 10000) {
            ASSERT_EQ(frame - grid.frameAt(ms - 10000), 300) << ms;
        }
    }
    // A picture's exact start is that picture's, not the one before.
    EXPECT_EQ(grid.frameAt(2000), 60);
    EXPECT_EQ(grid.frameAt(12000), 360);
}

TEST(ZLVFrameGrid, theMiddleOfAPictureLiesInItAndTheEndsHold)
{
    const ZLVFrameGrid grid(kLengthMs);
    for (qint64 frame = 0; frame < 720; ++frame)
        ASSERT_EQ(grid.frameAt(grid.middleOf(frame)), frame) << frame;
    EXPECT_EQ(grid.frameAt(-5), 0);
    EXPECT_EQ(grid.frameAt(kLengthMs + 500), 719);
    EXPECT_EQ(grid.middleOf(-3), grid.middleOf(0));
    EXPECT_EQ(grid.middleOf(900), grid.middleOf(719));
    EXPECT_EQ(grid.snapped(2000), grid.middleOf(60));
    // Without a length there is no grid: times go out as they are.
    EXPECT_EQ(ZLVFrameGrid(0).snapped(1234), 1234);
}
