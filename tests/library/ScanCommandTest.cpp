#include "BuildTree.h"
#include "OddCard.h"
#include "RecordingTree.h"

#include "cli/CliText.h"
#include "library/ZLVMediaScanner.h"

#include <gtest/gtest.h>

#include "JsonPathBytes.h"
#include "ZelvoCli.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

ZelvoCliRun runCli(const std::vector<std::string>& args)
{
    return runZelvo(args);
}

// A name of 22 characters with a tab and a line break in it, accepted as an unknown-prefix
// recording: the text output must keep it on one line.
const std::string kAwkwardName = "a\tb\nc20240307_150409_F.mp4";

class ScanCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.files({"DCIM/alwa_20240307_150409_F.mp4", "DCIM/alwa_20240307_150409_R.mp4", "EVENT/evnt_20240307_150409_F.mp4",
            "park_20240308_010203_R.mp4", "evnt_19691231_120000_F.mp4", "DCIM/clip.mp4", "DCIM/" + kAwkwardName});
    }
    RecordingTree tree;
};

TEST_F(ScanCommandTest, TextListsOneTabSeparatedLinePerEntryInListOrder)
{
    const std::string r = tree.root();
    const ZelvoCliRun run = runCli({"scan", r});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
        "event\tunknown\t\t\tevnt_19691231_120000_F.mp4\t" + r + "/evnt_19691231_120000_F.mp4\n"
        "always\tfront\t\t\ta\\tb\\nc20240307_150409_F.mp4\t" + r + "/DCIM/a\\tb\\nc20240307_150409_F.mp4\n"
        "event\tfront\t2024-03-07\t15:04:09\tevnt_20240307_150409_F.mp4\t" + r + "/EVENT/evnt_20240307_150409_F.mp4\n"
        "always\tfront\t2024-03-07\t15:04:09\talwa_20240307_150409_F.mp4\t" + r + "/DCIM/alwa_20240307_150409_F.mp4\n"
        "always\trear\t2024-03-07\t15:04:09\talwa_20240307_150409_R.mp4\t" + r + "/DCIM/alwa_20240307_150409_R.mp4\n"
        "parking\trear\t2024-03-08\t01:02:03\tpark_20240308_010203_R.mp4\t" + r + "/park_20240308_010203_R.mp4\n");
}

