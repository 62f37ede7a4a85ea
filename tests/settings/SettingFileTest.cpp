/*
 * Checks the settings record in memory and on disk. The memory tests compare the default records
 * byte by byte, merge two writers' changes and verify how sealing derives the plate flag and then
 * the checksum. The disk tests write and read records in a temporary folder and provoke failures,
 * expecting the earlier file and its folder to stay as they were. Writing does not seal a record,
 * so a caller that wants a valid checksum has to seal it first.
 */
#include "settings/ZLVSettingFile.h"

#include "SettingsTestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

std::vector<unsigned char> bytesOf(const _FILEDATA& record)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(&record);
    return std::vector<unsigned char>(begin, begin + sizeof record);
}

// Builds the number from single bytes, so the result does not depend on the byte order of the
// machine. The default's first two bytes, 0x26 and 0x57, give 0x5726, which is 22310. The size may
// be at most 4.
uint32_t littleEndianAt(const std::vector<unsigned char>& bytes, std::size_t offset, std::size_t size)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

// Seal cases start from zeros, so the checksum comes from nothing but the bytes a case sets and
// the flag that sealing derives.
_FILEDATA zeroRecord()
{
    _FILEDATA record;
    std::memset(&record, 0, sizeof record);
    return record;
}

// A record whose every byte differs from its neighbours, so a shifted or partial copy shows.
_FILEDATA patternedRecord()
{
    _FILEDATA record;
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    // The values go 3, 10, 17 and so on, and repeat only after 256 bytes.
    for (std::size_t i = 0; i < sizeof record; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return record;
}

struct DefaultBytes {
    std::size_t offset;
    std::size_t size;
    uint32_t value;
};

// Every field whose default is not zero, as little-endian bytes at its offset.
const DefaultBytes kNonZeroDefaults[] = {
    {0, 2, 22310}, {4, 4, 1}, {8, 4, 70}, {12, 4, 1}, {16, 4, 30}, {20, 4, 12100}, {32, 4, 3},
    {40, 4, 1}, {44, 4, 1}, {48, 4, 3}, {52, 4, 2}, {60, 4, 1}, {68, 4, 2}, {72, 4, 2},
    {76, 4, 128}, {80, 4, 2}, {84, 4, 2}, {88, 4, 50}, {92, 4, 45}, {96, 4, 45}, {100, 4, 10},
    {104, 4, 8}, {108, 4, 8}, {112, 4, 8}, {116, 4, 3}, {120, 4, 3}, {124, 4, 96}, {128, 4, 97},
    {132, 4, 3600}, {136, 4, 92}, {140, 4, 60}, {152, 4, 1}, {168, 4, 28}, {180, 4, 1},
    {184, 4, 1}, {188, 4, 1}, {196, 4, 1}, {200, 4, 1}, {204, 4, 1}, {208, 4, 1}, {212, 4, 1},
    {216, 4, 60}, {220, 4, 20}, {224, 4, 1}, {228, 4, 176}, {232, 4, 3000}, {236, 4, 1},
    {244, 4, 1}, {256, 1, 'Z'}, {257, 1, 'e'}, {258, 1, 'l'}, {259, 1, 'v'}, {260, 1, 'o'},
    {264, 4, 1}, {268, 4, 2}, {272, 4, 2}, {276, 4, 2}, {280, 4, 2}, {292, 4, 1}, {296, 4, 98},
    {300, 4, 1}, {308, 4, 1}, {320, 4, 96}, {328, 4, 1}, {340, 4, 1}, {388, 4, 4}, {392, 4, 2},
    {397, 1, 50}, {398, 1, 30}, {399, 1, 1}, {400, 1, 2}, {401, 1, 2}, {404, 4, 1}, {412, 4, 1},
    {496, 4, 1},
};

TEST(SettingFile, DefaultRecordIsByteExact)
{
    // Starts from a pattern and not from zeros, so a byte the fill function forgets is noticed:
    // byte 2 would still hold 17 instead of 0.
    _FILEDATA record = patternedRecord();
    fillDefaultFileData(record);
    const std::vector<unsigned char> bytes = bytesOf(record);
    std::vector<bool> covered(bytes.size(), false);
    for (const DefaultBytes& expected : kNonZeroDefaults) {
        EXPECT_EQ(littleEndianAt(bytes, expected.offset, expected.size), expected.value)
            << "at offset " << expected.offset;
        std::fill_n(covered.begin() + expected.offset, expected.size, true);
    }
    // Bytes that no table entry covers must be zero. A new non-zero default therefore needs an
    // entry in the table.
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        if (!covered[offset]) {
            EXPECT_EQ(bytes[offset], 0) << "at offset " << offset;
        }
    }
}

