/*
 * Runs the "config view" and "config apply" subcommands and judges them by exit code, stdout,
 * stderr and the bytes left on disk. The fixture writes a fresh settings record into a temporary
 * folder before each test; a test then runs the command on that file and either reads the record
 * back or compares folder snapshots taken before and after. Expected records are built by setting
 * fields on a copy of the starting record and sealing it, so a stray change in another byte shows
 * as well. The last test starts two real processes at once to check that concurrent writers keep
 * each other's changes.
 */
#include "settings/ZLVMessage.h"
#include "settings/ZLVSettingFile.h"
#include "settings/ZLVSettingPages.h"

#include "RandomRecord.h"
#include "SettingsTestFiles.h"
#include "ZelvoCli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

// The arguments are taken by value, so putting "config" in front does not touch the caller's list:
// {"view", path} runs as config view path.
ZelvoCliRun runConfig(std::vector<std::string> args)
{
    args.insert(args.begin(), "config");
    return runZelvo(args);
}

// Uses EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
// value. Text that does not parse fails the test and yields an empty object, so the caller's later
// comparisons still run without crashing.
QJsonObject parsedObject(const std::string& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    EXPECT_TRUE(document.isObject()) << text;
    return document.object();
}

// Seals a copy and compares all bytes. This works because sealing a sealed record changes nothing,
// so any difference means the checksum or the plate flag did not match the other fields.
bool sealed(const _FILEDATA& record)
{
    _FILEDATA copy = record;
    sealFileData(copy);
    return bytesOf(copy) == bytesOf(record);
}

// Starts every test from the record the settings window starts from.
class ConfigPagesCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This record has plate text but a zero osd_plate_flag and a zero checksum, so it is
        // unsealed. A test that later finds the file sealed therefore knows that the command did
        // it.
        fillWindowDefaultFileData(start);
        dir = folder.path().toStdString();
        path = dir + "/config.bin";
        // writeSettingFile returns no value on success and a message key on failure. A fatal
        // failure here makes googletest skip the test body, so no test runs against an absent
        // file.
        ASSERT_EQ(writeSettingFile(start, path), std::nullopt);
    }

    // Reads the file from disk again, so tests judge what was stored and not what the command
    // printed.
    _FILEDATA readRecord() const
    {
        _FILEDATA record;
        EXPECT_TRUE(readSettingFile(path, record));
        return record;
    }

    // Googletest builds a new fixture object for each test, so every test gets its own folder,
    // which is removed together with the object.
    QTemporaryDir folder;
    std::string dir;
    std::string path;
    _FILEDATA start;
};

