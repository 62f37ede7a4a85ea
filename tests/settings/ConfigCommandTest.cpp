/*
 * Runs the config command's show, set and default actions through runZelvo and checks exit codes,
 * printed text and the bytes left on disk. A test starts from a fresh temporary folder holding one
 * default record, and expected files are built in memory with the same fill and seal helpers, then
 * compared byte for byte. The default record is unsealed, so its checksum verdict is false until a
 * set has rewritten the file. Exit code 2 stands for wrong usage and 1 for input that cannot be
 * used.
 */
#include "settings/ZLVFileDataField.h"
#include "settings/ZLVSettingFile.h"

#include "SettingsTestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "ZelvoCli.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace {

ZelvoCliRun runCli(std::vector<std::string> args)
{
    args.insert(args.begin(), "config");
    return runZelvo(args);
}

// Views the record as raw bytes, padding included, so it can be compared with a whole file; this
// holds only while the struct's layout is the file's layout.
std::vector<unsigned char> bytesOf(const _FILEDATA& record)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(&record);
    return std::vector<unsigned char>(begin, begin + sizeof record);
}

class ConfigCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = folder.path().toStdString() + "/config.bin";
        // A fatal failure here makes gtest skip the test body, so no case runs without its
        // starting file.
        ASSERT_EQ(writeDefaultSettingFile(path), std::nullopt);
    }

    _FILEDATA readRecord() const
    {
        _FILEDATA record;
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void.
        EXPECT_TRUE(readSettingFile(path, record));
        return record;
    }

    // Removes the folder and its contents when the fixture is destroyed, after the test body has
    // finished.
    QTemporaryDir folder;
    std::string path;
};

