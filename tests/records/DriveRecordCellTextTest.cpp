/*
 * Checks how the flash and OBD drive record formats turn stored numbers into table text, and that
 * their column keys, widths and English titles stay as expected. Cell checks go through a whole
 * file image: typical records are varied one case at a time, turned into bytes, read back by the
 * file class and compared row by row. Because the position of a case in its table is also its row,
 * the records keep the order of the cases. The column checks need no records and ask a newly made
 * file object for its layout; the title check compares that layout with the translation source.
 */
#include "BuildTree.h"
#include "DriveRecordTestFiles.h"

#include "records/ZLVFlashDriveRecordFile.h"
#include "records/ZLVObdDriveRecordFile.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <cstddef>
#include <sstream>

namespace {

// One field of a typical record changed, and the text one column then shows.
template <class Record>
struct CellCase {
    // Printed when the cell check fails, since the row number alone would not say which case it
    // was.
    const char* what;
    // A plain function pointer, so the lambdas in the tables must not capture anything. An empty
    // body leaves the typical record as it is, and the case then checks the typical value.
    void (*vary)(Record&);
    // Index as the file class counts it, with 0 for the row number. Indexes outside the table are
    // allowed too: they show "X".
    int column;
    // Compared exactly, so padding and signs count: " 0.5" and "0.5" are different results.
    const char* expected;
};

// Reads one record per case from a real file image, then checks each case's cell on its own row
// (and the row number column beside it).
template <class File, class Record, std::size_t Count>
void expectCellTexts(const CellCase<Record> (&cases)[Count], Record (*typical)())
{
    // Starting from a new typical record for each case keeps one case's change out of the next
    // row.
    std::vector<Record> records;
    for (const CellCase<Record>& c : cases) {
        Record record = typical();
        c.vary(record);
        records.push_back(record);
    }
    const std::string bytes = driveRecordFileBytes(records);
    std::istringstream in(bytes);
    File file;
    std::string error;
    // A fatal assertion only returns from this helper, which is why it must return void. Nothing
    // below makes sense if the image was not read.
    ASSERT_TRUE(file.readFrom(in, bytes.size(), error)) << error;
    // A lost or extra record would shift cases against rows, so the count has to match before any
    // cell is compared.
    ASSERT_EQ(file.recordCount(), static_cast<std::int64_t>(Count));
    for (std::size_t row = 0; row < Count; ++row) {
        const auto r = static_cast<std::int64_t>(row);
        EXPECT_EQ(file.stringForColumnIndex(cases[row].column, r), cases[row].expected) << cases[row].what;
        // Column 0 counts from one: row 0 shows "1".
        EXPECT_EQ(file.stringForColumnIndex(0, r), std::to_string(row + 1));
    }
}

using Flash = _FLASHDRIVERECORD;
using Obd = _OBDDRIVERECORD;

// Accelerations are in 256ths of a g: 64 would be +0.25, -32768 gives -128.00, and 32767 is
// 127.996, shown as +128.00. The sign is always written, even for zero. Battery tenths are padded
// to four characters, so 5 gives " 0.5", while -124 needs five and is not cut. -5 must keep its
// minus although its whole part is 0. Coordinate words are only padded, not checked for range:
// 3730 and 56 give "3730.0056".
const CellCase<Flash> kFlashCases[] = {
    {"sequence", [](Flash&) {}, 1, "7"},
    {"largest sequence", [](Flash& r) { r.sequence = 65535; }, 1, "65535"},
    {"date", [](Flash&) {}, 2, "2024/05/17"},
    {"latest year byte", [](Flash& r) { r.yearSince1900 = 255; r.month = 12; r.day = 31; }, 2, "2155/12/31"},
    {"year byte 0", [](Flash& r) { r.yearSince1900 = 0; r.month = 1; r.day = 2; }, 2, "1900/01/02"},
    {"time", [](Flash&) {}, 3, "08:30:05"},
    {"Sunday", [](Flash& r) { r.dayOfWeek = 0; }, 4, "SUN"},
    {"Friday", [](Flash&) {}, 4, "FRI"},
    {"Saturday", [](Flash& r) { r.dayOfWeek = 6; }, 4, "SAT"},
    {"day of week 7", [](Flash& r) { r.dayOfWeek = 7; }, 4, "-"},
    {"day of week 255", [](Flash& r) { r.dayOfWeek = 255; }, 4, "-"},
    {"latitude fraction padded", [](Flash& r) { r.latitudeDegreesMinutes = 3730; r.latitudeMinuteFraction = 56; }, 5, "3730.0056"},
    {"latitude zero", [](Flash& r) { r.latitudeDegreesMinutes = 0; r.latitudeMinuteFraction = 0; }, 5, "0000.0000"},
    {"latitude words out of range", [](Flash& r) { r.latitudeDegreesMinutes = 65535; r.latitudeMinuteFraction = 65535; }, 5, "65535.65535"},
    {"longitude padded", [](Flash& r) { r.longitudeDegreesMinutes = 12700; r.longitudeMinuteFraction = 5; }, 6, "12700.0005"},
    {"longitude east of Greenwich", [](Flash&) {}, 6, "01134.5678"},
    {"distance", [](Flash&) {}, 7, "1234.5"},
    {"distance zero", [](Flash& r) { r.distanceTenths = 0; }, 7, "0.0"},
    {"largest distance", [](Flash& r) { r.distanceTenths = 4294967295u; }, 7, "429496729.5"},
    {"current speed", [](Flash&) {}, 8, "52"},
    {"largest current speed", [](Flash& r) { r.currentSpeed = 65535; }, 8, "65535"},
    {"maximum speed", [](Flash&) {}, 9, "61"},
    {"status 1", [](Flash&) {}, 10, "A"},
    {"status 2", [](Flash& r) { r.status = 2; }, 10, "F"},
    {"status 0", [](Flash& r) { r.status = 0; }, 10, "V"},
    {"status 3", [](Flash& r) { r.status = 3; }, 10, "V"},
    {"X half a g back", [](Flash&) {}, 11, "-0.50"},
    {"X zero", [](Flash& r) { r.accelerationX = 0; }, 11, "+0.00"},
    {"X rounds up", [](Flash& r) { r.accelerationX = 3; }, 11, "+0.01"},
    {"X smallest", [](Flash& r) { r.accelerationX = -32768; }, 11, "-128.00"},
    {"Y zero", [](Flash&) {}, 12, "+0.00"},
    {"Y largest", [](Flash& r) { r.accelerationY = 32767; }, 12, "+128.00"},
    {"Z one g", [](Flash&) {}, 13, "+1.00"},
    {"battery", [](Flash&) {}, 14, "12.4"},
    {"battery under one volt", [](Flash& r) { r.batteryTenthsOfVolt = 5; }, 14, " 0.5"},
    {"battery zero", [](Flash& r) { r.batteryTenthsOfVolt = 0; }, 14, " 0.0"},
    {"battery negative under one volt", [](Flash& r) { r.batteryTenthsOfVolt = -5; }, 14, "-0.5"},
    {"battery negative", [](Flash& r) { r.batteryTenthsOfVolt = -124; }, 14, "-12.4"},
    {"battery smallest", [](Flash& r) { r.batteryTenthsOfVolt = -32768; }, 14, "-3276.8"},
    {"battery largest", [](Flash& r) { r.batteryTenthsOfVolt = 32767; }, 14, "3276.7"},
    {"column past the table", [](Flash&) {}, 15, "X"},
    {"negative column", [](Flash&) {}, -1, "X"},
};

// What counts as missing differs by column. Speeds, engine speed, distance and battery show "-"
// for negative values, but zero is a reading. gel shows "-" for zero as well. swa and abt may be
// negative, so only 9999 means no value there, and 9998 is still shown. fbk is ON for 3, whereas
// sbk knows just 0 and 1 and shows "-" for 3. Gear positions 1 to 4 are P, R, N and D; others show
// "-".
const CellCase<Obd> kObdCases[] = {
    {"sequence", [](Obd&) {}, 1, "7"},
    {"sequence read as signed", [](Obd& r) { r.sequence = 0xFFFFFFFFu; }, 1, "-1"},
    {"date", [](Obd&) {}, 2, "2024/05/17"},
    {"time", [](Obd& r) { r.hour = 23; r.minute = 59; r.second = 9; }, 3, "23:59:09"},
    {"day of week", [](Obd&) {}, 4, "FRI"},
    {"day of week 7", [](Obd& r) { r.dayOfWeek = 7; }, 4, "-"},
    {"latitude", [](Obd& r) { r.latitudeDegreesMinutes = 3730; r.latitudeMinuteFraction = 56; }, 5, "3730.0056"},
    {"longitude", [](Obd& r) { r.longitudeDegreesMinutes = 12700; r.longitudeMinuteFraction = 5; }, 6, "12700.0005"},
    {"vehicle speed", [](Obd&) {}, 7, "52"},
    {"vehicle speed zero", [](Obd& r) { r.vehicleSpeed = 0; }, 7, "0"},
    {"vehicle speed missing", [](Obd& r) { r.vehicleSpeed = -1; }, 7, "-"},
    {"GPS speed", [](Obd&) {}, 8, "51"},
    {"GPS speed missing", [](Obd& r) { r.gpsSpeed = -5; }, 8, "-"},
    {"engine speed", [](Obd&) {}, 9, "2300"},
    {"engine speed missing", [](Obd& r) { r.engineRpm = -32768; }, 9, "-"},
    {"distance", [](Obd&) {}, 10, "1234.6"},
    {"distance zero", [](Obd& r) { r.distanceThousandths = 0; }, 10, "0.0"},
    {"distance missing", [](Obd& r) { r.distanceThousandths = -1; }, 10, "-"},
    {"battery 12.65 volts to one decimal", [](Obd&) {}, 11, "12.7"},
    {"battery missing", [](Obd& r) { r.batteryMillivolts = -1; }, 11, "-"},
    {"acp", [](Obd&) {}, 12, "12"},
    {"acp missing", [](Obd& r) { r.acp = -3; }, 12, "-"},
    {"fbk off", [](Obd&) {}, 13, "OFF"},
    {"fbk on above 1", [](Obd& r) { r.fbk = 3; }, 13, "ON"},
    {"fbk missing", [](Obd& r) { r.fbk = -1; }, 13, "-"},
    {"rll on", [](Obd& r) { r.rll = 1; }, 14, "ON"},
    {"rll missing", [](Obd& r) { r.rll = -2; }, 14, "-"},
    {"lll on", [](Obd&) {}, 15, "ON"},
    {"lll off", [](Obd& r) { r.lll = 0; }, 15, "OFF"},
    {"swa negative shown", [](Obd&) {}, 16, "-45"},
    {"swa no value", [](Obd& r) { r.swa = 9999; }, 16, "-"},
    {"swa next to no value", [](Obd& r) { r.swa = 9998; }, 16, "9998"},
    {"sbt on", [](Obd&) {}, 17, "ON"},
    {"sbt missing", [](Obd& r) { r.sbt = -1; }, 17, "-"},
    {"gel", [](Obd&) {}, 18, "40"},
    {"gel zero", [](Obd& r) { r.gel = 0; }, 18, "-"},
    {"gel negative", [](Obd& r) { r.gel = -2; }, 18, "-"},
    {"gear P", [](Obd& r) { r.gearPosition = 1; }, 19, "P"},
    {"gear R", [](Obd& r) { r.gearPosition = 2; }, 19, "R"},
    {"gear N", [](Obd& r) { r.gearPosition = 3; }, 19, "N"},
    {"gear D", [](Obd&) {}, 19, "D"},
    {"gear 0", [](Obd& r) { r.gearPosition = 0; }, 19, "-"},
    {"gear 5", [](Obd& r) { r.gearPosition = 5; }, 19, "-"},
    {"gear past 16 bits signed", [](Obd& r) { r.gearPosition = 0xFFFF; }, 19, "-"},
    {"sbk off", [](Obd&) {}, 20, "OFF"},
    {"sbk on", [](Obd& r) { r.sbk = 1; }, 20, "ON"},
    {"sbk other", [](Obd& r) { r.sbk = 3; }, 20, "-"},
    {"tpa", [](Obd&) {}, 21, "33"},
    {"tpa missing", [](Obd& r) { r.tpa = -1; }, 21, "-"},
    {"abt", [](Obd&) {}, 22, "23.5"},
    {"abt negative shown", [](Obd& r) { r.abtHundredths = -150; }, 22, "-1.5"},
    {"abt no value", [](Obd& r) { r.abtHundredths = 9999; }, 22, "-"},
    {"X", [](Obd&) {}, 23, "-0.50"},
    {"Y", [](Obd& r) { r.accelerationY = 64; }, 24, "+0.25"},
    {"Z", [](Obd&) {}, 25, "+1.00"},
    {"column past the table", [](Obd&) {}, 26, "X"},
};

} // namespace

