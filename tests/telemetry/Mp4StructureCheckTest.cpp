// The box skeleton check that every file passes before a media library is given it: the crafted
// table refused, the camera's layout and the MP4 forms that other writers use accepted, and each
// limit right at its edge.
#include "CraftedRecordings.h"
#include "Mp4BoxBuilder.h"
#include "TelemetryTestFiles.h"

#include "telemetry/Mp4StructureCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>

namespace {

using namespace Mp4BoxBuilder;
using Problem = Mp4StructureCheck::Problem;

// A camera-layout recording with a few telemetry records.
Bytes cameraRecording()
{
    // Fields other than the text keep their defaults, since the check is about boxes and not about
    // what the records say.
    TelemetryRecord record;
    record.gps = "$GPRMC,120000.00,A,3723.2475,N,12158.3416,W,0.0,0.0,010124,,,A*00\r\n";
    return telemetryFile({record, record, record});
}

Bytes bigEndian64(uint64_t value)
{
    Bytes out;
    appendBigEndian32(out, static_cast<uint32_t>(value >> 32));
    appendBigEndian32(out, static_cast<uint32_t>(value));
    return out;
}

// A box with a 64-bit size field holding its true size.
Bytes largeBox(const std::string& type, const Bytes& payload)
{
    Bytes out;
    // A size field of 1 says that the real size follows the type as 64 bits. The header is then 16
    // bytes long and counts towards the size: a payload of 100 gives 116.
    appendBigEndian32(out, 1);
    appendText(out, type);
    const Bytes size = bigEndian64(16 + payload.size());
    out.insert(out.end(), size.begin(), size.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes fileType()
{
    // 16 bytes in all, which tests below use to work out where the next box starts.
    return box("ftyp", {'a', 'v', 'c', '1', 0, 0, 0, 1});
}

Bytes movie(std::initializer_list<Bytes> children)
{
    // The movie header is 100 zero bytes: it makes a sound box, and its content is not what these
    // tests look at.
    return box("moov", concat({box("mvhd", Bytes(100, 0)), concat(children)}));
}

// `depth` containers nested one in the other inside moov (moov itself is the first).
Bytes nestedMovie(int depth)
{
    Bytes inner = box("free");
    // Runs depth - 1 times, because moov adds the last level. A depth of 3 gives moov, trak, trak
    // with the free box innermost.
    for (int level = 1; level < depth; ++level)
        inner = container("trak", {inner});
    return container("moov", {inner});
}

// The box with its size field 0: "to the end of the file".
Bytes sizeZero(Bytes box)
{
    // Changes the copy passed in, so the caller's box keeps its size. The result is valid just
    // where nothing follows the box.
    CraftedRecordings::writeBigEndian32(box, 0, 0);
    return box;
}

Bytes siblings(std::size_t count)
{
    return CraftedRecordings::siblingBoxes(count);
}

class Mp4StructureCheckTest : public testing::Test {
protected:
    Mp4StructureCheck::Result checkBytes(const Bytes& bytes)
    {
        // Reuses one file name, so the file on disk is that of the latest call.
        return Mp4StructureCheck::check(m_files.write("file.mp4", bytes).c_str());
    }

    TelemetryTestFiles m_files;
};

TEST_F(Mp4StructureCheckTest, TheCraftedTableIsRefusedSaveWhatLeavesTheFileAsItWas)
{
    const Bytes good = cameraRecording();
    ASSERT_TRUE(checkBytes(good).passed()) << checkBytes(good).text();
    // Names the cases whose exact problem is checked; the others are checked for passing or being
    // refused.
    const std::map<std::string, Problem> knownProblems = {
        {"100000 nested boxes in moov", Problem::TooDeep},
        {"200000 sibling boxes in moov", Problem::TooManyBoxes},
        {"64-bit mdat size 2^64-1", Problem::PastParent},
        {"moov size 1", Problem::PastParent},
        {"stco past the end", Problem::PastParent},
        {"truncated file", Problem::PastParent},
        {"empty file", Problem::Empty},
    };
    const auto table = CraftedRecordings::craftedFrom(good);
    // 30 cases; the count is fixed so that a table which lost entries cannot pass unnoticed.
    ASSERT_EQ(table.size(), 3u + 8u * 3u + 3u);
    for (const CraftedRecordings::Crafted& crafted : table) {
        SCOPED_TRACE(crafted.name);
        const Mp4StructureCheck::Result result = checkBytes(crafted.bytes);
        // Some changes leave a sound file, and those must pass: a check that refused everything
        // would fail here.
        EXPECT_EQ(result.passed(), crafted.sound) << result.text();
        if (const auto known = knownProblems.find(crafted.name); known != knownProblems.end()) {
            EXPECT_EQ(result.problem, known->second) << result.text();
        }
    }
}

TEST_F(Mp4StructureCheckTest, WhereABoxGoesWrongIsNamed)
{
    const Bytes good = cameraRecording();
    const auto path = CraftedRecordings::telemetryPath(good);
    ASSERT_EQ(path.size(), 8u);
    Bytes stcoPastEnd = good;
    // Overwrites the size field of the last box on the path with a size far beyond the file.
    CraftedRecordings::writeBigEndian32(stcoPastEnd, path[7].box.start, 0x7FFFFFFF);
    const Mp4StructureCheck::Result result = checkBytes(stcoPastEnd);
    EXPECT_EQ(result.problem, Problem::PastParent);
    // The offset given is where the faulty box starts in the file, not where its parent ends, and
    // the text has to contain the same number.
    EXPECT_EQ(result.offset, path[7].box.start);
    EXPECT_NE(result.text().find(std::to_string(path[7].box.start)), std::string::npos) << result.text();
}

struct Accepted {
    const char* name;
    Bytes bytes;
};

TEST_F(Mp4StructureCheckTest, TheFormsOtherWritersUseAreAccepted)
{
    // The two metadata forms differ in four bytes: the ISO box has version and flags before its
    // children, the QuickTime box starts with them at once. Taking one for the other would read a
    // size from the wrong place, so both are here. The last two rows sit exactly on a limit, and
    // the test below has the same files one step further.
    const Accepted table[] = {
        {"the camera's layout", cameraRecording()},
        {"64-bit media data size", concat({fileType(), largeBox("mdat", Bytes(100, 0x11)), movie({})})},
        {"last box to the end of the file (size 0)", concat({fileType(), box("mdat", Bytes(10, 0)), sizeZero(movie({}))})},
        {"ISO metadata (a full box)",
         concat({fileType(), movie({container("udta", {box("meta", concat({Bytes(4, 0), box("hdlr", Bytes(25, 0)),
                                                                             container("ilst", {box("\xA9too", Bytes(20, 1))})}))})})})},
        {"QuickTime metadata (a plain container)",
         concat({fileType(), movie({container("udta", {container("meta", {box("hdlr", Bytes(25, 0)), container("ilst", {})})})})})},
        {"moov before the media data", concat({fileType(), movie({}), box("mdat", Bytes(10, 0))})},
        {"nested exactly as deep as allowed", concat({fileType(), nestedMovie(Mp4StructureCheck::kMaxDepth)})},
        {"as many boxes in one box as allowed",
         concat({fileType(), container("moov", {siblings(Mp4StructureCheck::kMaxBoxesPerContainer)})})},
    };
    for (const Accepted& accepted : table) {
        SCOPED_TRACE(accepted.name);
        const Mp4StructureCheck::Result result = checkBytes(accepted.bytes);
        EXPECT_TRUE(result.passed()) << result.text();
    }
}

struct Refused {
    const char* name;
    Bytes bytes;
    Problem problem;
};

TEST_F(Mp4StructureCheckTest, EachLimitEndsRightPastItsEdge)
{
    // Boxes in the file: ftyp, moov and its udta boxes, each of those full.
    const auto fullBoxes = [](std::size_t udtaBoxes) {
        // With n udta boxes of k children the file has 2 + n x (1 + k) boxes, while no single
        // container goes over its own limit, so the limit for the whole file is what gets tested.
        std::vector<Bytes> children(udtaBoxes, container("udta", {siblings(Mp4StructureCheck::kMaxBoxesPerContainer)}));
        return concat({fileType(), container("moov", children)});
    };
    // The children alone come to about the file's limit, and ftyp, moov and the udta boxes come on
    // top.
    const std::size_t udtaFillingTheFile = Mp4StructureCheck::kMaxBoxes / Mp4StructureCheck::kMaxBoxesPerContainer;
    // A size must cover its own header, so 4 is too small for the 8-byte form and 15 for the
    // 16-byte form. Three bytes left over cannot hold a header and count as running past the end.
    // Size 0 means up to the end of the file, which lies beyond moov when another box follows it.
    const Refused table[] = {
        {"one level deeper than allowed", concat({fileType(), nestedMovie(Mp4StructureCheck::kMaxDepth + 1)}), Problem::TooDeep},
        {"one box more than a box may hold",
         concat({fileType(), container("moov", {siblings(Mp4StructureCheck::kMaxBoxesPerContainer + 1)})}), Problem::TooManyBoxes},
        {"more boxes than a file may hold", fullBoxes(udtaFillingTheFile), Problem::TooManyBoxes},
        {"a size smaller than the header", concat({fileType(), box("moov"), {0, 0, 0, 4, 'f', 'r', 'e', 'e'}}), Problem::SizeTooSmall},
        {"a 64-bit size smaller than its header",
         concat({fileType(), movie({}), {0, 0, 0, 1, 'f', 'r', 'e', 'e'}, bigEndian64(15)}), Problem::SizeTooSmall},
        {"bytes after the last box too few for a header", concat({fileType(), movie({}), Bytes{0, 0, 0}}), Problem::PastParent},
        {"no movie box", concat({fileType(), box("mdat", Bytes(100, 0))}), Problem::NoMovie},
        {"size 0 inside a box that ends before the file",
         concat({fileType(), container("moov", {box("mvhd", Bytes(100, 0)), sizeZero(box("free"))}), box("free", Bytes(8, 0))}),
         Problem::PastParent},
    };
    // One udta box fewer has to pass, which shows that the refusal in the table comes from the
    // number of boxes and not from the shape of the file.
    EXPECT_TRUE(checkBytes(fullBoxes(udtaFillingTheFile - 1)).passed());
    for (const Refused& refused : table) {
        SCOPED_TRACE(refused.name);
        EXPECT_EQ(checkBytes(refused.bytes).problem, refused.problem) << checkBytes(refused.bytes).text();
    }

    // A child whose size runs past its parent's end.
    Bytes childPastParent = concat({fileType(), container("moov", {box("mvhd", Bytes(100, 0))}), box("free")});
    const std::size_t mvhd = fileType().size() + 8;
    // The box is 108 bytes long and now claims 116, which takes in the 8-byte free box after moov.
    // It ends exactly with the file, so just a comparison with the parent's end can find it.
    CraftedRecordings::writeBigEndian32(childPastParent, mvhd, 108 + 8);
    EXPECT_EQ(checkBytes(childPastParent).problem, Problem::PastParent);
}

TEST_F(Mp4StructureCheckTest, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
    const std::string fifo = m_files.path("fifo.mp4");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = m_files.path("folder.mp4");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // The FIFO has no writer, so an open that waits would hang here. The reason must come with a
    // text in each case.
    for (const std::string& path : {fifo, folder, m_files.path("missing.mp4")}) {
        SCOPED_TRACE(path);
        const Mp4StructureCheck::Result result = Mp4StructureCheck::check(path.c_str());
        EXPECT_EQ(result.problem, Problem::Unopenable);
        EXPECT_FALSE(result.detail.empty());
    }
}

} // namespace
