/*
 * Runs the generator program and inspects the bytes of the MP4 it writes. The helpers turn a byte
 * range of the file into a list of boxes, so the layout test can go down one level at a time, from
 * the top boxes to the chunk offset table, checking each level's types before it indexes into
 * them. The offsets found there are then held against the bounds of the media data and against the
 * other tracks. A second test compares whole files and extracted telemetry between runs with
 * different seeds and options.
 */
#include "FixturegenRun.h"

#include "telemetry/Mp4StructureCheck.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The distance expected between neighbouring telemetry chunks: with one at offset 1000, the next
// must start at 1155.
constexpr quint32 kChunkSize = 2 + 153;

// A half-open range [begin, end) in offsets from the start of the file, not of the parent. A
// default Box has an empty type, which is how descendant() reports a miss.
struct Box
{
    std::string type;
    quint32 begin = 0; // offset of the size field
    quint32 end = 0;
    // Skips the 4-byte size and the 4-byte type.
    quint32 contentBegin() const { return begin + 8; }
};

// The caller must make sure that four bytes exist at `offset`. The cast to quint8 keeps bytes from
// 0x80 up from being sign-extended over the higher bits. Bytes 00 00 01 02 give 258.
quint32 bigEndian32(const QByteArray& bytes, quint32 offset)
{
    quint32 value = 0;
    for (quint32 index = 0; index < 4; ++index)
        value = value << 8 | static_cast<quint8>(bytes.at(static_cast<int>(offset + index)));
    return value;
}

// The boxes one after the other between begin and end; an empty list when they do not fit.
std::vector<Box> boxesIn(const QByteArray& file, quint32 begin, quint32 end)
{
    std::vector<Box> boxes;
    for (quint32 offset = begin; offset < end;) {
        // Comparing the bytes left, rather than offset + size, cannot wrap around. A tail too
        // short for a header becomes size 0 and is refused below.
        const quint32 size = end - offset >= 8 ? bigEndian32(file, offset) : 0;
        // A size of 0 would keep the loop in place forever. One bad box discards the whole list:
        // in 20 bytes, a box of 12 followed by one claiming 9 gives an empty result, since only 8
        // are left.
        if (size < 8 || size > end - offset)
            return {};
        boxes.push_back({file.mid(static_cast<int>(offset) + 4, 4).toStdString(), offset, offset + size});
        offset += size;
    }
    return boxes;
}

// Fits only boxes that hold nothing but boxes. In one with fields before its children, such as
// stsd, those fields would be read as a size and type.
std::vector<Box> childrenOf(const QByteArray& file, const Box& box)
{
    return boxesIn(file, box.contentBegin(), box.end);
}

std::vector<std::string> typesOf(const std::vector<Box>& boxes)
{
    std::vector<std::string> types;
    for (const Box& box : boxes)
        types.push_back(box.type);
    return types;
}

// The first box of each type along the path below `box`; an empty type when one is missing.
Box descendant(const QByteArray& file, Box box, const std::vector<std::string>& path)
{
    for (const std::string& type : path) {
        const auto children = childrenOf(file, box);
        const auto found = std::find_if(children.begin(), children.end(), [&](const Box& child) { return child.type == type; });
        if (found == children.end())
            return {};
        // Copied, because `found` points into `children`, which is gone after this pass.
        box = *found;
    }
    return box;
}

// The content starts with four bytes of version and flags, then the count, then four bytes per
// entry: with content at 100, the count is at 104 and entry 2 at 116.
std::vector<quint32> chunkOffsets(const QByteArray& file, const Box& stco)
{
    std::vector<quint32> offsets;
    const quint32 count = bigEndian32(file, stco.contentBegin() + 4);
    for (quint32 index = 0; index < count; ++index)
        offsets.push_back(bigEndian32(file, stco.contentBegin() + 8 + 4 * index));
    return offsets;
}