TEST(DriveRecordCellText, FlashColumns)
{
    // Only the file class is named; the record type and the number of cases are deduced from the
    // table, so a new case needs no other change.
    expectCellTexts<ZLVFlashDriveRecordFile>(kFlashCases, typicalFlashRecord);
}

TEST(DriveRecordCellText, ObdColumns)
{
    expectCellTexts<ZLVObdDriveRecordFile>(kObdCases, typicalObdRecord);
}

TEST(DriveRecordCellText, RowOutsideTheTableIsEmpty)
{
    // One record makes row 0 the only valid row.
    const std::string bytes = driveRecordFileBytes(std::vector<Flash>{typicalFlashRecord()});
    std::istringstream in(bytes);
    ZLVFlashDriveRecordFile file;
    std::string error;
    ASSERT_TRUE(file.readFrom(in, bytes.size(), error)) << error;
    // The rows lie just before the table, just past it, and far beyond. The low 32 bits of 2^40
    // are all zero, so a row number cut to 32 bits would become valid row 0 and show text.
    for (const std::int64_t row : {std::int64_t{-1}, std::int64_t{1}, std::int64_t{1} << 40}) {
        EXPECT_EQ(file.stringForColumnIndex(1, row), "") << row;
        // An unknown column wins over an unknown row: the answer is "X", not the empty text.
        EXPECT_EQ(file.stringForColumnIndex(99, row), "X") << row;
    }
}