TEST(SettingFile, WindowDefaultDiffersOnlyInFrontQuality)
{
    _FILEDATA plain, window;
    fillDefaultFileData(plain);
    fillWindowDefaultFileData(window);
    const auto plainBytes = bytesOf(plain), windowBytes = bytesOf(window);
    for (std::size_t offset = 0; offset < plainBytes.size(); ++offset) {
        // Leaves out the four bytes from offset 60, which hold 1 in the plain default. The window
        // default has its front bitrate of 2 there.
        if (offset < 60 || offset >= 64) {
            EXPECT_EQ(plainBytes[offset], windowBytes[offset]) << "at offset " << offset;
        }
    }
    EXPECT_EQ(window.vid_enc_bitrate, 2u);
}

struct SealCase {
    const char* name;
    std::function<void(_FILEDATA&)> prepare;
    uint16_t checksum;
    int32_t plateFlag;
};

// The checksum is the XOR of the low 16 bits of each four-byte group, leaving out the first group
// with the version and the checksum itself. So 2 and 3 give 1. A plate of a zero byte followed by
// ABCDEFG gives 0x4100 and 0x4544. A lone A gives 0x0041, and the flag it sets adds 0x0001, which
// shows that the flag must be settled before the checksum.
const SealCase kSealCases[] = {
    {"two low halves 2 and 3, high halves ignored",
     [](_FILEDATA& r) { r.sd_mem_always_ratio = 0xABCD0002; r.debug_mode = 0x12340003; }, 0x0001, 0},
    {"version and stale checksum take no part",
     [](_FILEDATA& r) { r.cfg_ver = 0xFFFF; r.checksum = 0x1234; }, 0x0000, 0},
    {"bytes at 4k+2 and 4k+3 take no part",
     [](_FILEDATA& r) { auto* b = reinterpret_cast<unsigned char*>(&r); b[6] = b[7] = b[498] = b[499] = 0xFF; },
     0x0000, 0},
    {"plate starting with a zero byte clears the flag",
     [](_FILEDATA& r) { std::memcpy(r.szPlateNumber, "\0ABCDEFG", 8); r.osd_plate_flag = 1; },
     0x4100 ^ 0x4544, 0},
    {"plate text sets the flag before the checksum",
     [](_FILEDATA& r) { r.szPlateNumber[0] = 'A'; }, 0x0041 ^ 0x0001, 1},
};

// Another writer's changes stay unless this writer changed the same field, which it then takes
// whole: a number is never made of two writers' bytes.
TEST(SettingFile, MergeKeepsTheOtherWritersFieldsAndTakesOursWhole)
{
    _FILEDATA base;
    fillDefaultFileData(base);
    // Both writers start from 0x0102; one changes the low byte and the other the high byte.
    // Merging byte by byte would give 0x0503, a number nobody chose, whereas taking our field
    // whole gives 0x0103.
    base.gsen_x_threshold = 0x0102;
    _FILEDATA ours = base;
    ours.vid_brightness = 2;
    ours.gsen_x_threshold = 0x0103; // its low byte only
    _FILEDATA theirs = base;
    theirs.always_mode_timeout = 30;
    theirs.gsen_x_threshold = 0x0502; // its high byte only
    std::memcpy(theirs.szPlateNumber, "77GA1234", 8);

    // The merge works in place: it starts with the other writer's record and puts our changed
    // fields on top.
    _FILEDATA merged = theirs;
    mergeFileDataChanges(base, ours, merged);
    _FILEDATA expected = theirs;
    expected.vid_brightness = 2;
    expected.gsen_x_threshold = 0x0103;
    EXPECT_EQ(bytesOf(merged), bytesOf(expected));

    _FILEDATA unchanged = theirs;
    // Passing base as our record means that we changed nothing, so the other writer's record must
    // come out untouched.
    mergeFileDataChanges(base, base, unchanged);
    EXPECT_EQ(bytesOf(unchanged), bytesOf(theirs));
}

