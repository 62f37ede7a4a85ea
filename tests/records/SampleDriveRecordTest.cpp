/*
 * Writes sample drives with the fixture functions, reads them back and checks that the drive they
 * describe makes sense: clock, date, sequence, speed, position and a few telling cells. kFormats
 * holds what differs between the two formats, so the same loops can serve both. The checks on
 * content use cell texts and positions from the readers, which means that a fault in a sample
 * writer or in a reader can make them fail.
 */
#include "DriveRecordFixtures.h"
#include "DriveRecordTestFiles.h"

#include "records/ZLVFlashDriveRecordFile.h"
#include "records/ZLVObdDriveRecordFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// What a loop needs to know about a format: write takes a path and a record count and returns
// false on failure, create gives a reader without records, and speedColumn is the speed's place in
// the table, counted from 0.
struct SampleFormat {
    const char* fileName;
    bool (*write)(const std::string&, int);
    std::unique_ptr<ZLVDriveRecordFile> (*create)();
    int speedColumn;
};

// Lambdas without captures convert to plain function pointers, but only if the return type matches
// exactly, hence the explicit pointer to the base class.
const SampleFormat kFormats[] = {
    {"zelvo_000.drv", writeSampleFlashRecordFile, [] { return std::unique_ptr<ZLVDriveRecordFile>(new ZLVFlashDriveRecordFile); }, 8},
    {"zelvo_000.obd", writeSampleObdRecordFile, [] { return std::unique_ptr<ZLVDriveRecordFile>(new ZLVObdDriveRecordFile); }, 7},
};

// Relies on the fixed form hh:mm:ss: 08:30:05 gives 28800 + 1800 + 5 = 30605.
int secondsOfDay(const std::string& time)
{
    return std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(3, 2)) * 60 + std::stoi(time.substr(6, 2));
}

// Treats the ground as flat, which is good enough for steps of a few metres. A degree of longitude
// shrinks with the cosine of the latitude: near 48.15 degrees it is about 74 km instead of 111 km.
double metresBetween(const ZLVDriveRecordPosition& a, const ZLVDriveRecordPosition& b)
{
    constexpr double kMetresPerDegree = 111195.0;
    const double north = (b.latitude - a.latitude) * kMetresPerDegree;
    const double east = (b.longitude - a.longitude) * kMetresPerDegree * std::cos(a.latitude * M_PI / 180.0);
    return std::hypot(north, east);
}

class SampleDriveRecords : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Writes a sample, reads it back and checks both the rows found and the count announced in the
    // header. Another call for the same format overwrites the file.
    std::unique_ptr<ZLVDriveRecordFile> written(const SampleFormat& format, int count)
    {
        const std::string path = m_dir.filePath(format.fileName).toStdString();
        EXPECT_TRUE(format.write(path, count)) << path;
        auto file = format.create();
        std::string error;
        EXPECT_TRUE(file->readFile(path, error)) << error;
        EXPECT_EQ(file->recordCount(), count);
        EXPECT_EQ(file->declaredRecordCount(), static_cast<std::uint32_t>(count));
        return file;
    }

    QTemporaryDir m_dir;
};

} // namespace