TEST_F(ConfigPagesCommand, ViewJsonShowsEveryPageAndTheVideoPageExactly)
{
    const ZelvoCliRun run = runConfig({"view", path, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject json = parsedObject(run.out);

    QStringList pageNames;
    for (const std::string& name : ZLVSettingPages::names())
        pageNames << QString::fromStdString(name);
    // QJsonObject::keys() returns the keys sorted, so the registry's names have to be sorted
    // before the two lists can be equal.
    QStringList sortedNames = pageNames;
    sortedNames.sort();
    EXPECT_EQ(json.keys(), sortedNames);

    // Pages come in the registry's order, each with its list of disabled controls.
    std::size_t previous = 0;
    for (const QString& name : pageNames) {
        // The parsed object has lost the order of the text, so the order is checked by position in
        // the raw output. The pattern includes the opening brace, so the same name with a plain
        // value behind it does not match.
        const std::size_t at = run.out.find("\"" + name.toStdString() + "\": {");
        ASSERT_NE(at, std::string::npos) << name.toStdString();
        EXPECT_GE(at, previous) << name.toStdString();
        previous = at;
        EXPECT_TRUE(json[name].toObject()["disabled"].isArray()) << name.toStdString();
    }

    // The whole object is compared, so an additional, missing or renamed control fails the test.
    // The front bitrate of 2 is the window default; the plain default record holds 1 there.
    const QJsonObject video{
        {"videoEncodingBitrate", 2}, {"videoBrightness", 2}, {"videoEncodingBitrateRear", 1},
        {"videoBrightnessRear", 2}, {"flipVideoRealSeg", 0}, {"rearfpsSeg", 0},
        {"frontTinting", 0}, {"rearTinting", 0}, {"wdr", 1}, {"disabled", QJsonArray{}},
    };
    EXPECT_EQ(json["video"].toObject(), video);
}

TEST_F(ConfigPagesCommand, ViewPlainListsEveryPageUnderItsHeader)
{
    const ZelvoCliRun run = runConfig({"view", path});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<std::string> headers;
    std::vector<std::string> videoLines;
    int disabledLines = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // The length check keeps an empty "[]" from counting as a header. For "[video]", seven
        // characters long, the substring of five characters from position 1 gives "video".
        if (line.size() > 2 && line.front() == '[' && line.back() == ']')
            headers.push_back(line.substr(1, line.size() - 2));
        else if (line.rfind("disabled: ", 0) == 0)
            ++disabledLines;
        else if (headers.size() == 1 && !line.empty())
            videoLines.push_back(line);
    }
    EXPECT_EQ(headers, ZLVSettingPages::names());
    // Each page prints one "disabled: " line even when no control is disabled, so there are as
    // many of them as headers.
    EXPECT_EQ(disabledLines, static_cast<int>(headers.size()));
    EXPECT_EQ(videoLines, (std::vector<std::string>{
                              "videoEncodingBitrate = 2", "videoBrightness = 2", "videoEncodingBitrateRear = 1",
                              "videoBrightnessRear = 2", "flipVideoRealSeg = 0", "rearfpsSeg = 0",
                              "frontTinting = 0", "rearTinting = 0", "wdr = 1"}));
}

TEST_F(ConfigPagesCommand, ViewNeverChangesTheFile)
{
    // Random bytes put every page's fields outside its tables, so every page has something to
    // normalise while showing it; none of that may reach the file.
    std::mt19937 random(20240611);
    _FILEDATA unsealedDefault;
    fillDefaultFileData(unsealedDefault);
    // Two ordinary unsealed records and two random ones. The generator has a fixed seed, so a
    // failing record number can be reproduced by running the test again.
    const std::vector<_FILEDATA> records = {start, unsealedDefault, randomRecord(random), randomRecord(random)};
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(writeSettingFile(records[i], path), std::nullopt);
        // Taken after the record is written and before both views, so the single comparison at the
        // end covers the plain and the JSON run.
        const auto before = treeSnapshot(dir);
        const ZelvoCliRun plain = runConfig({"view", path});
        const ZelvoCliRun json = runConfig({"view", path, "--json"});
        EXPECT_EQ(plain.exitCode, 0) << "record " << i << ": " << plain.err;
        EXPECT_EQ(json.exitCode, 0) << "record " << i << ": " << json.err;
        EXPECT_EQ(parsedObject(json.out).size(), static_cast<int>(ZLVSettingPages::names().size())) << i;
        EXPECT_EQ(treeSnapshot(dir), before) << "record " << i;
    }
}

TEST_F(ConfigPagesCommand, InputThatIsNotOneRecordExitsWithOne)
{
    // A record is 500 bytes, so these two files miss it by one byte on either side.
    // readSettingFile accepts the longer one and takes its first 500 bytes, so refusing it needs a
    // size check of its own.
    writeBytes(dir + "/short.bin", std::vector<unsigned char>(499, 1));
    writeBytes(dir + "/long.bin", std::vector<unsigned char>(501, 1));
    std::filesystem::create_directory(dir + "/folder.bin");
    for (const char* name : {"short.bin", "long.bin", "folder.bin", "missing.bin"}) {
        const std::string input = dir + "/" + name;
        const auto before = treeSnapshot(dir);
        EXPECT_EQ(runConfig({"view", input}).exitCode, 1) << name;
        EXPECT_EQ(runConfig({"view", input, "--json"}).exitCode, 1) << name;
        // The page and the change are valid, which leaves the input file as the one reason for
        // exit code 1. For missing.bin the snapshot also checks that a refused apply does not
        // create the file.
        EXPECT_EQ(runConfig({"apply", input, "video", "wdr=0"}).exitCode, 1) << name;
        EXPECT_EQ(treeSnapshot(dir), before) << name;
    }
}

