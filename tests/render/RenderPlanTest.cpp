// The render's plain rules: the words of the command line, where each layout puts the pictures,
// which recordings and stretches a moment or a trip gives, and the readout's values.
#include "library/ZLVMedia.h"
#include "library/ZLVTripGrouper.h"
#include "render/ZLVRenderGeometry.h"
#include "render/ZLVRenderPlan.h"
#include "render/ZLVRenderSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each word gives an optional value, so an unknown word is an empty result and not a default. Case
// matters: "PIP" is refused.
TEST(RenderSettings, CommandWordsAndOverlayLists)
{
    EXPECT_EQ(ZLVRenderSettings::layoutNamed("side"), ZLVRenderLayout::SideBySide);
    EXPECT_EQ(ZLVRenderSettings::cornerNamed("tl"), ZLVPipCorner::TopLeft);
    EXPECT_EQ(ZLVRenderSettings::sizeNamed("source"), ZLVRenderSize::Source);
    EXPECT_EQ(ZLVRenderSettings::soundNamed("none"), ZLVRenderSound::None);
    EXPECT_FALSE(ZLVRenderSettings::layoutNamed("PIP"));
    EXPECT_FALSE(ZLVRenderSettings::sizeNamed("1080p"));

    // A word given twice counts once, at its first place, and the order of the list is kept.
    const auto overlays = ZLVRenderSettings::overlaysNamed("map,time,map");
    ASSERT_TRUE(overlays);
    EXPECT_EQ(*overlays, (std::vector<ZLVOverlay>{ZLVOverlay::Map, ZLVOverlay::Time}));
    // One bad entry refuses the whole list: "time,clock" does not fall back to the time alone, and
    // a stray comma is an error too.
    for (const char* bad : {"", ",", "time,,speed", "time,clock", "Time"})
        EXPECT_FALSE(ZLVRenderSettings::overlaysNamed(bad)) << bad;
}

// Touching the edge is still inside: the right half of a 1920 frame ends at 960 + 960 = 1920.
bool inside(const ZLVPictureRect& rect, ZLVPictureSize canvas)
{
    return rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= canvas.width && rect.y + rect.height <= canvas.height;
}

// In 4:2:0 video one colour sample covers two by two pixels, so a picture with an odd edge would
// cut through a sample.
bool even(const ZLVPictureRect& rect)
{
    return rect.x % 2 == 0 && rect.y % 2 == 0 && rect.width % 2 == 0 && rect.height % 2 == 0;
}