struct LayoutCase
{
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QStringList options;
    int seconds;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// LayoutCase.
void PrintTo(const LayoutCase& layout, std::ostream* out)
{
    *out << layout.name;
}

class RecordingLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(RecordingLayoutTest, TelemetryTrakIsWhereTheCameraPutsIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("layout.mp4");
    const ProgramRun run = runFixturegen(QStringList{"recording", path, "--seconds", QString::number(GetParam().seconds)}
                                         + GetParam().options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QByteArray file = fileBytes(path);
    // The players and the export are given only what passes the structure check.
    const Mp4StructureCheck::Result check = Mp4StructureCheck::check(path.toLocal8Bit().constData());
    EXPECT_TRUE(check.passed()) << check.text();

    const auto top = boxesIn(file, 0, static_cast<quint32>(file.size()));
    // Fatal on a mismatch, as are the type checks below, because the following lines index into
    // the list.
    ASSERT_EQ(typesOf(top), (std::vector<std::string>{"ftyp", "mdat", "moov"}));
    EXPECT_EQ(file.mid(8, 4), "avc1");
    const Box& mediaData = top[1];

    const auto movieChildren = childrenOf(file, top[2]);
    ASSERT_GE(movieChildren.size(), 5u);
    EXPECT_EQ(movieChildren[0].type, "mvhd");
    // The same position is required in all layouts, with or without video and sound.
    const Box& telemetryTrack = movieChildren[4];
    const auto track = childrenOf(file, telemetryTrack);
    ASSERT_EQ(typesOf(track), (std::vector<std::string>{"tkhd", "mdia"}));
    const auto media = childrenOf(file, track[1]);
    ASSERT_EQ(typesOf(media), (std::vector<std::string>{"mdhd", "hdlr", "minf"}));
    const auto information = childrenOf(file, media[2]);
    ASSERT_EQ(typesOf(information), (std::vector<std::string>{"nmhd", "dinf", "stbl"}));
    const auto table = childrenOf(file, information[2]);
    ASSERT_EQ(typesOf(table), (std::vector<std::string>{"stsd", "stts", "stsc", "stsz", "stco"}));

    // One chunk per second, back to back inside the media data.
    const auto offsets = chunkOffsets(file, table[4]);
    // Also ensures that offsets.front() exists for the comparison at the end.
    ASSERT_EQ(offsets.size(), static_cast<std::size_t>(GetParam().seconds));
    for (std::size_t index = 0; index < offsets.size(); ++index) {
        EXPECT_GE(offsets[index], mediaData.contentBegin());
        EXPECT_LE(offsets[index] + kChunkSize, mediaData.end);
        if (index > 0) {
            EXPECT_EQ(offsets[index], offsets[index - 1] + kChunkSize);
        }
    }

    // Every other track still points into the media data, ahead of the telemetry.
    for (const Box& other : movieChildren) {
        // Boxes are plain values, so the start offset serves as identity: no two siblings share
        // one.
        if (other.type != "trak" || other.begin == telemetryTrack.begin)
            continue;
        const Box otherOffsets = descendant(file, other, {"mdia", "minf", "stbl", "stco"});
        ASSERT_EQ(otherOffsets.type, "stco");
        for (quint32 offset : chunkOffsets(file, otherOffsets)) {
            EXPECT_GE(offset, mediaData.contentBegin());
            EXPECT_LT(offset, offsets.front());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RecordingLayoutTest,
                         testing::Values(LayoutCase{"video_only", {"--size", "160x90"}, 3},
                                         LayoutCase{"video_and_sound", {"--size", "160x90", "--audio"}, 3},
                                         LayoutCase{"video_and_alac_sound", {"--size", "160x90", "--audio-codec", "alac"}, 3},
                                         LayoutCase{"telemetry_only", {"--no-video"}, 50}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(RecordingDeterminismTest, TheSeedAloneDecidesTheTelemetry)
{
    QTemporaryDir folder;
    // Uses EXPECT because a fatal assertion returns without a value, which a lambda returning a
    // path cannot do.
    const auto generate = [&](const QString& name, const QStringList& options) {
        const QString path = folder.filePath(name);
        const ProgramRun run = runFixturegen(QStringList{"recording", path, "--seconds", "8"} + options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return path;
    };
    const QString first = generate("first.mp4", {"--no-video", "--seed", "5"});
    const QString again = generate("again.mp4", {"--no-video", "--seed", "5"});
    const QString otherSeed = generate("other.mp4", {"--no-video", "--seed", "6"});
    const QString withVideo = generate("video.mp4", {"--seed", "5", "--size", "160x90"});

    EXPECT_EQ(fileBytes(first), fileBytes(again));
    // Without this, two empty results would pass the last comparison.
    ASSERT_EQ(rawTelemetry(first).size(), 8u);
    EXPECT_NE(rawTelemetry(first), rawTelemetry(otherSeed));
    // Only the telemetry is compared here, since one file has video and the other does not.
    EXPECT_EQ(rawTelemetry(first), rawTelemetry(withVideo));
}

} // namespace