TEST_F(ConfigPagesCommand, ApplyChangesTheVideoPageInOrderAndSealsTheRecord)
{
    // wdr is given twice to show the order: 0 and then 1 must end as 1. Applied in reverse, the
    // record would end with 0.
    const ZelvoCliRun run = runConfig({"apply", path, "video", "videoEncodingBitrate=0", "videoBrightnessRear=4",
                                       "rearTinting=2", "wdr=0", "flipVideoRealSeg=1", "wdr=1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.empty());

    _FILEDATA expected = start;
    expected.vid_enc_bitrate = 0;
    expected.vid_brightness_R = 4;
    expected.rear_cpl_use = 2;
    expected.flip_video = 1;
    expected.vide_wdr_enable = 1;
    // Sealing comes last because the checksum is computed from the fields set above. Comparing
    // whole records then also proves that no other field moved.
    sealFileData(expected);
    const _FILEDATA written = readRecord();
    EXPECT_EQ(bytesOf(written), bytesOf(expected));
    EXPECT_TRUE(sealed(written));
    EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"config.bin"});
}

// A name that is no page or no control is a usage error (2); a value the page refuses is input of
// the wrong kind (1), as the documentation says. Either way one line on stderr, the file as it was.
TEST_F(ConfigPagesCommand, RefusedChangesExitWithOneOrTwoAndLeaveTheFileUntouched)
{
    struct Case {
        const char* what;
        // The page name comes first and the changes follow, in the order they go on the command
        // line after the file.
        std::vector<std::string> pageAndChanges;
        int exitCode;
    };
    // Three characters that take eight bytes in UTF-8, exactly the size of the plate field. The
    // length would fit, so the refusal has to come from the characters themselves.
    const std::string cjkPlate = "carNumberField=\xc3\xbc\xe6\xbc\xa2\xe5\xad\x97";
    // Several cases put a good change before the bad one, for example wdr=0 and then wdr=2, to
    // show that nothing is written unless every change is accepted. The threshold cases first
    // choose segment 5, which enables the field, so that the text is what gets refused and not a
    // disabled control.
    const std::vector<Case> cases = {
        {"unknown page", {"nosuch", "wdr=0"}, 2},
        {"page names are exact", {"Video", "wdr=0"}, 2},
        {"unknown control after a good change", {"video", "wdr=0", "noSuchControl=1"}, 2},
        {"no value", {"video", "wdr"}, 2},
        {"no control name", {"video", "=1"}, 2},
        {"index past the segments", {"video", "wdr=0", "wdr=2"}, 1},
        {"negative index", {"video", "videoEncodingBitrate=-1"}, 1},
        {"index that is not a number", {"video", "wdr=one"}, 1},
        {"index with trailing text", {"video", "wdr=1x"}, 1},
        {"check box neither on nor off", {"basic", "gsensorEnableChk=yes"}, 1},
        {"check box in capitals", {"basic", "gsensorEnableChk=ON"}, 1},
        {"combo item past the list", {"basic", "powerVoltageCombo=99"}, 1},
        {"field disabled until its row is custom", {"basic", "gsensorSensitivityThresholdXDrivingField=0.5"}, 1},
        {"row disabled with the sensor", {"basic", "gsensorEnableChk=off", "gsensorSensitivityDrivingSeg=5"}, 1},
        {"read-only field", {"aux", "alwaysField=10"}, 1},
        {"radio cell outside the grid", {"aux", "pipPositionRadio=9,9"}, 1},
        // Text the page would shape or read only in part is not stored as something else.
        {"plate of letters the field drops", {"basic", cjkPlate}, 1},
        {"plate the field cuts to 8", {"basic", "carNumberField=ABCDEFGHI"}, 1},
        {"plate with a hyphen and blanks", {"basic", "carNumberField=12-AB 34"}, 1},
        {"threshold with trailing text", {"basic", "gsensorSensitivityDrivingSeg=5",
                                          "gsensorSensitivityThresholdXDrivingField=1-2"}, 1},
        {"threshold with letters", {"basic", "gsensorSensitivityDrivingSeg=5",
                                    "gsensorSensitivityThresholdYDrivingField=0.3abc"}, 1},
        {"threshold with two points", {"basic", "gsensorSensitivityParkingSeg=5",
                                       "gsensorSensitivityThresholdZParkingField=1.0.0"}, 1},
        {"threshold finer than a hundredth", {"basic", "gsensorSensitivityDrivingSeg=5",
                                              "gsensorSensitivityThresholdXDrivingField=0.555"}, 1},
        {"threshold emptied", {"basic", "gsensorSensitivityDrivingSeg=5", "gsensorSensitivityThresholdXDrivingField="}, 1},
    };
    // One snapshot serves all cases, because each of them must leave the same file behind. If one
    // case does write, the cases after it fail too, so look at the first failure.
    const auto before = treeSnapshot(dir);
    for (const Case& refusal : cases) {
        std::vector<std::string> args{"apply", path};
        args.insert(args.end(), refusal.pageAndChanges.begin(), refusal.pageAndChanges.end());
        const ZelvoCliRun run = runConfig(args);
        EXPECT_EQ(run.exitCode, refusal.exitCode) << refusal.what;
        // Exactly one newline means that the message is a single line and is properly ended.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << refusal.what << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << refusal.what;
        EXPECT_EQ(treeSnapshot(dir), before) << refusal.what;
    }
}

