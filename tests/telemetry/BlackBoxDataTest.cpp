/*
 * Builds small MP4 files in memory, writes them to disk and checks what the telemetry reader takes
 * from them: one entry per record in four parallel lists and one fix per GPS line in a separate
 * list. The fixture holds the files, the reader and a log sink that fills a global list, so
 * values, counts and log lines can be checked after a read. The parameterised suites that read
 * files derive from this fixture and run a table of cases through one test body. Later tests call
 * the sentence splitter and the acceleration parser directly, without a file.
 */
#include "TelemetryTestFiles.h"

#include "telemetry/TelemetryFile.h"
#include "telemetry/TelemetryLog.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using Mp4BoxBuilder::Bytes;
using Mp4BoxBuilder::Layout;
using Mp4BoxBuilder::TelemetryRecord;

namespace {

// GGA carries the satellite count (08) but no date or speed, RMC carries speed (022.4) and date
// (230394), and GSV is a kind that leaves the fix unchanged. The tests tell the sources of a fix
// apart by these values.
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kRmc = "$GPRMC,123519.000,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
const std::string kGsv = "$GPGSV,3,1,11,03,03,111,00,04,15,270,00*74";

// Global because the sink is a plain function pointer and cannot carry state; SetUp empties it so
// that the line counts belong to one test.
std::vector<std::string> g_logLines;

void captureLog(const char* line)
{
    g_logLines.emplace_back(line);
}

class BlackBoxDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_logLines.clear();
        setTelemetryLogSink(captureLog);
    }
    // The sink outlives the fixture unless it is taken out here, and later tests would go on
    // filling the list.
    void TearDown() override { setTelemetryLogSink(nullptr); }

    void expectEmpty() const
    {
        EXPECT_TRUE(data.m_Times().empty());
        EXPECT_TRUE(data.m_GSensors().empty());
        EXPECT_TRUE(data.m_vGSensorData().empty());
        EXPECT_TRUE(data.m_vGpsData().empty());
        EXPECT_TRUE(data.m_NMEAs().empty());
    }
    // The fix list is left out on purpose: a record may hold no GPS line or several, so its length
    // need not match the other four.
    void expectParallel(std::size_t count) const
    {
        EXPECT_EQ(data.m_Times().size(), count);
        EXPECT_EQ(data.m_GSensors().size(), count);
        EXPECT_EQ(data.m_vGSensorData().size(), count);
        EXPECT_EQ(data.m_vGpsData().size(), count);
    }
    // Writes under the same name on each call, so a second read in one test sees the new bytes at
    // the old path.
    bool read(const Bytes& bytes) { return data.ExtractStreamInformation(files.write("rec.mp4", bytes).c_str()); }

    TelemetryTestFiles files;
    ZLVBlackBoxData data;
};

// Numbers run with the index so that a mixed-up or missing record shows: record 2 has time 1002, X
// 512 and T 2. Each record holds one GGA sentence, which makes the number of fixes equal the
// number of records.
std::vector<TelemetryRecord> drive(int count)
{
    std::vector<TelemetryRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back({static_cast<uint32_t>(1000 + i), 256 * i, -384, 128, i, '9', kGga + "\r\n"});
    return records;
}

