// When a paused seek has settled (its pictures in every player, or its time limit), and the
// picture fingerprint that tells a new picture from the old one shown again.
#include "playback/ZLVSeekSettling.h"
#include "playback/ZLVVideoFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

constexpr quint64 kFront = 11;
constexpr quint64 kRear = 22;

} // namespace

TEST(ZLVSeekSettling, settlesOnceEveryPlayerShowsAnotherPicture)
{
    ZLVSeekSettling settling;
    settling.start({kFront, kRear});
    EXPECT_TRUE(settling.isSettling());
    // The old pictures shown again, as libVLC does while paused, settle nothing.
    EXPECT_FALSE(settling.pictureShown(0, kFront));
    EXPECT_FALSE(settling.pictureShown(1, kRear));
    EXPECT_FALSE(settling.pictureShown(1, 99));
    // The rear has moved; once moved it counts as moved, whatever it shows next.
    EXPECT_FALSE(settling.pictureShown(1, kRear));
    EXPECT_TRUE(settling.isSettling());
    EXPECT_TRUE(settling.pictureShown(0, 98));
    EXPECT_FALSE(settling.isSettling());
    // Settled once: later pictures and its time limit send nothing more.
    EXPECT_FALSE(settling.pictureShown(0, 97));
    EXPECT_FALSE(settling.limitReached(1));
}

// A player without a file is not waited for; a failed one no longer is.
TEST(ZLVSeekSettling, onlyPlayersThatCanShowAPictureAreWaitedFor)
{
    ZLVSeekSettling settling;
    settling.start({kFront, std::nullopt});
    EXPECT_FALSE(settling.pictureShown(2, 99)); // no such player
    EXPECT_FALSE(settling.pictureShown(1, 99));
    EXPECT_TRUE(settling.isSettling());
    EXPECT_TRUE(settling.pictureShown(0, 99));

    settling.start({kFront, kRear});
    EXPECT_FALSE(settling.forget(1));
    EXPECT_TRUE(settling.pictureShown(0, 99));
    settling.start({kFront, kRear});
    EXPECT_FALSE(settling.pictureShown(1, 99));
    EXPECT_TRUE(settling.forget(0));
    EXPECT_FALSE(settling.forget(0));
}

// The limit of a seek ends only that seek's wait: the limit of one replaced by a newer seek, or
// of one that has settled since, does nothing to the newer one.
TEST(ZLVSeekSettling, onlyTheRunningSeeksLimitEndsTheWait)
{
    ZLVSeekSettling settling;
    const quint64 first = settling.start({kFront, kRear});
    const quint64 second = settling.start({kFront, kRear});
    EXPECT_NE(first, second);
    EXPECT_FALSE(settling.limitReached(first));
    EXPECT_TRUE(settling.isSettling());
    EXPECT_TRUE(settling.limitReached(second));
    EXPECT_FALSE(settling.isSettling());
    EXPECT_FALSE(settling.limitReached(second));

    const quint64 third = settling.start({kFront, std::nullopt});
    EXPECT_TRUE(settling.pictureShown(0, 5));
    EXPECT_FALSE(settling.limitReached(third));
}

// A play or a newer request ends the wait before pictures or limit come; what
// comes after that belongs to no seek.
TEST(ZLVSeekSettling, aStopEndsTheWait)
{
    ZLVSeekSettling settling;
    EXPECT_FALSE(settling.stop());
    const quint64 seek = settling.start({kFront, kRear});
    EXPECT_TRUE(settling.stop());
    EXPECT_FALSE(settling.isSettling());
    EXPECT_FALSE(settling.pictureShown(0, 5));
    EXPECT_FALSE(settling.pictureShown(1, 6));
    EXPECT_FALSE(settling.forget(1));
    EXPECT_FALSE(settling.limitReached(seek));
    EXPECT_FALSE(settling.stop());
}

TEST(ZLVVideoFrame, theFingerprintFollowsTheVisibleLumaOnly)
{
    // 50 x 20 has padded rows and lines, whose bytes are not part of the picture.
    ZLVVideoFrame frame(50, 20);
    ASSERT_GT(frame.pitch(0), frame.width());
    const quint64 black = frame.fingerprint();

    ZLVVideoFrame same(50, 20);
    EXPECT_EQ(same.fingerprint(), black);
    // Padding and chroma (libVLC copies whatever it holds there; colour alone never tells two
    // recorded pictures apart) leave it as it is.
    same.plane(0)[frame.width()] = 200;
    same.plane(0)[size_t(frame.pitch(0)) * frame.height()] = 200;
    std::memset(same.plane(1), 77, size_t(same.pitch(1)) * same.lines(1));
    EXPECT_EQ(same.fingerprint(), black);

    // One visible pixel, the last one too, makes another picture.
    for (const size_t offset : {size_t(0), size_t(frame.pitch(0)) * (frame.height() - 1) + frame.width() - 1}) {
        ZLVVideoFrame changed(50, 20);
        changed.plane(0)[offset] = 17;
        EXPECT_NE(changed.fingerprint(), black) << offset;
    }
    // A picture of another size is another picture.
    EXPECT_NE(ZLVVideoFrame(52, 20).fingerprint(), black);
}