TEST_F(ConfigCommand, ShowJsonHoldsEveryFieldAndHidesThePassword)
{
    _FILEDATA record = readRecord();
    // Ten bytes with quotes, a newline and a control character: the JSON output must escape them
    // all to parse and read back unchanged.
    std::memcpy(record.wifi_ssid, "my \"car\"\n\x01", 10);
    std::memcpy(record.wifi_password, "hunter22", 8);
    record.gsen_x_threshold = -7;
    ASSERT_EQ(writeSettingFile(record, path), std::nullopt);

    const ZelvoCliRun run = runCli({"show", path, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;

    QStringList expectedKeys{"checksum_ok"};
    for (const ZLVFileDataField& field : ZLVFileDataField::all())
        expectedKeys << field.name;
    // QJsonObject::keys() returns its keys sorted, so the field list in file order has to be
    // sorted before the comparison.
    expectedKeys.sort();
    EXPECT_EQ(json.keys(), expectedKeys);
    // Searches the raw output, so the password would be caught under any key; the field itself
    // reads only "set".
    EXPECT_EQ(run.out.find("hunter22"), std::string::npos);
    EXPECT_EQ(json["wifi_password"].toString(), "set");
    EXPECT_EQ(json["wifi_ssid"].toString(), QString("my \"car\"\n\x01"));
    EXPECT_EQ(json["szPlateNumber"].toString(), "Zelvo");
    EXPECT_EQ(json["cfg_ver"].toInt(), 22310);
    EXPECT_EQ(json["gsen_x_threshold"].toInt(), -7);
    EXPECT_EQ(json["motionBlock"].toInt(), 96);
    EXPECT_EQ(json["dummy00"].toArray().size(), 20);
    // The record was edited and written without sealFileData, so its checksum does not match.
    EXPECT_EQ(json["checksum_ok"].toBool(), false);
}

TEST_F(ConfigCommand, ShowPlainListsFieldsInFileOrderThenTheChecksumVerdict)
{
    // A set seals the record, which is what makes the last line below read true.
    ASSERT_EQ(runCli({"set", path, "vid_hue=3"}).exitCode, 0);
    const ZelvoCliRun run = runCli({"show", path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    const _FILEDATA record = readRecord();
    for (const ZLVFileDataField& field : ZLVFileDataField::all()) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, std::string(field.name) + "\t" + field.displayValue(record));
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "checksum_ok\ttrue");
    EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(ConfigCommand, SetChangesNamedFieldsAndSealsTheRecord)
{
    // time_gmt is given twice and the later value, 4, must win. 255 is accepted for ADAS_Car,
    // while 256 is refused in the bad-set cases.
    const ZelvoCliRun run = runCli({"set", path, "szPlateNumber=12AB34cd", "gsen_x_threshold=-20",
                               "ADAS_Car=255", "cfg_ver=1", "time_gmt=3", "time_gmt=4"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    _FILEDATA expected;
    fillDefaultFileData(expected);
    std::memcpy(expected.szPlateNumber, "12AB34cd", 8);
    expected.gsen_x_threshold = -20;
    expected.ADAS_Car = 255;
    expected.cfg_ver = 1;
    expected.time_gmt = 4;
    sealFileData(expected);
    EXPECT_EQ(readBytes(path), bytesOf(expected));
    // No temporary or backup file may stay beside the config.
    EXPECT_EQ(folderEntries(folder.path().toStdString()), std::vector<std::string>{"config.bin"});

    ASSERT_EQ(runCli({"set", path, "szPlateNumber="}).exitCode, 0);
    // osd_plate_flag cannot be set by name; it follows the plate number and becomes 0 when the
    // plate is emptied.
    EXPECT_EQ(readRecord().osd_plate_flag, 0);
}

// A name that is no field to set is a usage error (2); a value the field cannot hold as given
// is input of the wrong kind (1). Either way one line on stderr and the file as it was.
TEST_F(ConfigCommand, BadSetLeavesTheFileUntouched)
{
    struct Case {
        std::vector<std::string> assignments;
        int exitCode;
    };
    // Nearly every case begins with the valid vid_hue=3, so applying assignments before all are
    // checked would show up as changed bytes. The values sit just past a limit: 2147483648 is one
    // above the largest 32-bit int, and ABCDEFGHI is nine characters where eight fit. The last
    // plate is eight bytes of UTF-8, so it is refused for its characters and not its length.
    const std::vector<Case> cases = {
        {{"vid_hue=3", "no_such_field=1"}, 2},
        {{"vid_hue=3", "checksum=1"}, 2},
        {{"vid_hue=3", "osd_plate_flag=1"}, 2},
        {{"vid_hue=3", "wifi_ssid=net"}, 2},
        {{"vid_hue=3", "wifi_password=secret"}, 2},
        {{"vid_hue=3", "vid_hue"}, 2},
        {{"vid_hue=3", "--force"}, 2},
        {{}, 2},
        {{"vid_hue=3", "vid_hue=three"}, 1},
        {{"vid_hue=3", "ADAS_Car=256"}, 1},
        {{"vid_hue=3", "gsen_x_threshold=2147483648"}, 1},
        {{"vid_hue=3", "dummy00=1,2"}, 1},
        {{"vid_hue=3", "szPlateNumber=ABCDEFGHI"}, 1},
        {{"vid_hue=3", "szPlateNumber=12-AB"}, 1},
        {{"vid_hue=3", "szPlateNumber=\xc3\xbc\xe6\xbc\xa2\xe5\xad\x97"}, 1},
    };
    const auto before = readBytes(path);
    for (const Case& c : cases) {
        std::vector<std::string> args{"set", path};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        const ZelvoCliRun run = runCli(args);
        const std::string label = c.assignments.empty() ? "(none)" : c.assignments.back();
        EXPECT_EQ(run.exitCode, c.exitCode) << label;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << label << ": " << run.err;
        EXPECT_EQ(readBytes(path), before) << label;
    }
    EXPECT_EQ(folderEntries(folder.path().toStdString()), std::vector<std::string>{"config.bin"});
}

TEST_F(ConfigCommand, InputThatIsNotOneRecordExitsWithOne)
{
    const std::string dir = folder.path().toStdString();
    // 499 and 501 bytes lie one either side of the 500-byte record, so neither a short read nor a
    // trailing byte is tolerated.
    writeBytes(dir + "/short.bin", std::vector<unsigned char>(499, 1));
    writeBytes(dir + "/long.bin", std::vector<unsigned char>(501, 1));
    writeBytes(dir + "/empty.bin", {});
    std::filesystem::create_directory(dir + "/folder.bin");
    for (const char* name : {"short.bin", "long.bin", "empty.bin", "folder.bin", "missing.bin"}) {
        const std::string input = dir + "/" + name;
        const auto before = treeSnapshot(dir);
        EXPECT_EQ(runCli({"show", input}).exitCode, 1) << name;
        EXPECT_EQ(runCli({"show", input, "--json"}).exitCode, 1) << name;
        EXPECT_EQ(runCli({"set", input, "vid_hue=3"}).exitCode, 1) << name;
        // Covers the whole folder, so a set on missing.bin must not create it either.
        EXPECT_EQ(treeSnapshot(dir), before) << name;
    }
}

TEST_F(ConfigCommand, DefaultWritesTheUnsealedDefaultRecord)
{
    const std::string dir = folder.path().toStdString();
    // Default replaces whatever is there, even three bytes that are no record.
    writeBytes(path, std::vector<unsigned char>(3, 9));
    ASSERT_EQ(runCli({"default", path}).exitCode, 0);
    _FILEDATA expected;
    fillDefaultFileData(expected);
    EXPECT_EQ(readBytes(path), bytesOf(expected));
    EXPECT_EQ(runCli({"default", dir + "/missing/config.bin"}).exitCode, 1);
}

TEST_F(ConfigCommand, UsageErrorsExitWithTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"edit", path},
        {"show"},
        {"show", path, path},
        {"show", path, "--xml"},
        {"default"},
        {"default", path, "--json"},
    };
    for (const auto& args : cases) {
        const ZelvoCliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 2) << (args.empty() ? "(none)" : args[0]);
        // Standard output stays empty on a usage error, so a script reading it never takes a
        // message for data.
        EXPECT_TRUE(run.out.empty());
    }
}

} // namespace
