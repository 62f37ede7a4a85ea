#include "DriveRecordTestFiles.h"

#include "records/ZLVDriveRecordCsvExport.h"
#include "records/ZLVFlashDriveRecordFile.h"
#include "records/ZLVObdDriveRecordFile.h"
#include "telemetry/NMEAToDegrees.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

namespace {

// The bytes of a hostile or damaged file, built for a record size.
struct ReadCase {
    const char* what;
    std::function<std::string(std::size_t recordSize)> bytes;
    bool readable;
    std::int64_t rows;
    const char* messagePart; // for an unreadable file
};

std::string header(std::uint32_t count)
{
    return driveRecordFileBytes(count, std::vector<_FLASHDRIVERECORD>{});
}

std::string records(std::size_t recordSize, double howMany)
{
    return std::string(static_cast<std::size_t>(recordSize * howMany), '\x11');
}

const ReadCase kReadCases[] = {
    {"empty file", [](std::size_t) { return std::string(); }, false, 0, "empty"},
    {"cut inside the header", [](std::size_t) { return std::string(5, '\x02'); }, false, 0, "too short"},
    {"header announcing nothing", [](std::size_t) { return header(0); }, true, 0, ""},
    {"records beyond a zero count are not shown", [](std::size_t s) { return header(0) + records(s, 3); }, true, 0, ""},
    {"fewer records announced than present", [](std::size_t s) { return header(1) + records(s, 3); }, true, 1, ""},
    {"every record present", [](std::size_t s) { return header(3) + records(s, 3); }, true, 3, ""},
    {"last record cut short", [](std::size_t s) { return header(3) + records(s, 2.5); }, true, 2, ""},
    {"largest count over two records", [](std::size_t s) { return header(0xFFFFFFFFu) + records(s, 2); }, true, 2, ""},
    {"largest count over a bare header", [](std::size_t) { return header(0xFFFFFFFFu); }, true, 0, ""},
};

// Both formats through every case: only whole records the file holds become rows, whatever the
// header says, and a file without a whole header is refused with a reason.
template <class File, class Record>
void expectReadCasesFor()
{
    for (const ReadCase& c : kReadCases) {
        const std::string bytes = c.bytes(sizeof(Record));
        std::uint32_t announced = 0;
        std::memcpy(&announced, bytes.data(), std::min<std::size_t>(bytes.size(), sizeof announced));
        std::istringstream in(bytes);
        File file;
        std::string error;
        EXPECT_EQ(file.readFrom(in, bytes.size(), error), c.readable) << c.what;
        EXPECT_EQ(file.recordCount(), c.rows) << c.what;
        if (c.readable) {
            EXPECT_EQ(file.declaredRecordCount(), announced) << c.what;
            if (c.rows > 0) {
                EXPECT_EQ(file.stringForColumnIndex(1, c.rows - 1), file.stringForColumnIndex(1, 0)) << c.what;
            }
        } else {
            EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.what << ": " << error;
        }
    }
}

} // namespace

TEST(DriveRecordReading, HostileCountsAndTruncation)
{
    expectReadCasesFor<ZLVFlashDriveRecordFile, _FLASHDRIVERECORD>();
    expectReadCasesFor<ZLVObdDriveRecordFile, _OBDDRIVERECORD>();
}