TEST(DriveRecordCellText, ColumnKeysAndWidthsInTableOrder)
{
    struct Expected {
        // Owning the file through a move-only pointer makes the struct move-only too, so the loop
        // below takes it by reference.
        std::unique_ptr<ZLVDriveRecordFile> file;
        // Keys without their prefix, joined by single spaces in column order, so that one
        // comparison covers names, order and count.
        std::string keys;
        std::vector<int> widths;
    };
    // Neither file reads any data: the columns belong to the format, not to its records.
    const Expected formats[] = {
        {std::make_unique<ZLVFlashDriveRecordFile>(),
         "index seq date time yoil lat lon driving_distance cur_speed max_speed value X Y Z battery",
         {38, 38, 86, 72, 70, 64, 72, 60, 60, 60, 48, 48, 48, 48, 60}},
        {std::make_unique<ZLVObdDriveRecordFile>(),
         "index seq date time yoil lat lon cur_speed gps_speed rpm driving_distance battery acp fbk rll lll "
         "swa sbt gel gep sbk tpa abt X Y Z",
         {38, 38, 86, 72, 70, 64, 72, 60, 60, 60, 68, 60, 50, 66, 66, 66, 66, 70, 70, 70, 70, 70, 60, 60, 60, 60}},
    };
    for (const Expected& format : formats) {
        // The two formats keep their titles under different prefixes; the extension tells which
        // one applies.
        const std::string prefix = format.file->fileExtension() == std::string("drv") ? "setting.flashdata."
                                                                                       : "setting.obdata.";
        std::string keys;
        std::vector<int> widths;
        for (int index = 0; index < format.file->columnCount(); ++index) {
            const ZLVDriveRecordColumn column = format.file->column(index);
            // A null key marks a title that is not translated. It must be tested first, as
            // building a std::string from a null pointer is undefined.
            const std::string key = column.titleKey ? column.titleKey : "";
            if (!column.titleKey)
                keys += column.englishTitle; // "X", "Y", "Z" stand as they are
            else if (key.rfind(prefix, 0) == 0)
                keys += key.substr(prefix.size());
            else
                keys += "?" + key;
            // No space follows the last key, or the joined text would differ from the expected
            // one.
            keys += index + 1 < format.file->columnCount() ? " " : "";
            widths.push_back(column.width);
            // In comma-separated output, a comma inside a title would read as the start of another
            // column.
            EXPECT_EQ(std::string(column.englishTitle).find(','), std::string::npos) << column.englishTitle;
        }
        EXPECT_EQ(keys, format.keys);
        EXPECT_EQ(widths, format.widths);
    }
}