TEST_F(ScanCommandTest, JsonCarriesTheSameEntriesWithTheirGroup)
{
    const std::string r = tree.root();
    const ZelvoCliRun run = runCli({"scan", "--json", r + "/DCIM/"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
        "{\"entries\":["
        "{\"kind\":\"always\",\"camera\":\"front\",\"date\":\"\",\"time\":\"\",\"file\":\"a\\tb\\nc20240307_150409_F.mp4\","
        "\"path\":\"" + r + "/DCIM/a\\tb\\nc20240307_150409_F.mp4\",\"group\":\"a\\tb\\nc20240307_150409\"},"
        "{\"kind\":\"always\",\"camera\":\"front\",\"date\":\"2024-03-07\",\"time\":\"15:04:09\",\"file\":\"alwa_20240307_150409_F.mp4\","
        "\"path\":\"" + r + "/DCIM/alwa_20240307_150409_F.mp4\",\"group\":\"alwa_20240307_150409\"},"
        "{\"kind\":\"always\",\"camera\":\"rear\",\"date\":\"2024-03-07\",\"time\":\"15:04:09\",\"file\":\"alwa_20240307_150409_R.mp4\","
        "\"path\":\"" + r + "/DCIM/alwa_20240307_150409_R.mp4\",\"group\":\"alwa_20240307_150409\"}"
        "]}\n");
}

TEST_F(ScanCommandTest, BadArgumentsAndUnreadableFoldersFailWithOneLine)
{
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"scan"}, 2},
        {{"scan", tree.root(), tree.root()}, 2},
        {{"scan", tree.root(), "--csv"}, 2},
        {{"scan", tree.path("missing")}, 1},
        {{"scan", tree.path("park_20240308_010203_R.mp4"), "--json"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const ZelvoCliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// A list that does not reach its reader (a full disk) is a failure with the reason, not a
// success: a short list fails when it is flushed, a long one at its first piece.
TEST_F(ScanCommandTest, ListThatCannotBeWrittenFails)
{
    RecordingTree longList;
    fillOddCard(longList);
    for (const std::string& folder : {tree.root(), longList.root()}) {
        SCOPED_TRACE(folder);
        QProcess cli;
        cli.setStandardOutputFile(QStringLiteral("/dev/full"));
        cli.start(QString::fromUtf8(BuildTree::zelvoProgram()), {"scan", QString::fromStdString(folder)});
        cli.waitForFinished(-1);
        EXPECT_EQ(cli.exitCode(), 1);
        EXPECT_EQ(cli.readAllStandardError().toStdString(), "zelvo: cannot write the list: No space left on device\n");
    }
}

// The tool prints from its own compact listing; what it prints must be the viewer's list, field
// for field, on every name that has made a listing go wrong, and across the many pieces in
// which a long list is written.
TEST(ScanCommandListTest, PrintsTheViewersListOfAnOddCard)
{
    RecordingTree tree;
    fillOddCard(tree);
    const std::vector<ZLVMediaPtr> medias = ZLVMediaScanner::scan(tree.root());
    const char* const kinds[] = {"always", "parking", "event"};
    const char* const cameras[] = {"front", "rear", "unknown"};
    std::string text;
    std::string json = "{\"entries\":[";
    for (const ZLVMediaPtr& media : medias) {
        text += std::string(kinds[media->mediaDivision]) + '\t' + cameras[media->mediaDirection] + '\t'
            + media->dateText() + '\t' + media->timeText() + '\t' + lineSafe(media->fileName()) + '\t'
            + lineSafe(media->path) + '\n';
        json += std::string(json.back() == '[' ? "" : ",") + "{\"kind\":" + jsonQuoted(kinds[media->mediaDivision])
            + ",\"camera\":" + jsonQuoted(cameras[media->mediaDirection]) + ",\"date\":" + jsonQuoted(media->dateText())
            + ",\"time\":" + jsonQuoted(media->timeText()) + ",\"file\":" + jsonQuoted(media->fileName())
            + ",\"path\":" + jsonQuoted(media->path) + ",\"group\":" + jsonQuoted(media->mediaGroupName()) + "}";
    }
    json += "]}\n";
    ASSERT_GT(text.size(), 64 * 1024u); // more than one piece of output

    const struct {
        std::vector<std::string> args;
        const std::string& expected;
    } cases[] = {
        {{"scan", tree.root()}, text},
        {{"scan", tree.root(), "--json"}, json},
    };
    // The card's one name with a date that does not exist is listed as named, and said so.
    const std::string impossibleDate = "zelvo: listed 1 recording whose name carries a date that does not exist "
                                       "(such as 30 February or 24:60) as named, the first '"
        + tree.path("DCIM/200/park_20240230_246060_R.mp4") + "'; `zelvo trips` leaves it out\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const ZelvoCliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, impossibleDate);
        EXPECT_TRUE(run.out == c.expected) << "first difference at byte "
            << std::mismatch(run.out.begin(), run.out.end(), c.expected.begin(), c.expected.end()).first - run.out.begin();
    }
}

// The list stays complete as far as it goes and the exit status 0, but what was left out is
// said on stderr, one line per reason. The unreadable folder is met as an unprivileged user
// would meet it: a root walk reads every folder.
TEST(ScanCommandOmissionsTest, SaysOnStderrWhatWasLeftOutAndWhy)
{
    struct Case {
        const char* what;
        std::function<void(const RecordingTree&, std::unique_ptr<DeepFolder>&)> build;
        std::size_t listed;
        std::function<std::string(const RecordingTree&)> message;
    };
    const Case cases[] = {
        {"more recordings than a list holds",
            [](const RecordingTree& tree, std::unique_ptr<DeepFolder>&) {
                for (int moment = 0; moment < int(ZLVMediaScanner::kMediaCap) + 3; ++moment) {
                    char name[40];
                    std::snprintf(name, sizeof name, "big/alwa_20240307_%02d%02d%02d_F.mp4", moment / 3600,
                        moment / 60 % 60, moment % 60);
                    tree.file(name);
                }
            },
            ZLVMediaScanner::kMediaCap,
            [](const RecordingTree& tree) {
                return "zelvo: listed 15000 of 15003 recordings in '" + tree.root()
                    + "': a list holds at most 15000, the first in time; left out the 3 that began from "
                      "2024-03-07 04:10:00 to 2024-03-07 04:10:02\n";
            }},
        {"names whose date does not exist, listed as named",
            [](const RecordingTree& tree, std::unique_ptr<DeepFolder>&) {
                tree.files({"a/alwa_20240230_100000_F.mp4", "a/alwa_20240307_246000_R.mp4", "a/alwa_20240307_100000_F.mp4"});
            },
            3,
            [](const RecordingTree& tree) {
                return "zelvo: listed 2 recordings whose name carries a date that does not exist (such as 30 February "
                       "or 24:60) as named, the first '" + tree.path("a/alwa_20240230_100000_F.mp4")
                    + "'; `zelvo trips` leaves them out\n";
            }},
        {"a folder that cannot be read",
            [](const RecordingTree& tree, std::unique_ptr<DeepFolder>&) {
                tree.files({"open/alwa_20240307_150409_F.mp4", "closed/alwa_20240307_150409_R.mp4"});
                chmod(tree.path("closed").c_str(), 0);
            },
            1,
            [](const RecordingTree& tree) {
                return "zelvo: left out 1 folder that cannot be read, the first '" + tree.path("closed")
                    + "': Permission denied\n";
            }},
        {"paths too long to open",
            [](const RecordingTree& tree, std::unique_ptr<DeepFolder>& deep) {
                tree.file("alwa_20240307_150409_F.mp4");
                deep = std::make_unique<DeepFolder>(tree.root(), ZLVMediaScanner::longestOpenablePath() - 5);
                deep->file("alwa_20240307_150409_R.mp4");
                deep->folder("subfolder");
            },
            1,
            [](const RecordingTree&) {
                return std::string("zelvo: left out 2 folders or recordings whose path is longer than the system "
                                   "opens (4095 bytes)\n");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingTree tree;
        chmod(tree.root().c_str(), 0755);
        std::unique_ptr<DeepFolder> deep;
        c.build(tree, deep);
        QStringList command = {QString::fromUtf8(BuildTree::zelvoProgram()), "scan", QString::fromStdString(tree.root())};
        if (geteuid() == 0)
            command = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"} + command;
        QProcess cli;
        cli.start(geteuid() == 0 ? QStringLiteral("setpriv") : command.takeFirst(), command);
        cli.waitForFinished(-1);
        chmod(tree.path("closed").c_str(), 0700);

        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 0);
        EXPECT_EQ(QByteArray(cli.readAllStandardOutput()).count('\n'), qsizetype(c.listed));
        EXPECT_EQ(cli.readAllStandardError().toStdString(), c.message(tree));
    }
}

} // namespace

// A folder whose name is not UTF-8 (a card written by a system of another code page): its
// recordings' JSON paths name the real files (before, the bytes came out as Latin-1 characters,
// the path of no file), and the output stays valid UTF-8.
TEST(ScanCommandNames, JsonPathsNameFilesInFoldersThatAreNotUtf8)
{
    RecordingTree tree;
    const std::string folder = "DCIM/caf\xe9 \xff\xfe";
    const std::string recording = tree.file(folder + "/alwa_20240307_150409_F.mp4");
    const ZelvoCliRun run = runCli({"scan", "--json", tree.root()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(utf8Text(run.out), run.out) << "not valid UTF-8";
    EXPECT_NE(run.out.find("caf\\udce9 \\udcff\\udcfe/alwa_20240307_150409_F.mp4"), std::string::npos) << run.out;
    const std::vector<std::string> paths = jsonPathBytes(run.out, "path");
    ASSERT_EQ(paths, std::vector<std::string>{recording});
    struct stat status {};
    EXPECT_EQ(::stat(paths[0].c_str(), &status), 0) << "the path names the file";
}