TEST(DriveRecordReading, UnreadablePathKeepsTheRecordsReadBefore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string good = folder + "/good.drv";
    writeBytes(good, driveRecordFileBytes(std::vector<_FLASHDRIVERECORD>(2, typicalFlashRecord())));
    const std::string fifo = folder + "/pipe.drv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string empty = folder + "/empty.drv";
    writeBytes(empty, "");

    struct BadPath {
        std::string path;
        const char* messagePart;
    };
    const BadPath badPaths[] = {
        {folder + "/missing.drv", "No such file"},
        {folder, "not a regular file"},
        {fifo, "not a regular file"}, // opening a pipe would wait for a writer forever
        {empty, "empty"},
    };
    for (const BadPath& bad : badPaths) {
        ZLVFlashDriveRecordFile file;
        std::string error;
        ASSERT_TRUE(file.readFile(good, error)) << error;
        EXPECT_FALSE(file.readFile(bad.path, error)) << bad.path;
        EXPECT_EQ(error.rfind(bad.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(bad.messagePart), std::string::npos) << error;
        EXPECT_EQ(file.recordCount(), 2) << bad.path;
        EXPECT_EQ(file.stringForColumnIndex(2, 1), "2024/05/17") << bad.path;
    }
}

// A sparse file: the header announcing `announced` records, then a hole of `size` bytes in all,
// which costs the disk nothing and reads as zeros.
void writeSparseRecordFile(const std::string& path, std::uint32_t announced, std::uint64_t size)
{
    writeBytes(path, header(announced));
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

// Memory follows the records read, not the size a file claims: a file holding more records than a
// camera writes is refused at once (before, a 2 GB sparse file was read whole, five bytes of memory
// for each of its bytes); up to that many, records stay on disk and are read when asked for.
TEST(DriveRecordReading, FilesBeyondWhatACameraWritesAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::uint64_t most = ZLVDriveRecordFile::kMostRecords;
    struct Case {
        const char* name;
        std::uint32_t announced;
        std::uint64_t size;
        bool readable;
        std::int64_t rows;
    };
    const std::uint64_t recordBytes = sizeof(_FLASHDRIVERECORD);
    const Case cases[] = {
        {"two-gigabytes.drv", 0xFFFFFFFFu, std::uint64_t{2} << 30, false, 0},
        {"one-over.drv", static_cast<std::uint32_t>(most + 1), 12 + (most + 1) * recordBytes, false, 0},
        {"at-the-limit.drv", static_cast<std::uint32_t>(most), 12 + (most + 1) * recordBytes, true,
         static_cast<std::int64_t>(most)},
        // A huge file whose header announces a few records is read as those few.
        {"few-announced.drv", 3, std::uint64_t{2} << 30, true, 3},
    };
    for (const Case& c : cases) {
        const std::string path = dir.filePath(c.name).toStdString();
        writeSparseRecordFile(path, c.announced, c.size);
        ZLVFlashDriveRecordFile file;
        std::string error;
        EXPECT_EQ(file.readFile(path, error), c.readable) << c.name << ": " << error;
        EXPECT_EQ(file.recordCount(), c.rows) << c.name;
        if (!c.readable)
            EXPECT_NE(error.find("more than the " + std::to_string(most) + " a camera writes"), std::string::npos) << error;
        else
            EXPECT_EQ(file.stringForColumnIndex(2, c.rows - 1), "1900/00/00") << c.name;
    }
}

// Records are read when asked for: a file cut short after it was opened gives empty cells past
// its new end, and an export that meets the cut fails instead of writing a short file.
TEST(DriveRecordReading, AFileCutAfterOpeningFailsTheExport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string input = dir.filePath("zelvo_000.drv").toStdString();
    const std::string output = dir.filePath("zelvo_000.csv").toStdString();
    writeBytes(input, driveRecordFileBytes(std::vector<_FLASHDRIVERECORD>(5000, typicalFlashRecord())));
    writeBytes(output, "old export\n");
    ZLVFlashDriveRecordFile file;
    std::string error;
    ASSERT_TRUE(file.readFile(input, error)) << error;
    // Removing the name does not matter: the file stays open.
    ASSERT_EQ(::unlink(input.c_str()), 0);
    EXPECT_EQ(file.stringForColumnIndex(2, 4999), "2024/05/17");

    ZLVFlashDriveRecordFile cut;
    writeBytes(input, driveRecordFileBytes(std::vector<_FLASHDRIVERECORD>(5000, typicalFlashRecord())));
    ASSERT_TRUE(cut.readFile(input, error)) << error;
    ASSERT_EQ(::truncate(input.c_str(), 12 + 10 * sizeof(_FLASHDRIVERECORD)), 0);
    EXPECT_EQ(cut.stringForColumnIndex(2, 9), "2024/05/17");
    EXPECT_EQ(cut.stringForColumnIndex(2, 10), "");
    EXPECT_FALSE(ZLVDriveRecordCsvExport(cut).writeCSVFile(output, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_EQ(readBytes(output), "old export\n");
}

TEST(DriveRecordReading, ReaderChosenByExtensionInAnyCase)
{
    struct Case {
        const char* path;
        const char* extension; // nullptr: no reader
    };
    const Case cases[] = {
        {"/card/DrvInfo/zelvo_000.drv", "drv"}, {"ZELVO_000.DRV", "drv"}, {"trip.Obd", "obd"},
        {"trip.obd.csv", nullptr},              {"drv", nullptr},         {"folder.drv/notes", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto file = ZLVDriveRecordFile::createForPath(c.path);
        if (!c.extension) {
            EXPECT_EQ(file, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(file, nullptr) << c.path;
        EXPECT_STREQ(file->fileExtension(), c.extension) << c.path;
    }
    EXPECT_STREQ(ZLVFlashDriveRecordFile().proposedExportName(), "zelvo_000");
    EXPECT_STREQ(ZLVObdDriveRecordFile().proposedExportName(), "zelvo_obd");
}

TEST(DriveRecordReading, PositionOfRowReadsTheCoordinateTextsBack)
{
    struct Case {
        std::uint16_t latitudeWords[2];
        std::uint16_t longitudeWords[2];
        double latitudeNmea;
        double longitudeNmea;
    };
    const Case cases[] = {
        {{3730, 1234}, {12700, 5}, 3730.1234, 12700.0005},
        {{4808, 56}, {1134, 5678}, 4808.0056, 1134.5678},
        {{0, 0}, {0, 0}, 0.0, 0.0},
        {{9000, 12345}, {100, 0}, 9000.12345, 100.0}, // a fraction word past four digits reads as printed
    };
    std::vector<_FLASHDRIVERECORD> flash;
    std::vector<_OBDDRIVERECORD> obd;
    for (const Case& c : cases) {
        _FLASHDRIVERECORD f = typicalFlashRecord();
        _OBDDRIVERECORD o = typicalObdRecord();
        f.latitudeDegreesMinutes = o.latitudeDegreesMinutes = c.latitudeWords[0];
        f.latitudeMinuteFraction = o.latitudeMinuteFraction = c.latitudeWords[1];
        f.longitudeDegreesMinutes = o.longitudeDegreesMinutes = c.longitudeWords[0];
        f.longitudeMinuteFraction = o.longitudeMinuteFraction = c.longitudeWords[1];
        flash.push_back(f);
        obd.push_back(o);
    }
    ZLVFlashDriveRecordFile flashFile;
    ZLVObdDriveRecordFile obdFile;
    const std::string flashBytes = driveRecordFileBytes(flash);
    const std::string obdBytes = driveRecordFileBytes(obd);
    std::istringstream flashIn(flashBytes), obdIn(obdBytes);
    std::string error;
    ASSERT_TRUE(flashFile.readFrom(flashIn, flashBytes.size(), error)) << error;
    ASSERT_TRUE(obdFile.readFrom(obdIn, obdBytes.size(), error)) << error;

    for (const ZLVDriveRecordFile* file : {static_cast<ZLVDriveRecordFile*>(&flashFile),
                                           static_cast<ZLVDriveRecordFile*>(&obdFile)}) {
        for (std::size_t row = 0; row < std::size(cases); ++row) {
            const auto position = file->positionOfRow(static_cast<std::int64_t>(row));
            ASSERT_TRUE(position.has_value()) << row;
            EXPECT_DOUBLE_EQ(position->latitude, NMEAToDegrees(cases[row].latitudeNmea)) << row;
            EXPECT_DOUBLE_EQ(position->longitude, NMEAToDegrees(cases[row].longitudeNmea)) << row;
        }
        EXPECT_FALSE(file->positionOfRow(-1).has_value());
        EXPECT_FALSE(file->positionOfRow(static_cast<std::int64_t>(std::size(cases))).has_value());
    }
    EXPECT_NEAR(flashFile.positionOfRow(0)->latitude, 37.502056667, 1e-9);
    EXPECT_NEAR(flashFile.positionOfRow(0)->longitude, 127.000008333, 1e-9);
}
