/*
 * Checks the CSV export of both record formats against texts written out by hand. Record structs
 * become file bytes, a reader of the matching format takes them in from disk or from a stream, and
 * the exported text is compared with a constant. Each test gets a fresh temporary folder from the
 * fixture, so no files pass from one test to the next. Further cases cover a locale with a decimal
 * comma, titles given by the caller, a table without rows, and an output file that already exists
 * or cannot be created.
 */
#include "DriveRecordTestFiles.h"

#include "records/ZLVDriveRecordCsvExport.h"
#include "records/ZLVFlashDriveRecordFile.h"
#include "records/ZLVObdDriveRecordFile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

std::vector<_FLASHDRIVERECORD> handBuiltFlashRecords()
{
    _FLASHDRIVERECORD second = typicalFlashRecord();
    second.sequence = 8;
    // Weekday 5 prints as FRI, while 7 has no name and comes out as "-".
    second.dayOfWeek = 7;
    second.status = 0;
    second.day = 18;
    second.hour = second.minute = second.second = 0;
    second.latitudeDegreesMinutes = 3730;
    // The fraction is padded to four digits: 56 after 3730 gives 3730.0056, where 3730.56 would be
    // another place.
    second.latitudeMinuteFraction = 56;
    second.longitudeDegreesMinutes = 12700;
    second.longitudeMinuteFraction = 5;
    second.currentSpeed = 0;
    second.distanceTenths = 0;
    second.accelerationX = 0;
    // Accelerations print as 256ths, with a sign even on zero: 3 / 256 = 0.0117 becomes +0.01.
    second.accelerationY = 3;
    second.accelerationZ = -256;
    // Tenths of a volt in a cell at least four characters wide: 5 becomes " 0.5" with a leading
    // space, 124 becomes "12.4".
    second.batteryTenthsOfVolt = 5;
    return {typicalFlashRecord(), second};
}

// The first column numbers the rows from 1 and the second shows the record's own sequence, which
// is why the two differ.
const char kFlashCsv[] =
    "No.,Seq.,Date,Time,Day,Latitude,Longitude,Distance (km),Speed,Top speed,Status,X,Y,Z,Battery (V)\n"
    "1,7,2024/05/17,08:30:05,FRI,4808.1234,01134.5678,1234.5,52,61,A,-0.50,+0.00,+1.00,12.4\n"
    "2,8,2024/05/18,00:00:00,-,3730.0056,12700.0005,0.0,0,61,V,+0.00,+0.01,-1.00, 0.5\n";

std::vector<_OBDDRIVERECORD> handBuiltObdRecords()
{
    _OBDDRIVERECORD second = typicalObdRecord();
    second.sequence = 8;
    // In these fields -1 gives a "-" cell, which keeps it apart from a real 0 such as the OFF that
    // a zero brake value prints.
    second.vehicleSpeed = second.gpsSpeed = second.engineRpm = -1;
    second.distanceThousandths = -1;
    second.batteryMillivolts = second.acp = second.fbk = second.sbt = second.tpa = -1;
    second.rll = 1;
    second.lll = 0;
    // Here 9999 is the value that prints as "-". The first record's steering angle of -45 shows
    // that negative numbers are ordinary values in this field.
    second.swa = second.abtHundredths = 9999;
    // Gear 0 also prints as "-", unlike most zeros in this record.
    second.gel = 0;
    second.gearPosition = 1;
    second.sbk = 1;
    second.accelerationX = 64;
    second.accelerationY = -64;
    second.accelerationZ = 0;
    return {typicalObdRecord(), second};
}

// Values are rounded to the digits shown: 1234567 thousandths of a kilometre become 1234.6, 12650
// mV become 12.7 and 2350 hundredths of a degree become 23.5.
const char kObdCsv[] =
    "No.,Seq.,Date,Time,Day,Latitude,Longitude,Speed,GPS speed,Engine rpm,Distance (km),Battery (V),"
    "Accelerator,Brake,Right indicator,Left indicator,Steering angle,Seat belt,Gear,Gear lever,"
    "Parking brake,Throttle,Temperature,X,Y,Z\n"
    "1,7,2024/05/17,08:30:05,FRI,4808.1234,01134.5678,52,51,2300,1234.6,12.7,12,OFF,OFF,ON,-45,ON,40,D,OFF,"
    "33,23.5,-0.50,+0.00,+1.00\n"
    "2,8,2024/05/17,08:30:05,FRI,4808.1234,01134.5678,-,-,-,-,-,-,-,ON,OFF,-,-,-,P,ON,-,-,+0.25,-0.25,+0.00\n";