TEST_F(ConfigPagesCommand, MalformedCommandLinesExitWithTwo)
{
    // The file exists and the page and change are valid where given, so each line is wrong in its
    // form alone: too few arguments, too many, or an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {"view"},
        {"view", path, path},
        {"view", path, "--xml"},
        {"apply"},
        {"apply", path},
        {"apply", path, "video"},
        {"apply", path, "video", "wdr=0", "--force"},
    };
    const auto before = treeSnapshot(dir);
    for (const auto& args : cases) {
        const ZelvoCliRun run = runConfig(args);
        EXPECT_EQ(run.exitCode, 2) << args.size();
        EXPECT_TRUE(run.out.empty());
        // One line: the problem and the usage of the subcommand.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // args[0] is the subcommand, so a malformed view must print the usage of view and a
        // malformed apply that of apply.
        EXPECT_NE(run.err.find("usage: zelvo config " + args[0] + " FILE"), std::string::npos) << run.err;
    }
    EXPECT_EQ(treeSnapshot(dir), before);
}

TEST_F(ConfigPagesCommand, BasicPageChangesFollowTheGivenOrder)
{
    // The custom segment enables the threshold fields, so the field is accepted after it.
    const ZelvoCliRun run = runConfig({"apply", path, "basic", "gsensorSensitivityDrivingSeg=5",
                                       "gsensorSensitivityThresholdXDrivingField=1.2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const _FILEDATA written = readRecord();
    // Thresholds are stored in hundredths, so the text 1.2 becomes 120.
    EXPECT_EQ(written.gsen_x_threshold, 120);
    EXPECT_TRUE(sealed(written));
}

TEST_F(ConfigPagesCommand, BasicPageRefusalGivesThePagesMessageAndLeavesTheFileUntouched)
{
    const auto before = treeSnapshot(dir);
    // 2.0 lies above the upper limit of 1.5. The segment change before it is acceptable, yet it
    // must not reach the file either.
    const ZelvoCliRun run = runConfig({"apply", path, "basic", "gsensorSensitivityDrivingSeg=5",
                                       "gsensorSensitivityThresholdXDrivingField=2.0"});
    EXPECT_EQ(run.exitCode, 1);
    // The expected text is built from the same message key and limits, so a change of wording
    // needs no edit here. It is searched for within stderr because the command may print more
    // around it.
    const std::string message = ZLVMessage{"msg.gsensor_outofrange_fmt", {0.05, 1.5}}.englishText();
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(treeSnapshot(dir), before);
}

TEST_F(ConfigPagesCommand, PlateAndThresholdTextsGivenAsStoredAreStored)
{
    // The plate fills all eight bytes of its field. The thresholds show short forms that are
    // accepted: ".5" has no leading digit and "1" has no decimals.
    const ZelvoCliRun run = runConfig({"apply", path, "basic", "carNumberField=12AB34cd", "gsensorSensitivityDrivingSeg=5",
                                       "gsensorSensitivityThresholdXDrivingField=.5",
                                       "gsensorSensitivityThresholdYDrivingField=1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const _FILEDATA written = readRecord();
    // The length is passed explicitly because a plate of eight characters leaves no room for a
    // terminating zero.
    EXPECT_EQ(std::string(written.szPlateNumber, sizeof written.szPlateNumber), "12AB34cd");
    // Nobody sets this flag on the command line; sealing derives it from the plate text.
    EXPECT_EQ(written.osd_plate_flag, 1);
    EXPECT_EQ(written.gsen_x_threshold, 50);
    EXPECT_EQ(written.gsen_y_threshold, 100);
    EXPECT_TRUE(sealed(written));
}

TEST_F(ConfigPagesCommand, AlertsRaisedByChangesGoToStderr)
{
    // A warning is not a refusal: the exit code stays 0 and the change is stored. No default field
    // holds 10000, so the value checked below must come from this change.
    const ZelvoCliRun run = runConfig({"apply", path, "basic", "powerVoltageCombo=2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Warning: "), std::string::npos) << run.err;
    EXPECT_EQ(readRecord().sd_mem_always_reserved, 10000u);
}

} // namespace

// Two scripts changing different pages of one file at once: each reads, changes and writes the
// whole record, so without taking turns the later writer put back what the earlier one changed
// (15 lost updates in 50 pairs), and a writer could even find the file replaced under its own
// write ("its link leads to no file by name"). Real processes, started together, 50 pairs.
TEST_F(ConfigPagesCommand, RacingWritersOfOneFileLoseNoUpdate)
{
    constexpr int kPairs = 50;
    const QString file = QString::fromStdString(path);
    const QStringList video{"config", "apply", file, "video", "videoBrightnessRear=4"};
    const QStringList basic{"config", "apply", file, "basic", "gsensorSensitivityDrivingSeg=5",
                            "gsensorSensitivityThresholdXDrivingField=1.2"};
    int lostUpdates = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        // Every pair starts from the unchanged record. Otherwise the values stored by the previous
        // pair would hide an update lost in this one.
        ASSERT_EQ(writeSettingFile(start, path), std::nullopt);
        QProcess first, second;
        // Alternate which one starts first, so either may win the race.
        first.start(QString::fromUtf8(BuildTree::zelvoProgram()), pair % 2 ? video : basic);
        second.start(QString::fromUtf8(BuildTree::zelvoProgram()), pair % 2 ? basic : video);
        // An argument of -1 waits without a time limit, so a slow machine cannot end the wait
        // early.
        ASSERT_TRUE(first.waitForFinished(-1) && second.waitForFinished(-1));
        for (QProcess* writer : {&first, &second}) {
            EXPECT_EQ(writer->exitCode(), 0) << "pair " << pair;
            EXPECT_EQ(writer->readAllStandardError().toStdString(), "") << "pair " << pair;
        }
        const _FILEDATA written = readRecord();
        // The start record holds neither value, its rear brightness being 2, so each value proves
        // that one writer's change survived.
        const bool both = written.vid_brightness_R == 4 && written.gsen_x_threshold == 120;
        lostUpdates += both ? 0 : 1;
        EXPECT_TRUE(sealed(written)) << "pair " << pair;
    }
    EXPECT_EQ(lostUpdates, 0) << "of " << kPairs << " racing pairs";
    EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"config.bin"}) << "no lock file or leftover beside it";
}
