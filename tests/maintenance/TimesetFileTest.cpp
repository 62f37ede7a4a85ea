/*
 * Holds one fixed text form, "YYYY/MM/DD HH:MM:SS", to the same rules on its whole way to disk.
 * The text is built from six numbers or from a QDate and a QTime, read back from what someone
 * typed, and finally written as the whole content of a file. Building and parsing answer with an
 * empty optional on bad input, while writing answers with an error message that is empty on
 * success.
 */
#include "maintenance/TimesetFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>

namespace {

struct MomentCase {
    int year, month, day, hour, minute, second;
    std::optional<std::string> text;
};

TEST(TimesetText, GivesNineteenBytesForMomentsThatExist)
{
    // The year must fill exactly four digits, so 1 becomes "0001" and 10000 is refused. 2023 has
    // no 29 February, and second 60 is refused like minute 60.
    const MomentCase cases[] = {
        {2024, 3, 7, 15, 4, 9, "2024/03/07 15:04:09"},
        {2024, 2, 29, 0, 0, 0, "2024/02/29 00:00:00"},
        {1, 1, 1, 23, 59, 59, "0001/01/01 23:59:59"},
        {9999, 12, 31, 23, 59, 59, "9999/12/31 23:59:59"},
        {2023, 2, 29, 12, 0, 0, std::nullopt},
        {2024, 13, 1, 12, 0, 0, std::nullopt},
        {2024, 3, 7, 24, 0, 0, std::nullopt},
        {2024, 3, 7, 12, 60, 0, std::nullopt},
        {2024, 3, 7, 12, 0, 60, std::nullopt},
        {10000, 1, 1, 0, 0, 0, std::nullopt},
        {0, 1, 1, 0, 0, 0, std::nullopt},
        {-1, 1, 1, 0, 0, 0, std::nullopt},
    };
    for (const MomentCase& c : cases) {
        EXPECT_EQ(timesetText(c.year, c.month, c.day, c.hour, c.minute, c.second), c.text)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST(TimesetText, TakesTheDateOfOneValueAndTheTimeOfTheOther)
{
    // The 999 milliseconds are cut off, not rounded: second 9 must not become 10.
    EXPECT_EQ(timesetText(QDate(2024, 3, 7), QTime(15, 4, 9, 999)), "2024/03/07 15:04:09");
    EXPECT_EQ(timesetText(QDate(), QTime(15, 4, 9)), std::nullopt);
    EXPECT_EQ(timesetText(QDate(2024, 3, 7), QTime()), std::nullopt);
}

TEST(ParsedTimesetText, AcceptsOnlyTheExactClockForm)
{
    // Several refused rows also have nineteen characters, such as "+024/03/07 15:04:09", so a
    // length check alone would not do; a lenient number parser would take the sign.
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {
        {"2024/03/07 15:04:09", true},
        {"2024/02/29 23:59:59", true},
        {"2024/3/07 15:04:09", false},
        {"2024-03-07 15:04:09", false},
        {"2024/03/07T15:04:09", false},
        {"2024/03/07 15:04:09 ", false},
        {" 2024/03/07 15:04:09", false},
        {"2024/03/07 15:04", false},
        {"+024/03/07 15:04:09", false},
        {"2024/03/07 15:04:0x", false},
        {"2023/02/29 12:00:00", false},
        {"2024/00/10 12:00:00", false},
        {"2024/03/07 24:00:00", false},
        {"2024/03/07 15:60:00", false},
        {"0000/01/01 00:00:00", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> parsed = parsedTimesetText(c.typed);
        EXPECT_EQ(parsed.has_value(), c.accepted) << '"' << c.typed << '"';
        if (c.accepted) {
            // value_or turns a wrong refusal into a plain mismatch instead of reading an empty
            // optional.
            EXPECT_EQ(parsed.value_or(""), c.typed);
        }
    }
}

std::string contentOf(const QString& path)
{
    QFile file(path);
    // The marker keeps a missing file apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(unreadable)";
}

TEST(WriteTimesetFile, LeavesExactlyTheNineteenBytesWhateverWasThere)
{
    // nullopt means no file at all, the last entry an existing empty file. The long one shows
    // whether leftover bytes survive a shorter write.
    const std::optional<QByteArray> oldContents[] = {
        std::nullopt,
        QByteArray("2020/01/01 00:00:00"),
        QByteArray("2020/01/01 00:00:00 and a long tail the camera would misread\n"),
        QByteArray(),
    };
    for (const std::optional<QByteArray>& old : oldContents) {
        QTemporaryDir dir;
        const QString path = dir.filePath("timeset.cfg");
        if (old) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*old);
        }
        const QString error = writeTimesetFile(path, "2024/03/07 15:04:09");
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(contentOf(path), "2024/03/07 15:04:09");
        // Hidden files are listed too, since a temporary file may start with a dot.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(), "timeset.cfg")
            << "no temporary file stays behind";
    }
}

TEST(WriteTimesetFile, ReportsFailuresAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("timeset.cfg");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2020/01/01 00:00:00");
    }
    QDir(dir.path()).mkpath("folder.cfg");
    // The two bad texts have 16 and 20 bytes and aim at the existing file, so the check after the
    // loop shows that they were refused before its content changed.
    const struct {
        const char* what;
        QString path;
        std::string text;
    } cases[] = {
        {"folder does not exist", dir.filePath("missing/timeset.cfg"), "2024/03/07 15:04:09"},
        {"path is a folder", dir.filePath("folder.cfg"), "2024/03/07 15:04:09"},
        {"text too short", existing, "2024/03/07 15:04"},
        {"text too long", existing, "2024/03/07 15:04:09\n"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(writeTimesetFile(c.path, c.text).isEmpty()) << c.what;
    EXPECT_EQ(contentOf(existing), "2020/01/01 00:00:00");
    // A failed write must not create the absent folder either.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

} // namespace