// One case for the export: the reader starts without records and is filled by the test from bytes.
// Owning it through unique_ptr makes the struct movable but not copyable.
struct HandBuiltFile {
    const char* name;
    std::unique_ptr<ZLVDriveRecordFile> file;
    std::string bytes;
    std::string csv;
};

std::vector<HandBuiltFile> handBuiltFiles()
{
    // Filled by push_back because a braced list would have to copy its elements, which the
    // unique_ptr rules out.
    std::vector<HandBuiltFile> files;
    files.push_back({"flash.drv", std::make_unique<ZLVFlashDriveRecordFile>(),
                     driveRecordFileBytes(handBuiltFlashRecords()), kFlashCsv});
    files.push_back({"trip.obd", std::make_unique<ZLVObdDriveRecordFile>(),
                     driveRecordFileBytes(handBuiltObdRecords()), kObdCsv});
    return files;
}

class DriveRecordCsvExport : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with an invalid
    // folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string pathOf(const std::string& name) const { return m_dir.filePath(QString::fromStdString(name)).toStdString(); }
    QStringList folderEntries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    // Reads the hand-built file from disk and checks all three ways out of the export.
    void expectExports(HandBuiltFile& f)
    {
        const std::string input = pathOf(f.name);
        writeBytes(input, f.bytes);
        std::string error;
        ASSERT_TRUE(f.file->readFile(input, error)) << error;
        const ZLVDriveRecordCsvExport csv(*f.file);
        EXPECT_EQ(csv.text(), f.csv) << f.name;
        std::ostringstream stream;
        EXPECT_TRUE(csv.writeTo(stream));
        EXPECT_EQ(stream.str(), f.csv) << f.name;
        // The suffix is added to the whole name, as in flash.drv.csv, so the output cannot land on
        // the input.
        const std::string output = pathOf(std::string(f.name) + ".csv");
        ASSERT_TRUE(csv.writeCSVFile(output, error)) << error;
        EXPECT_EQ(readBytes(output), f.csv) << f.name;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DriveRecordCsvExport, HandBuiltFilesByteForByte)
{
    // A fatal assertion inside expectExports leaves only that helper, so a failure with the flash
    // file still lets the OBD file be checked. The temporary vector lives until the loop ends.
    for (HandBuiltFile& f : handBuiltFiles())
        expectExports(f);
}

// Under a locale whose decimal mark is a comma the numbers must keep their point, or every
// decimal would split into two fields.
TEST_F(DriveRecordCsvExport, DecimalPointWhateverTheLocale)
{
    const QString localeDir = m_dir.filePath("locales");
    QDir().mkpath(localeDir);
    // Compiling the locale into the temporary folder frees the test from what is installed.
    // execute() gives a negative number when the program cannot start or crashes, so only 0 counts
    // as built.
    const int built = QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", localeDir + "/de_DE.UTF-8"});
    const QByteArray oldLocPath = qgetenv("LOCPATH");
    // setlocale searches LOCPATH for compiled locales, so the variable has to be set before the
    // switch.
    qputenv("LOCPATH", localeDir.toLocal8Bit());
    const bool switched = built == 0 && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // Printing 1.5 proves that the comma is in force; with a point still in use the test would
    // pass without testing anything.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    if (!switched || std::string(probe) != "1,5") {
        std::setlocale(LC_ALL, "C");
        qputenv("LOCPATH", oldLocPath);
        GTEST_SKIP() << "no locale with a decimal comma can be built here";
    }
    std::vector<std::string> produced;
    for (HandBuiltFile& f : handBuiltFiles()) {
        std::istringstream in(f.bytes);
        std::string error;
        // EXPECT rather than ASSERT: returning from here would leave the comma locale and LOCPATH
        // set for the tests that follow in this process.
        EXPECT_TRUE(f.file->readFrom(in, f.bytes.size(), error)) << error;
        produced.push_back(ZLVDriveRecordCsvExport(*f.file).text());
    }
    std::setlocale(LC_ALL, "C");
    qputenv("LOCPATH", oldLocPath);
    EXPECT_EQ(produced, (std::vector<std::string>{kFlashCsv, kObdCsv}));
}