TEST_F(BlackBoxDataTest, ReadsEveryRecordIntoParallelLists)
{
    std::vector<TelemetryRecord> records = drive(3);
    records[1].unit = '1';
    records[1].gps = kRmc + "\r\n$GNGGA,2*00\n";
    // An empty text still fills a place in the four parallel lists but adds no fix.
    records[2].gps = "";
    ASSERT_TRUE(read(Mp4BoxBuilder::telemetryFile(records)));

    expectParallel(3);
    EXPECT_EQ(data.m_Times(), (std::vector<uint32_t>{1000, 1001, 1002}));
    // 256 raw units are 1 g: record 1 holds 256, -384 and 128, which gives 1, -1.5 and 0.5.
    EXPECT_EQ(data.m_GSensors()[1].x(), 1.0f);
    EXPECT_EQ(data.m_GSensors()[1].y(), -1.5f);
    EXPECT_EQ(data.m_GSensors()[1].z(), 0.5f);
    // The raw block is kept unscaled next to the scaled one: 256 x 2 = 512.
    EXPECT_EQ(data.m_vGSensorData()[2].data().X, 512);
    EXPECT_EQ(data.m_vGSensorData()[2].data().T, 2);
    EXPECT_EQ(data.m_vGpsData()[1].data().unit, '1');
    // Line ends were replaced in place, so the stored text ends at the first sentence.
    EXPECT_EQ(std::string(data.m_vGpsData()[1].data().gpsString), kRmc);
    // CR and LF each became one NUL, so the second sentence starts two bytes after the end of the
    // first.
    const char* secondLine = data.m_vGpsData()[1].data().gpsString + kRmc.size() + 2;
    EXPECT_EQ(std::string(secondLine), "$GNGGA,2*00");

    ASSERT_EQ(data.m_NMEAs().size(), 3u); // one, two, none
    // This fix comes from a GGA sentence, which has no date, so the year stays at its cleared
    // value.
    EXPECT_EQ(data.m_NMEAs()[0].Now().wYear, 0);
    // The date field 230394 is day, month and a two-digit year, and 2000 is added to the year: 94
    // becomes 2094.
    EXPECT_EQ(data.m_NMEAs()[1].Now().wYear, 2094);
    EXPECT_EQ(data.m_NMEAs()[1].SatelliteUsedCount(), 8u); // carried over from the first record
    // The third fix comes from the $GNGGA line, so its speed is still that of the RMC sentence
    // before it. The cast is needed because the double 22.4 differs from the nearest float.
    EXPECT_EQ(data.m_NMEAs()[2].SpeedOverGround(), static_cast<float>(22.4));
    EXPECT_EQ(g_logLines, (std::vector<std::string>{"#############################   START",
                                                    "#############################  FINISH"}));
}

// One change to the file layout, with the result the read must return and the number of records it
// must leave behind.
struct LayoutCase {
    const char* name;
    Layout layout;
    int records;
    bool ok;
    std::size_t expectedRecords;
};

// Takes a plain function pointer, to which a lambda without captures converts, so a table row
// names just the field in which it differs from the default layout.
Layout with(void (*change)(Layout&))
{
    Layout layout;
    change(layout);
    return layout;
}

// The walk goes by position as well as by type: the track box must be the fifth child of moov, so
// three or five children before it both fail. A failed walk leaves no records, while a wrong count
// or offset still returns true with the records that could be read.
const LayoutCase kLayouts[] = {
    {"camera_layout", {}, 3, true, 3},
    {"no_records", {}, 0, true, 0},
    {"first_box_not_ftyp", with([](Layout& l) { l.firstType = "ftyx"; }), 3, false, 0},
    {"brand_not_avc1", with([](Layout& l) { l.brand = "mp42"; }), 3, false, 0},
    {"third_box_not_moov", with([](Layout& l) { l.moovType = "free"; }), 3, false, 0},
    {"trak_is_fourth_child", with([](Layout& l) { l.moovChildrenBeforeTrak = 3; }), 3, false, 0},
    {"trak_is_sixth_child", with([](Layout& l) { l.moovChildrenBeforeTrak = 5; }), 3, false, 0},
    {"fifth_table_not_stco", with([](Layout& l) { l.stcoType = "co64"; }), 3, false, 0},
    // Hostile counts and offsets end with the records that are there.
    {"count_beyond_table", with([](Layout& l) { l.declaredCount = 0xFFFFFFFF; }), 3, true, 3},
    {"count_below_table", with([](Layout& l) { l.declaredCount = 2; }), 3, true, 2},
    {"count_zero_with_entries", with([](Layout& l) { l.declaredCount = 0; }), 3, true, 0},
    {"offsets_past_end", with([](Layout& l) { l.extraOffsets = {1u << 30, 0xFFFFFFFF, 0xFFFFFFF0}; }), 3, true, 3},
    {"offset_into_last_bytes", with([](Layout& l) { l.extraOffsets = {0xFFFFFFFF}; l.declaredCount = 0x7FFFFFFF; }), 2,
     true, 2},
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class BlackBoxLayoutTest : public BlackBoxDataTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(BlackBoxLayoutTest, WalksToTheTelemetryTrack)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(read(Mp4BoxBuilder::telemetryFile(drive(c.records), c.layout)), c.ok);
    // For a failed walk the expected count is 0, so this also checks that the lists stay empty.
    expectParallel(c.expectedRecords);
    EXPECT_EQ(data.m_NMEAs().size(), c.expectedRecords);
    // A read that succeeds logs a start and a finish line; one that fails logs a single line.
    EXPECT_EQ(g_logLines.size(), c.ok ? 2u : 1u);
}