TEST(SettingFile, SealSetsPlateFlagThenChecksum)
{
    for (const SealCase& c : kSealCases) {
        _FILEDATA record = zeroRecord();
        c.prepare(record);
        sealFileData(record);
        EXPECT_EQ(record.checksum, c.checksum) << c.name;
        EXPECT_EQ(record.osd_plate_flag, c.plateFlag) << c.name;
        // Sealing again must give the same bytes, so neither the old checksum nor the old flag may
        // feed into the new one. Code that tests for a seal by resealing a copy depends on this.
        const _FILEDATA once = record;
        sealFileData(record);
        EXPECT_EQ(bytesOf(record), bytesOf(once)) << c.name << ": sealing twice changed the record";
    }
}

class SettingFileOnDisk : public ::testing::Test {
protected:
    std::string pathOf(const std::string& name) const { return folder.path().toStdString() + "/" + name; }
    QTemporaryDir folder;
};

TEST_F(SettingFileOnDisk, WrittenRecordReadsBackByteForByte)
{
    const std::string path = pathOf("config.bin");
    const _FILEDATA written = patternedRecord();
    ASSERT_EQ(writeSettingFile(written, path), std::nullopt);
    // Compares the raw file first, so an error made alike by writing and reading cannot cancel
    // itself out.
    EXPECT_EQ(readBytes(path), bytesOf(written));
    _FILEDATA read = zeroRecord();
    ASSERT_TRUE(readSettingFile(path, read));
    EXPECT_EQ(bytesOf(read), bytesOf(written));
    EXPECT_EQ(folderEntries(folder.path().toStdString()), std::vector<std::string>{"config.bin"});
}

TEST_F(SettingFileOnDisk, DefaultFileIsUnsealed)
{
    const std::string path = pathOf("config.bin");
    ASSERT_EQ(writeDefaultSettingFile(path), std::nullopt);
    _FILEDATA expected;
    fillDefaultFileData(expected);
    EXPECT_EQ(readBytes(path), bytesOf(expected));
    EXPECT_EQ(expected.checksum, 0);
    // The default has plate text but a zero flag, a combination that sealing never leaves. The
    // seal below sets the flag to 1, which shows that the file was written without one.
    EXPECT_EQ(expected.osd_plate_flag, 0);
    EXPECT_EQ(std::string(expected.szPlateNumber, 5), "Zelvo");
    sealFileData(expected);
    EXPECT_EQ(expected.osd_plate_flag, 1);
}

TEST_F(SettingFileOnDisk, ReadNeedsAFullRecordAndOtherwiseKeepsTheRecord)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> create;
        bool readable;
    };
    const _FILEDATA pattern = patternedRecord();
    std::vector<unsigned char> longer = bytesOf(pattern);
    // One additional byte that must not appear in the record read back.
    longer.push_back(0xEE);
    const Case cases[] = {
        {"missing", [](const std::string&) {}, false},
        {"empty", [](const std::string& p) { writeBytes(p, {}); }, false},
        {"499 bytes", [&](const std::string& p) { writeBytes(p, std::vector<unsigned char>(499, 0xAA)); }, false},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
        // A longer file gives its first 500 bytes; callers that want exactly one record check the size.
        {"501 bytes", [&](const std::string& p) { writeBytes(p, longer); }, true},
    };
    for (const Case& c : cases) {
        const std::string path = pathOf(std::string("in-") + c.name);
        c.create(path);
        _FILEDATA record;
        // Filled with defaults, which differ from the pattern, so a failed read that had already
        // copied some bytes would be noticed.
        fillDefaultFileData(record);
        const _FILEDATA before = record;
        EXPECT_EQ(readSettingFile(path, record), c.readable) << c.name;
        EXPECT_EQ(bytesOf(record), bytesOf(c.readable ? pattern : before)) << c.name;
    }
}