TEST(RenderGeometry, EachLayoutPlacesThePicturesInsideTheFrameOnEvenPixels)
{
    // Both are 16:9 but differ in size, so the row with the source size shows which camera the
    // frame was taken from: 1280 x 720 is the rear's.
    const ZLVPictureSize front{1920, 1080};
    const ZLVPictureSize rear{1280, 720};
    // A camera without a rectangle is not in the picture. Side by side each gets half the width,
    // 960, so 540 in height, and (1080 - 540) / 2 = 270 above it. Stacked each gets half the
    // height, 360, so 640 in width, and (1280 - 640) / 2 = 320 beside it. The inset ends at 1870
    // and 1032, which leaves 50 pixels at the right and 48 below; 610 wide would be 343.1 high in
    // 16:9, and the even 344 is expected.
    const struct {
        ZLVRenderLayout layout;
        ZLVRenderSize size;
        ZLVPictureSize canvas;
        std::optional<ZLVPictureRect> front, rear;
    } cases[] = {
        {ZLVRenderLayout::FrontOnly, ZLVRenderSize::Full1080, {1920, 1080}, ZLVPictureRect{0, 0, 1920, 1080}, std::nullopt},
        {ZLVRenderLayout::RearOnly, ZLVRenderSize::Hd720, {1280, 720}, std::nullopt, ZLVPictureRect{0, 0, 1280, 720}},
        {ZLVRenderLayout::RearOnly, ZLVRenderSize::Source, {1280, 720}, std::nullopt, ZLVPictureRect{0, 0, 1280, 720}},
        {ZLVRenderLayout::SideBySide, ZLVRenderSize::Full1080, {1920, 1080}, ZLVPictureRect{0, 270, 960, 540},
         ZLVPictureRect{960, 270, 960, 540}},
        {ZLVRenderLayout::Stacked, ZLVRenderSize::Hd720, {1280, 720}, ZLVPictureRect{320, 0, 640, 360},
         ZLVPictureRect{320, 360, 640, 360}},
        // The inset: a third of the width, at the corner, a small margin from the edges.
        {ZLVRenderLayout::PictureInPicture, ZLVRenderSize::Full1080, {1920, 1080}, ZLVPictureRect{0, 0, 1920, 1080},
         ZLVPictureRect{1260, 688, 610, 344}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(static_cast<int>(example.layout));
        ZLVRenderSettings settings;
        settings.layout = example.layout;
        settings.size = example.size;
        const ZLVRenderGeometry geometry = ZLVRenderGeometry::of(settings, front, rear);
        EXPECT_EQ(geometry.canvas.width, example.canvas.width);
        EXPECT_EQ(geometry.canvas.height, example.canvas.height);
        EXPECT_EQ(geometry.front, example.front);
        EXPECT_EQ(geometry.rear, example.rear);
        // The exact values are compared above; this checks the two general rules as well, so a new
        // row with a careless rectangle fails even if the code agrees with it.
        for (const auto& rect : {geometry.front, geometry.rear}) {
            if (rect) {
                EXPECT_TRUE(inside(*rect, geometry.canvas));
                EXPECT_TRUE(even(*rect));
            }
        }
    }
}

TEST(RenderGeometry, TheInsetTakesItsCornerAndTheOverlaysTheOtherSide)
{
    // `overlaysOnRight` equals `left` in each row: the overlays go to the side the inset leaves
    // free, and top or bottom makes no difference.
    const struct {
        ZLVPipCorner corner;
        bool left, top, overlaysOnRight;
    } corners[] = {{ZLVPipCorner::TopLeft, true, true, true},
                   {ZLVPipCorner::TopRight, false, true, false},
                   {ZLVPipCorner::BottomLeft, true, false, true},
                   {ZLVPipCorner::BottomRight, false, false, false}};
    for (const auto& example : corners) {
        ZLVRenderSettings settings;
        settings.corner = example.corner;
        // An odd source size and no fixed frame: everything still even and inside.
        settings.size = ZLVRenderSize::Source;
        // The rear is 4:3 while the front is nearly 16:9, so an inset shaped after the front would
        // fail the ratio check below.
        const ZLVRenderGeometry geometry = ZLVRenderGeometry::of(settings, {641, 361}, {320, 240});
        ASSERT_TRUE(geometry.rear);
        const ZLVPictureRect inset = *geometry.rear;
        // Compares the inset's centre with the frame's centre, so the test holds for any margin
        // and inset size that keeps to its corner.
        EXPECT_EQ(inset.x + inset.width / 2 < geometry.canvas.width / 2, example.left);
        EXPECT_EQ(inset.y + inset.height / 2 < geometry.canvas.height / 2, example.top);
        EXPECT_EQ(geometry.overlaysOnRight, example.overlaysOnRight);
        EXPECT_TRUE(inside(inset, geometry.canvas));
        EXPECT_TRUE(even(inset));
        // The rear keeps its shape (4:3) within a pixel pair.
        EXPECT_NEAR(double(inset.width) / inset.height, 4.0 / 3.0, 0.03);
    }
    // Without a rear recording the inset is left out.
    EXPECT_FALSE(ZLVRenderGeometry::of(ZLVRenderSettings{}, {1920, 1080}, {}).rear);
}

// Builds a moment from a file name alone; nothing is created at that path. `time` has the form of
// the names, such as 20240307_090000, and only the front camera is set.
ZLVTripMoment momentAt(const std::string& time, int kind, double length)
{
    const std::string prefix = kind == ZLVMedia::kDivisionAlways ? "alwa" : "evnt";
    const std::string name = "/card/" + prefix + "_" + time + "_F.mp4";
    ZLVTripMoment moment;
    moment.front = std::make_shared<const ZLVMedia>(name);
    moment.kind = kind;
    // Read back from the name, so the start and the file name cannot disagree.
    moment.start = ZLVTripGrouper::startOf(*moment.front);
    // Given by the caller, as there is no file whose length could be measured.
    moment.length = length;
    moment.groupName = moment.front->mediaName;
    return moment;
}

TEST(RenderPlan, AMomentIsCutToTheRange)
{
    const ZLVTripMoment moment = momentAt("20240307_090000", ZLVMedia::kDivisionAlways, 60);
    // An end past the recording is cut to it: 50 to 90 becomes 50 to 60. A start at 60 leaves
    // nothing, and a reversed range is refused. `first` and `last` are not looked at in the rows
    // that do not render.
    const struct {
        std::optional<double> from, to;
        double first, last;
        bool renders;
    } cases[] = {
        {std::nullopt, std::nullopt, 0, 60, true},
        {10.0, 20.5, 10, 20.5, true},
        {50.0, 90.0, 50, 60, true},
        {60.0, std::nullopt, 0, 0, false},
        {20.0, 10.0, 0, 0, false},
    };
    for (const auto& example : cases) {
        std::string problem;
        const auto segments = ZLVRenderPlan::ofMoment(moment, {example.from, example.to}, problem);
        // Must stop the test on a mismatch, because segments[0] is read below.
        ASSERT_EQ(segments.size(), example.renders ? 1u : 0u);
        if (!example.renders) {
            // `problem` is new in each round, so the text can only come from this call.
            EXPECT_FALSE(problem.empty());
            continue;
        }
        EXPECT_EQ(segments[0].fromSeconds, example.first);
        EXPECT_EQ(segments[0].toSeconds, example.last);
        EXPECT_EQ(segments[0].title, "alwa_20240307_090000_F");
        EXPECT_EQ(segments[0].frontPath, "/card/alwa_20240307_090000_F.mp4");
    }
}

TEST(RenderPlan, ATripJoinsItsContinuousRecordingsAndCutsTheRangeAcrossThem)
{
    ZLVTrip trip;
    // The drive's recordings cover 0 to 60, 60 to 120 and 120 to 150 s. The event covers 50 to 70
    // s, across the first join, so keeping it would repeat 20 seconds.
    trip.moments = {momentAt("20240307_090000", ZLVMedia::kDivisionAlways, 60),
                    // An event recorded inside the drive shows the same road again: left out.
                    momentAt("20240307_090050", ZLVMedia::kDivisionEvent, 20),
                    momentAt("20240307_090100", ZLVMedia::kDivisionAlways, 60),
                    momentAt("20240307_090200", ZLVMedia::kDivisionAlways, 30)};
    // The trip is put together by hand, without the grouper, so its start and end must be set to
    // match the moments: 60 + 60 + 30 = 150.
    trip.start = trip.moments.front().start;
    trip.end = static_cast<double>(trip.start) + 150;

    std::string problem;
    const auto whole = ZLVRenderPlan::ofTrip(trip, {}, problem);
    ASSERT_EQ(whole.size(), 3u) << problem;
    EXPECT_EQ(ZLVRenderPlan::durationOf(whole), 150.0);
    // The second segment is the recording of 09:01:00, which shows that it was the event that was
    // left out.
    EXPECT_EQ(whole[1].title, "alwa_20240307_090100_F");

    // The range counts in seconds of the trip, the segments in seconds of their own recording: 50
    // to 130 becomes 50 to 60 of the first, all of the second and 0 to 10 of the third, since 130
    // - 120 = 10.
    const auto part = ZLVRenderPlan::ofTrip(trip, {50.0, 130.0}, problem);
    ASSERT_EQ(part.size(), 3u);
    EXPECT_EQ(part[0].fromSeconds, 50);
    EXPECT_EQ(part[0].toSeconds, 60);
    EXPECT_EQ(part[1].fromSeconds, 0);
    EXPECT_EQ(part[1].toSeconds, 60);
    EXPECT_EQ(part[2].fromSeconds, 0);
    EXPECT_EQ(part[2].toSeconds, 10);

    // 100 s into the trip finds it; one second past its end at 150, or one before its start, does
    // not.
    EXPECT_TRUE(ZLVRenderPlan::tripAt({trip}, trip.start + 100));
    EXPECT_FALSE(ZLVRenderPlan::tripAt({trip}, trip.start + 151));
    EXPECT_FALSE(ZLVRenderPlan::tripAt({trip}, trip.start - 1));
}

TEST(RenderPlan, ClockTextsReadBackAndNothingElseDoes)
{
    // The text and the file name of the same moment must give the same seconds, so that a time
    // typed by the user can be compared with the recordings. An empty result is unequal to any
    // start and fails here too.
    EXPECT_EQ(ZLVTripGrouper::secondsOfClockText("2024-03-07 09:00:05"),
              ZLVTripGrouper::startOf(ZLVMedia("/card/alwa_20240307_090005_F.mp4")));
    // 29 February exists in 2024, so this date must survive the way there and back; in 2023,
    // below, it is refused.
    EXPECT_EQ(ZLVTripGrouper::clockText(*ZLVTripGrouper::secondsOfClockText("2024-02-29 23:59:59")),
              "2024-02-29 23:59:59");
    // The texts with a leading space or plus sign have the same 19 characters as a good one, and
    // common number parsers skip or accept both signs. They are refused only if each place is
    // checked for a digit.
    for (const char* bad : {"2023-02-29 10:00:00", "2024-03-07 24:00:00", "2024-03-07T09:00:00", "2024-3-7 9:00:00",
                            " 2024-03-07 09:00:0", "2024-03-07 09:00:00 ", "+024-03-07 09:00:00", ""})
        EXPECT_FALSE(ZLVTripGrouper::secondsOfClockText(bad)) << bad;
}

} // namespace