TEST_F(DriveRecordCsvExport, TitlesAsTheTableShowsThem)
{
    ZLVFlashDriveRecordFile file;
    const std::string bytes = driveRecordFileBytes(std::vector<_FLASHDRIVERECORD>{typicalFlashRecord()});
    std::istringstream in(bytes);
    std::string error;
    ASSERT_TRUE(file.readFrom(in, bytes.size(), error)) << error;
    std::vector<std::string> titles;
    // One title for each column, so the number comes from the reader.
    for (int index = 0; index < file.columnCount(); ++index)
        titles.push_back("\xEB\xB2\x88\xED\x98\xB8" + std::to_string(index)); // UTF-8 text passes as it is
    const std::string text = ZLVDriveRecordCsvExport(file, titles).text();
    const std::string firstLine = text.substr(0, text.find('\n'));
    // The literals are split before the digits because a hex escape swallows every hex digit after
    // it, so "\xB80" would be a single escape. rfind with position 0 matches at the start of the
    // line or not at all.
    EXPECT_EQ(firstLine.rfind("\xEB\xB2\x88\xED\x98\xB8" "0,\xEB\xB2\x88\xED\x98\xB8" "1,", 0), 0u) << firstLine;
    EXPECT_EQ(text.substr(text.find('\n') + 1),
              "1,7,2024/05/17,08:30:05,FRI,4808.1234,01134.5678,1234.5,52,61,A,-0.50,+0.00,+1.00,12.4\n");
}

TEST_F(DriveRecordCsvExport, EmptyTableGivesTheTitleLineOnly)
{
    ZLVObdDriveRecordFile file;
    const std::string bytes = driveRecordFileBytes(std::vector<_OBDDRIVERECORD>{});
    std::istringstream in(bytes);
    std::string error;
    ASSERT_TRUE(file.readFrom(in, bytes.size(), error)) << error;
    // The expected text is cut just after the first newline, so the title line must end with one
    // even when no row follows.
    EXPECT_EQ(ZLVDriveRecordCsvExport(file).text(), std::string(kObdCsv).substr(0, std::string(kObdCsv).find('\n') + 1));
}

TEST_F(DriveRecordCsvExport, FileIsReplacedWholeAndNoTemporaryFileStays)
{
    std::vector<HandBuiltFile> files = handBuiltFiles();
    HandBuiltFile& flash = files[0];
    std::istringstream in(flash.bytes);
    std::string error;
    ASSERT_TRUE(flash.file->readFrom(in, flash.bytes.size(), error)) << error;
    const ZLVDriveRecordCsvExport csv(*flash.file);

    const std::string output = pathOf("zelvo_000.csv");
    writeBytes(output, std::string(10000, 'o')); // longer than the export: nothing of it may remain
    ASSERT_TRUE(csv.writeCSVFile(output, error)) << error;
    EXPECT_EQ(readBytes(output), kFlashCsv);
    EXPECT_EQ(folderEntries(), QStringList{"zelvo_000.csv"});

    const std::string unreachable = pathOf("no-such-folder/zelvo_000.csv");
    EXPECT_FALSE(csv.writeCSVFile(unreachable, error));
    // The message has to open with the path that failed.
    EXPECT_EQ(error.rfind(unreachable + ": ", 0), 0u) << error;
    // The failed write must leave no new file behind and, as the next check shows, must not touch
    // the earlier export.
    EXPECT_EQ(folderEntries(), QStringList{"zelvo_000.csv"});
    EXPECT_EQ(readBytes(output), kFlashCsv);
}