TEST_F(SettingFileOnDisk, FailedWriteLeavesTargetAndFolderAsTheyWere)
{
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> prepareTarget; // in a fresh folder; gives the path to write
    };
    const Case cases[] = {
        {"target is a folder", [](const std::string& work) {
             std::filesystem::create_directory(work + "/config.bin");
             writeBytes(work + "/config.bin/keep", {1, 2, 3});
             return work + "/config.bin";
         }},
        {"parent is a file", [](const std::string& work) {
             writeBytes(work + "/plain", {4, 5, 6});
             return work + "/plain/config.bin";
         }},
        {"parent is missing", [](const std::string& work) { return work + "/missing/config.bin"; }},
    };
    for (const Case& c : cases) {
        // Each case works in its own folder, so what one prepares cannot affect the snapshot of
        // another.
        const std::string work = pathOf(c.name);
        std::filesystem::create_directory(work);
        const std::string path = c.prepareTarget(work);
        const auto before = treeSnapshot(work);
        // All three causes give the same message key, so a caller cannot tell them apart by the
        // result.
        EXPECT_EQ(writeSettingFile(patternedRecord(), path), std::optional<std::string>("msg.file_open_fail")) << c.name;
        EXPECT_EQ(treeSnapshot(work), before) << c.name;
    }
}

// A write that stops short (here: the process may not grow files beyond 100 bytes, a limit root
// is held to as well) must fail and keep the previous file whole.
TEST_F(SettingFileOnDisk, ShortWriteFailsAndKeepsThePreviousFile)
{
    const std::string path = pathOf("config.bin");
    ASSERT_EQ(writeDefaultSettingFile(path), std::nullopt);
    const auto before = readBytes(path);

    rlimit original {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    rlimit limited = original;
    // Lowers just the soft limit, because a process may raise that again up to the hard limit. At
    // 100 bytes, a record of 500 cannot be completed.
    limited.rlim_cur = 100;
    // By default SIGXFSZ ends the process. Ignoring it makes the write call return an error, which
    // the code under test can then handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto result = writeSettingFile(patternedRecord(), path);
    // The limit and the handler are restored before any result is checked, since a failed
    // assertion could leave the test early and any report written to a file would fall under the
    // limit as well.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, std::optional<std::string>("msg.file_open_fail"));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(folderEntries(folder.path().toStdString()), std::vector<std::string>{"config.bin"});
}

TEST_F(SettingFileOnDisk, RewriteKeepsTheFileModeAndNewFilesAreReadable)
{
    const std::string existing = pathOf("existing.bin");
    writeBytes(existing, std::vector<unsigned char>(500, 0));
    // Sets the mode explicitly because the mode at creation depends on the umask. 0640 differs
    // from the 0644 expected of new files, so a rewrite that used the mode for new files would be
    // caught.
    ASSERT_EQ(::chmod(existing.c_str(), 0640), 0);
    ASSERT_EQ(writeSettingFile(patternedRecord(), existing), std::nullopt);
    ASSERT_EQ(writeSettingFile(patternedRecord(), pathOf("new.bin")), std::nullopt);

    struct stat status {};
    ASSERT_EQ(::stat(existing.c_str(), &status), 0);
    // The mask removes the file type bits from st_mode and keeps the permission bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(pathOf("new.bin").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

} // namespace