// The command-line export and the viewer's English table must title their columns alike.
TEST(DriveRecordCellText, EnglishTitlesMatchTheEnglishStringTable)
{
    // Reads the translation source in the source tree, so the test does not depend on a translator
    // being installed.
    QFile table(QString::fromUtf8(BuildTree::sourceDir()) + QStringLiteral("/resources/translations/zelvo_en.ts"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << table.fileName().toStdString();
    std::map<std::string, std::string> english;
    QXmlStreamReader xml(&table);
    // Lives outside the loop because a message's id is met on its start tag, some elements before
    // the translation it belongs to.
    std::string id;
    // The reader also reports its end after a parse error, so a malformed file stops the loop
    // instead of hanging it.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message"))
            id = xml.attributes().value("id").toString().toStdString();
        else if (xml.name() == QLatin1String("translation"))
            english[id] = xml.readElementText().toStdString();
    }
    // Stops here when no translation was collected, rather than reporting a mismatch for column
    // after column.
    ASSERT_FALSE(english.empty());
    // The pointers in a braced list are const and cannot be moved out, so they are taken by
    // reference.
    for (const auto& file : {std::unique_ptr<ZLVDriveRecordFile>(new ZLVFlashDriveRecordFile),
                             std::unique_ptr<ZLVDriveRecordFile>(new ZLVObdDriveRecordFile)}) {
        for (int index = 0; index < file->columnCount(); ++index) {
            const ZLVDriveRecordColumn column = file->column(index);
            // Columns without a key, such as X, Y and Z, have no message to compare with.
            if (column.titleKey) {
                // Looking up an absent id adds an empty text, so a missing message fails as a
                // mismatch with the column's title.
                EXPECT_EQ(english[column.titleKey], column.englishTitle) << column.titleKey;
            }
        }
    }
}
