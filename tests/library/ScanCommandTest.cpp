#include "RecordingTree.h"

#include <gtest/gtest.h>

#include "ZelvoCli.h"

#include <QStringList>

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

} // namespace