// The row's name becomes part of the test name, where GoogleTest accepts letters, digits and
// underscores, and it must be unique within the table.
INSTANTIATE_TEST_SUITE_P(Layouts, BlackBoxLayoutTest, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// The table is the last thing the builder writes: entry i of n sits in the last 4 x (n - i) bytes.
void setTableEntry(Bytes& file, std::size_t entry, std::size_t entries, uint32_t offset)
{
    // For entry 1 of 3 this is 4 x 2 = 8 bytes before the end. The loop below then writes the
    // offset with its highest byte first, as MP4 stores it.
    const std::size_t at = file.size() - 4 * (entries - entry);
    for (int byte = 0; byte < 4; ++byte)
        file[at + byte] = static_cast<uint8_t>(offset >> (24 - 8 * byte));
}

TEST_F(BlackBoxDataTest, RecordCutShortAddsNothingAndTheWalkMovesOn)
{
    // The middle entry points at the last 100 bytes of the file (too few for a record).
    Bytes file = Mp4BoxBuilder::telemetryFile(drive(3));
    // A record takes 155 bytes, so the 100 left from here cannot hold one. The entry is passed
    // over without ending the walk, and record 2 is still read.
    setTableEntry(file, 1, 3, static_cast<uint32_t>(file.size() - 100));
    ASSERT_TRUE(read(file));
    expectParallel(2);
    EXPECT_EQ(data.m_Times(), (std::vector<uint32_t>{1000, 1002}));
}

// Entries naming bytes already read, in whole or in part, are skipped: the first entry naming
// them wins and the table's order is kept. Chunks that merely touch are both read.
struct SharedBytesCase {
    const char* name;
    // Table entries that follow those of the three real records.
    std::vector<uint32_t> extraOffsets;
    // Total expected, the three real records included.
    std::size_t records;
};

// A chunk is 155 bytes long, so its offset + 154 is its last byte and shares just that one with an
// entry starting there. An offset one below the first chunk shares 154 bytes with it. Both count
// as already read.
const SharedBytesCase kSharedBytes[] = {
    {"same_chunk_again", {Mp4BoxBuilder::chunkOffset(0)}, 3},
    {"same_chunk_many_times", std::vector<uint32_t>(20000, Mp4BoxBuilder::chunkOffset(1)), 3},
    {"one_byte_into_a_chunk", {Mp4BoxBuilder::chunkOffset(1) + 1}, 3},
    {"last_byte_of_a_chunk", {Mp4BoxBuilder::chunkOffset(2) + 154}, 3},
    {"reaching_into_the_first_chunk", {Mp4BoxBuilder::chunkOffset(0) - 1}, 3},
    // The bytes right after the last chunk (the moov box) make a record of their own.
    {"touching_the_last_chunk", {Mp4BoxBuilder::chunkOffset(3)}, 4},
};

void PrintTo(const SharedBytesCase& c, std::ostream* out)
{
    *out << c.name;
}

class SharedBytesTest : public BlackBoxDataTest, public testing::WithParamInterface<SharedBytesCase> {};

TEST_P(SharedBytesTest, EveryByteOfTheTrackMakesOneRecordAtMost)
{
    Layout layout;
    layout.extraOffsets = GetParam().extraOffsets;
    ASSERT_TRUE(read(Mp4BoxBuilder::telemetryFile(drive(3), layout)));
    expectParallel(GetParam().records);
    // Guards the begin() + 3 below, which would run past the end of a shorter list. A fourth
    // record is made of moov bytes, so its time is not compared.
    ASSERT_GE(data.m_Times().size(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(data.m_Times().begin(), data.m_Times().begin() + 3),
              (std::vector<uint32_t>{1000, 1001, 1002}));
}

INSTANTIATE_TEST_SUITE_P(Tables, SharedBytesTest, testing::ValuesIn(kSharedBytes),
                         [](const testing::TestParamInfo<SharedBytesCase>& info) { return info.param.name; });

TEST_F(BlackBoxDataTest, ChunksOutOfOrderAreAllReadInTableOrder)
{
    Bytes file = Mp4BoxBuilder::telemetryFile(drive(3));
    // Reverses the table to the offsets of chunks 2, 1, 0. Each lies before the one read
    // previously, yet none overlaps it, so a lower offset alone must not cause a skip.
    for (std::size_t entry = 0; entry < 3; ++entry)
        setTableEntry(file, entry, 3, Mp4BoxBuilder::chunkOffset(2 - entry));
    ASSERT_TRUE(read(file));
    EXPECT_EQ(data.m_Times(), (std::vector<uint32_t>{1002, 1001, 1000}));
}

// What follows the chunk-offset box is not part of its table, whatever its count says.
TEST_F(BlackBoxDataTest, CountIsKeptToTheEntriesItsBoxHolds)
{
    Layout layout;
    // The box has two entries but claims three. The four bytes appended below sit where a third
    // entry would be and name bytes that do make a readable record, so reading past the box would
    // show up as a third time.
    layout.declaredCount = 3;
    Bytes file = Mp4BoxBuilder::telemetryFile(drive(2), layout);
    Mp4BoxBuilder::appendBigEndian32(file, Mp4BoxBuilder::chunkOffset(2)); // the moov box, read as a record
    ASSERT_TRUE(read(file));
    EXPECT_EQ(data.m_Times(), (std::vector<uint32_t>{1000, 1001}));
}

// The chunk-offset table is the last thing in the file: a cut before it fails the walk, a cut
// inside it keeps the records whose entries are whole.
TEST_F(BlackBoxDataTest, EveryTruncationEndsCleanly)
{
    const Bytes whole = Mp4BoxBuilder::telemetryFile(drive(2));
    // Two entries of four bytes each end the file; from here on the walk has what it needs, even
    // with no entry left.
    const std::size_t tableStart = whole.size() - 2 * 4;
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        const bool ok = read(Bytes(whole.begin(), whole.begin() + length));
        EXPECT_EQ(ok, length >= tableStart) << length;
        // Integer division drops a partly cut entry: 0 to 3 bytes of table give no record, 4 to 7
        // give one and 8 give two. Failed reads must also clear what an earlier length left in the
        // shared reader.
        expectParallel(ok ? (length - tableStart) / 4 : 0);
        EXPECT_EQ(data.m_NMEAs().size(), data.m_Times().size());
    }
}

// A 5 GiB file, sparse, whose table names more entries than it can hold: every entry past the
// real ones reads as offset 0. What is held stays what the file really holds.
struct HugeTableCase {
    // Used as the test name, so it keeps to letters, digits and underscores.
    const char* name;
    // False leaves the box size true, so that it limits the count; true makes the box claim enough
    // to take in the zeros after it.
    bool boxClaimsTheWholeFile;
};

void PrintTo(const HugeTableCase& c, std::ostream* out)
{
    *out << c.name;
}

class HugeTableTest : public BlackBoxDataTest, public testing::WithParamInterface<HugeTableCase> {};

TEST_P(HugeTableTest, HoldsOnlyTheChunksThatLieApart)
{
    Layout layout;
    layout.declaredCount = 0xFFFFFFFF;
    Bytes file = Mp4BoxBuilder::telemetryFile(drive(1), layout);
    if (GetParam().boxClaimsTheWholeFile) {
        // The box is 20 bytes long here: 8 of header, 4 of version and flags, 4 of count and one
        // 4-byte entry. The assertion after it makes sure the patch below hits the size field of
        // the right box.
        const std::size_t stcoStart = file.size() - (16 + 4);
        ASSERT_EQ(std::string(file.begin() + stcoStart + 4, file.begin() + stcoStart + 8), "stco");
        for (int byte = 0; byte < 4; ++byte)
            file[stcoStart + byte] = 0xFF;
    }
    const std::string path = files.write("huge.mp4", file);
    constexpr uint64_t kFiveGiB = uint64_t{5} << 30;
    // Growing a file this way fills it with zeros without writing them. A file system that refuses
    // the size skips the test instead of failing it.
    if (truncate(path.c_str(), static_cast<off_t>(kFiveGiB)) != 0)
        GTEST_SKIP() << "no 5 GiB sparse file here: " << std::strerror(errno);
    EXPECT_TRUE(data.ExtractStreamInformation(path.c_str()));
    // One real chunk gives one record; the zero entries, however many are claimed, add none.
    expectParallel(1);
    EXPECT_EQ(data.m_Times(), (std::vector<uint32_t>{1000}));
}

const HugeTableCase kHugeTables[] = {{"count_all_ones", false}, {"box_and_count_claim_all", true}};

INSTANTIATE_TEST_SUITE_P(SparseFiles, HugeTableTest, testing::ValuesIn(kHugeTables),
                         [](const testing::TestParamInfo<HugeTableCase>& info) { return info.param.name; });

TEST(ChunksWithRoom, CountsWholeChunksWithinTheAddressableBytes)
{
    // A chunk needs 155 bytes, so 154 give none and 5 x 155 + 154 still give five. The last
    // possible start is 2^32 - 1, so chunks can reach up to byte 2^32 + 154: that makes 27709467
    // of them, against 27709466 in exactly 4 GiB. The largest file size checks that the sum does
    // not overflow.
    const struct {
        uint64_t fileSize;
        uint64_t chunks;
    } cases[] = {
        {0, 0}, {154, 0}, {155, 1}, {5 * 155 + 154, 5},
        // Offsets are 32-bit: past 4 GiB only the last chunk's tail can lie.
        {uint64_t{1} << 32, (uint64_t{1} << 32) / 155},
        {uint64_t{5} << 30, ((uint64_t{1} << 32) + 154) / 155},
        {UINT64_MAX, ((uint64_t{1} << 32) + 154) / 155},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZLVBlackBoxData::chunksWithRoomIn(c.fileSize), c.chunks) << c.fileSize;
}

// Only regular files are read, and nothing waits on the path: a FIFO named like a recording
// would otherwise block the open until a writer came.
TEST_F(BlackBoxDataTest, OnlyRegularFilesAreRead)
{
    const std::string recording = files.write("rec.mp4", Mp4BoxBuilder::telemetryFile(drive(2)));
    const std::string fifo = files.path("fifo.mp4");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    const std::string folder = files.path("folder.mp4");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string linkToFifo = files.path("link_fifo.mp4");
    const std::string linkToRecording = files.path("link_rec.mp4");
    ASSERT_EQ(symlink(fifo.c_str(), linkToFifo.c_str()), 0);
    ASSERT_EQ(symlink(recording.c_str(), linkToRecording.c_str()), 0);

    const struct {
        std::string path;
        bool read;
    } cases[] = {{fifo, false}, {folder, false}, {linkToFifo, false}, {linkToRecording, true}, {recording, true}};
    for (const auto& c : cases) {
        // The reader is shared by the cases, so the log must start empty for the line count to
        // mean one read.
        g_logLines.clear();
        EXPECT_EQ(data.ExtractStreamInformation(c.path.c_str()), c.read) << c.path;
        expectParallel(c.read ? 2 : 0);
        EXPECT_EQ(g_logLines.size(), c.read ? 2u : 1u) << c.path;
        // Opens the same path without the reader, to check that the refusal and its reason come
        // from the file class. Links are followed: the target decides, not the link.
        const TelemetryFile file(c.path.c_str());
        EXPECT_EQ(file.isOpen(), c.read) << c.path;
        EXPECT_EQ(file.problem(), c.read ? "" : "not a regular file") << c.path;
    }
}

TEST_F(BlackBoxDataTest, UnreadablePathsFail)
{
    // The empty name gives the test folder itself, which exists but is not a regular file.
    for (const std::string& path : {files.path("missing.mp4"), files.path("")}) {
        EXPECT_FALSE(data.ExtractStreamInformation(path.c_str())) << path;
        expectEmpty();
    }
    // Kept out of the loop because a std::string cannot be made from a null pointer.
    EXPECT_FALSE(data.ExtractStreamInformation(nullptr));
}

TEST_F(BlackBoxDataTest, EachReadReplacesTheLastOne)
{
    ASSERT_TRUE(read(Mp4BoxBuilder::telemetryFile(drive(3))));
    ASSERT_TRUE(read(Mp4BoxBuilder::telemetryFile(drive(2))));
    expectParallel(2);
    EXPECT_EQ(data.m_NMEAs().size(), 2u);

    std::vector<TelemetryRecord> southern = drive(1);
    // If the fix survived from the drives read before, the count below would be their 8
    // satellites.
    southern[0].gps = "$GNGGA,1,3730.5,S,12700.0,W,1,05,1.2*00\r\n";
    ASSERT_TRUE(read(Mp4BoxBuilder::telemetryFile(southern)));
    ASSERT_EQ(data.m_NMEAs().size(), 1u);
    EXPECT_EQ(data.m_NMEAs()[0].SatelliteUsedCount(), 0u); // the parser's fix started cleared

    Layout broken;
    broken.brand = "isom";
    // The lists held one record from the read before, so this shows that a failure clears them and
    // does not leave old data behind.
    EXPECT_FALSE(read(Mp4BoxBuilder::telemetryFile(drive(3), broken)));
    expectEmpty();
}

// A text for the splitter and the number of fixes it must add; the text goes into a 128-byte
// buffer.
struct SplitCase {
    const char* name;
    std::string text;
    std::size_t fixes;
};

// Leaves no room for a NUL in the buffer, so the splitter has to stop at the given size.
std::string filledTo128(const std::string& start)
{
    std::string text = start;
    while (text.size() < 128)
        text += 'x';
    return text;
}

// A line counts once a CR or LF ends it and it starts with $G; its content need not be valid. A
// later $ drops what came before it, so "$GPGGA,1$PX" is judged as "$PX" and adds nothing. Text
// that reaches the end of the buffer without a line end is not handed on.
const SplitCase kSplits[] = {
    {"one_sentence_crlf_nul", kGga + "\r\n", 1},
    {"two_sentences", kGga + "\r\n$GNRMC,1*00\r\n", 2},
    {"lf_only_and_cr_only", "$GP\n$GN\r", 2},
    {"unknown_kind_adds_unchanged_copy", kGsv + "\n", 1},
    {"bare_dollar_g", "$G\n", 1},
    {"not_a_gps_line", "$PMTK001,604,3*32\r\n", 0},
    {"lower_case_g", "$gpgga,*00\n", 0},
    {"bytes_before_dollar_dropped", "junk$GPGGA,1*00\n", 1},
    {"dollar_restarts_line", "$GPGGA,1$PX\n", 0},
    {"empty_lines", "\r\n\r\n\n", 0},
    {"all_nul", std::string(128, '\0'), 0},
    {"last_sentence_unterminated", filledTo128(kGga + "\r\n$GPRMC,"), 1},
    {"whole_buffer_one_sentence", filledTo128("$GPGGA,"), 0},
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParseNMEATest : public testing::TestWithParam<SplitCase> {};

TEST_P(ParseNMEATest, HandsEveryGpsLineToTheParser)
{
    const SplitCase& c = GetParam();
    // Shorter texts end in NULs, as the rest of the buffer stays zero.
    std::vector<char> buffer(128, '\0');
    std::copy_n(c.text.begin(), std::min<std::size_t>(c.text.size(), 128), buffer.begin());
    ZLVBlackBoxData data;
    EXPECT_TRUE(data.ParseNMEA(buffer.data(), buffer.size()));
    EXPECT_EQ(data.m_NMEAs().size(), c.fixes);
    // Line ends are replaced in the caller's buffer, also in lines that add no fix.
    for (char byte : buffer) {
        EXPECT_NE(byte, '\r');
        EXPECT_NE(byte, '\n');
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseNMEATest, testing::ValuesIn(kSplits),
                         [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(ParseNMEA, CopiesAreSnapshotsOfTheCumulativeFix)
{
    std::string text = kGga + "\r\n" + kRmc + "\r\n";
    ZLVBlackBoxData data;
    ASSERT_TRUE(data.ParseNMEA(text.data(), text.size()));
    ASSERT_EQ(data.m_NMEAs().size(), 2u);
    // The RMC sentence set the speed afterwards, so 0 here shows that the first entry is a copy,
    // not a view of the parser's state.
    EXPECT_EQ(data.m_NMEAs()[0].SpeedOverGround(), 0);
    EXPECT_EQ(data.m_NMEAs()[1].SpeedOverGround(), static_cast<float>(22.4));
    // The value keeps the sentence's own form, degrees and minutes run together (48 degrees 07.038
    // minutes), and is not converted to decimal degrees.
    EXPECT_EQ(data.m_NMEAs()[1].Latitude(), static_cast<float>(4807.038));
    EXPECT_FALSE(data.ParseNMEA(nullptr, 10));
    EXPECT_FALSE(data.ParseNMEA(text.data(), 0));
}

TEST(ParseGSensor, ScalesToG)
{
    // Division by 256 gives -1 / 256 = -0.00390625. INT32_MAX / 256 is just under 8388608 and
    // rounds up to it as a float, while INT32_MIN gives -8388608 exactly.
    const struct {
        int32_t x, y, z;
        float gx, gy, gz;
    } cases[] = {
        {256, 0, 0, 1.0f, 0, 0},
        {-384, 128, -1, -1.5f, 0.5f, -0.00390625f},
        {INT32_MAX, INT32_MIN, 0, 8388608.0f, -8388608.0f, 0},
    };
    ZLVBlackBoxData data;
    for (const auto& c : cases) {
        Bytes block;
        // The 7 fills the fourth field, so the block has its full 16 bytes; it must not affect the
        // axes.
        for (int32_t value : {c.x, c.y, c.z, 7})
            Mp4BoxBuilder::appendLittleEndian32(block, static_cast<uint32_t>(value));
        ASSERT_TRUE(data.ParseGSensor(block.data(), block.size()));
        EXPECT_EQ(data.m_GSensors().back().x(), c.gx);
        EXPECT_EQ(data.m_GSensors().back().y(), c.gy);
        EXPECT_EQ(data.m_GSensors().back().z(), c.gz);
    }
    const uint8_t shortBlock[8] = {};
    EXPECT_FALSE(data.ParseGSensor(shortBlock, sizeof shortBlock));
    // Three good blocks were added one after another, and the 8-byte one must add nothing.
    EXPECT_EQ(data.m_GSensors().size(), 3u);
}

} // namespace
