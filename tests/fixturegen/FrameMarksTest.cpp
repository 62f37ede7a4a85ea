// The border and the frame counter that every generated picture carries, decoded back by ffmpeg:
// the counter must read the frame's own number at every size the tests use, and the border must
// run along all four edges.
#include "FixturegenRun.h"
#include "FrameMarks.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct MarksCase
{
    int width;
    int height;
    std::vector<int> frames;
};

void PrintTo(const MarksCase& c, std::ostream* out)
{
    *out << c.width << "x" << c.height;
}

// One decoded frame as 8-bit brightness, row by row.
std::string decodedLuma(const QString& recording, int frame)
{
    return runProgram("ffmpeg", {"-v", "error", "-i", recording, "-vf", QString("select='eq(n,%1)'").arg(frame),
                                 "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"})
        .out;
}

class FrameMarksTest : public testing::TestWithParam<MarksCase>
{
};

TEST_P(FrameMarksTest, CounterReadsEachFrameNumberAndTheBorderRunsRoundAllEdges)
{
    const MarksCase& c = GetParam();
    QTemporaryDir dir;
    const QString recording = dir.filePath("marks.mp4");
    const ProgramRun run = runFixturegen({"recording", recording, "--seconds", "3", "--size",
                                          QString("%1x%2").arg(c.width).arg(c.height)});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const FrameMarks marks(c.width, c.height);
    for (int frame : c.frames) {
        const std::string luma = decodedLuma(recording, frame);
        ASSERT_EQ(luma.size(), size_t(c.width) * c.height) << "frame " << frame;
        auto at = [&](int x, int y) { return static_cast<unsigned char>(luma[size_t(y) * c.width + x]); };
        EXPECT_EQ(marks.readCounter(c.width, c.height, at), frame);
        // Read as a view would hold it: at half size, sampled from the full picture.
        auto halved = [&](int x, int y) { return at(x * 2, y * 2); };
        EXPECT_EQ(marks.readCounter(c.width / 2, c.height / 2, halved), frame);

        for (int x = 0; x < c.width; x += 7) {
            EXPECT_GE(at(x, 0), 160) << "top edge at x " << x;
            EXPECT_GE(at(x, c.height - 1), 160) << "bottom edge at x " << x;
        }
        for (int y = 0; y < c.height; y += 7) {
            EXPECT_GE(at(0, y), 160) << "left edge at y " << y;
            EXPECT_GE(at(c.width - 1, y), 160) << "right edge at y " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameMarksTest,
                         testing::Values(MarksCase{640, 360, {0, 1, 2, 37, 89}}, MarksCase{320, 240, {5, 64}},
                                         MarksCase{1280, 720, {3, 42}}));

TEST(FrameMarksReading, PicturesWithoutTheGuardsHoldNoCounter)
{
    const FrameMarks marks(640, 360);
    EXPECT_EQ(marks.readCounter(640, 360, [](int, int) { return 0; }), -1) << "black bars";
    EXPECT_EQ(marks.readCounter(640, 360, [](int, int) { return 255; }), -1) << "a white picture";
    EXPECT_EQ(marks.readCounter(0, 0, [](int, int) { return 255; }), -1);
}

} // namespace