// One record a second along a road near 48 deg N 11.6 deg E: sequence numbers count up, the
// clock ticks, and every step is a plausible distance for the speed shown.
TEST_F(SampleDriveRecords, ShortDriveReadsBackPlausibly)
{
    constexpr int kCount = 120;
    for (const SampleFormat& format : kFormats) {
        const auto file = written(format, kCount);
        for (std::int64_t row = 0; row < kCount; ++row) {
            EXPECT_EQ(file->stringForColumnIndex(1, row), std::to_string(row + 1)) << format.fileName;
            EXPECT_EQ(file->stringForColumnIndex(2, row), "2024/05/17") << format.fileName;
            EXPECT_EQ(file->stringForColumnIndex(4, row), "FRI") << format.fileName;
            // Row 0 is 08:30:00 and each row adds one second, so row 119 is 08:31:59.
            EXPECT_EQ(secondsOfDay(file->stringForColumnIndex(3, row)), 8 * 3600 + 30 * 60 + row) << format.fileName;
            const int speed = std::stoi(file->stringForColumnIndex(format.speedColumn, row));
            EXPECT_GE(speed, 0);
            EXPECT_LE(speed, 80);
            const ZLVDriveRecordPosition here = *file->positionOfRow(row);
            EXPECT_NEAR(here.latitude, 48.15, 0.05) << format.fileName << " row " << row;
            EXPECT_NEAR(here.longitude, 11.6, 0.05) << format.fileName << " row " << row;
            if (row > 0) {
                const double step = metresBetween(*file->positionOfRow(row - 1), here);
                // At 80 km/h one second covers 22.2 m, so 25 m leaves a small margin.
                EXPECT_LE(step, 25.0) << format.fileName << " row " << row;
                // Up to row 15 a step may be shorter, even zero; from row 16 on it must reach 5 m,
                // which is 18 km/h.
                if (row > 15) {
                    EXPECT_GE(step, 5.0) << format.fileName << " row " << row;
                }
            }
        }
    }
}

TEST_F(SampleDriveRecords, RecordsShowTheDriveStory)
{
    const auto flash = written(kFormats[0], 10);
    const auto obd = written(kFormats[1], 10);
    struct Cell {
        const ZLVDriveRecordFile* file;
        int column;
        std::int64_t row;
        const char* expected;
    };
    // Columns count from 0. For flash, 10 is the status, 13 the Z acceleration and 14 the battery;
    // for OBD, 11 is the battery, 16 the steering angle, 17 the seat belt, 19 the gear lever, 20
    // the parking brake and 22 the temperature.
    const Cell cells[] = {
        {flash.get(), 10, 0, "V"},  // no fix at the first moment
        {flash.get(), 10, 1, "A"},
        {flash.get(), 14, 3, "-0.5"}, // the supply dip below zero
        {flash.get(), 13, 5, "+1.00"},
        {obd.get(), 19, 0, "P"},
        {obd.get(), 20, 0, "ON"},
        {obd.get(), 16, 0, "-"},
        {obd.get(), 22, 0, "-"},
        {obd.get(), 19, 1, "D"},
        {obd.get(), 20, 1, "OFF"},
        {obd.get(), 17, 4, "ON"},
        {obd.get(), 11, 4, "14.3"},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(c.file->stringForColumnIndex(c.column, c.row), c.expected) << c.column << "/" << c.row;
}

TEST_F(SampleDriveRecords, LongDriveCrossesMidnight)
{
    constexpr int kCount = 60000; // 16 h 40 min from 08:30
    for (const SampleFormat& format : kFormats) {
        const auto file = written(format, kCount);
        EXPECT_EQ(file->stringForColumnIndex(2, kCount - 1), "2024/05/18") << format.fileName;
        // The last row is 59,999 seconds after the start: 30,600 + 59,999 = 90,599, and less the
        // 86,400 of a full day that leaves 4,199, or 01:09:59. Date and weekday have to move on
        // with the clock.
        EXPECT_EQ(file->stringForColumnIndex(3, kCount - 1), "01:09:59") << format.fileName;
        EXPECT_EQ(file->stringForColumnIndex(4, kCount - 1), "SAT") << format.fileName;
    }
}

TEST_F(SampleDriveRecords, EdgeCounts)
{
    for (const SampleFormat& format : kFormats) {
        const std::string path = m_dir.filePath(format.fileName).toStdString();
        ASSERT_TRUE(format.write(path, 0));
        // A drive without records is still a readable file: the 12-byte header alone, with a count
        // of zero.
        EXPECT_EQ(readBytes(path), std::string(12, '\0'));
        EXPECT_FALSE(format.write(path, -1));
        // The writer reports a missing folder as a failure instead of creating it.
        EXPECT_FALSE(format.write(m_dir.filePath("missing/folder.drv").toStdString(), 3));
    }
}
