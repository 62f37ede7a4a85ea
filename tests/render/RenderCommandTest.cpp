// `zelvo render` as scripts run it: its usage errors and unreadable inputs (one line, the exit
// code of the other commands, nothing written), and a moment and a trip rendered.
#include "RenderFixture.h"
#include "ZelvoCli.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/types.h>

using namespace render_test;

namespace {

// Counts line ends, not lines: "a\nb" gives 1, and a last line without its line end is not
// counted. A count of 1 below therefore also asks that the message ends its line.
std::size_t linesOf(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Every row runs the real program on the same short drive. The folder is compared once, after the
// last row, so a file left behind by any of them fails the test without telling which row it was.
TEST(RenderCommand, UsageErrorsAndUnreadableInputsSayOneLineAndWriteNothing)
{
    // One silent recording of two seconds, from 09:00:00 to 09:00:02. The rows below depend on
    // that: "--from 5" lies past its end, and 10:00:00 meets no trip.
    const GeneratedDrive drive(1, 2, false);
    const QString front = drive.folder.filePath("alwa_20240307_090000_F.mp4");
    const QString out = drive.folder.filePath("out.mp4");
    // Exit code 2 stands for a command line that is wrong in itself, 1 for one that reads well but
    // names something that cannot be used. `says` is only a fragment, looked for anywhere in the
    // message, so the wording around it may change.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {{}, 2, "usage: zelvo render"},
        {{out}, 2, "usage: zelvo render"},
        {{out, "--moment", front, "--trip", drive.folder.path(), "--at", kDriveStart}, 2, "usage: zelvo render"},
        {{out, "--trip", drive.folder.path()}, 2, "--trip goes with --at"},
        {{out, "--moment", front, "--layout", "grid"}, 2, "unknown value for --layout"},
        {{out, "--moment", front, "--pip-corner", "middle"}, 2, "unknown value for --pip-corner"},
        {{out, "--moment", front, "--size", "4k"}, 2, "unknown value for --size"},
        {{out, "--moment", front, "--audio", "both"}, 2, "unknown value for --audio"},
        {{out, "--moment", front, "--overlay", "time,weather"}, 2, "unknown value for --overlay"},
        {{out, "--moment", front, "--overlay", "time", "--no-overlay"}, 2, "one of --overlay, --no-overlay"},
        {{out, "--moment", front, "--from", "-3"}, 2, "--from takes seconds"},
        {{out, "--moment", front, "--from", "3", "--to", "2"}, 2, "--to must lie after --from"},
        {{out, "--moment", front, "--to"}, 2, "--to takes a value"},
        {{out, "--moment", front, "--fast"}, 2, "unknown option '--fast'"},
        {{out, "extra.mp4", "--moment", front}, 2, "render writes one file"},
        {{out, "--trip", drive.folder.path(), "--at", "2024-03-07 25:00:00"}, 2, "--at takes"},
        {{out, "--moment", drive.folder.filePath("alwa_20240307_100000_F.mp4")}, 1, "cannot read"},
        {{out, "--moment", drive.folder.path()}, 1, "is not a recording"},
        {{out, "--trip", front, "--at", kDriveStart}, 1, "is not a folder"},
        {{out, "--trip", drive.folder.path(), "--at", "2024-03-07 10:00:00"}, 1, "no trip in"},
        {{out, "--moment", front, "--from", "5"}, 1, "does not lie inside"},
        {{drive.folder.filePath("no/such/out.mp4"), "--moment", front}, 1, "cannot read"},
    };
    // Taken after the drive was generated, so its recordings belong to the expected state. Only
    // paths are compared, not contents.
    const std::set<std::string> before = treeOf(drive.folder.path());
    for (const auto& example : cases) {
        SCOPED_TRACE(example.arguments.join(' ').toStdString());
        const ZelvoCliRun run = runZelvo(QStringList{"render"} + example.arguments);
        EXPECT_EQ(run.exitCode, example.exitCode);
        EXPECT_EQ(linesOf(run.err), 1u) << run.err;
        // Searching backwards from position 0 can match at the very start only, so this gives 0 or
        // npos: a test for the prefix.
        EXPECT_EQ(run.err.rfind("zelvo: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(example.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_EQ(treeOf(drive.folder.path()), before);
}

TEST(RenderCommand, RendersAMomentAndATrip)
{
    // Two recordings with sound, starting at 09:00:00 and 09:00:02: four seconds, or 40 frames at
    // 10 a second. The trip's frame and chapter counts below follow from this.
    const GeneratedDrive drive(2, 2, true);
    const QString front = drive.folder.filePath("alwa_20240307_090000_F.mp4");
    const QString moment = drive.folder.filePath("moment.mp4");
    // As cron or ssh without a session run it: no runtime folder. Qt is given a private one of its
    // own, in the temporary folder, and it is gone afterwards.
    QProcessEnvironment sessionless = QProcessEnvironment::systemEnvironment();
    sessionless.remove("XDG_RUNTIME_DIR");
    // Lives until the end of the test, so the check that it is empty looks at a folder that still
    // exists.
    const QTemporaryDir temporary;
    sessionless.insert("TMPDIR", temporary.path());
    const ZelvoCliRun made = runZelvo({"render", moment, "--moment", front, "--from", "0.5", "--size", "720",
                                       "--pip-corner", "tl", "--overlay", "time,speed,g,map,distance"},
                                      sessionless);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // Not a terminal: no progress line, and nothing else either.
    EXPECT_EQ(made.err, "");
    // Hidden entries count as well, so the private runtime folder must be gone, not just emptied.
    EXPECT_TRUE(treeOf(temporary.path()).empty());
    // The picture, the sound, then the chapters' own text track.
    EXPECT_EQ(probe(moment.toStdString(), {"-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0"})
                  .rfind("h264,1280,720\naac\n", 0),
              0u);

    const QString trip = drive.folder.filePath("trip.mp4");
    // 09:00:03 falls into the second recording, yet the whole trip is rendered: the time only
    // picks the trip, it does not cut it.
    const ZelvoCliRun joined = runZelvo({"render", trip, "--trip", drive.folder.path(), "--at", "2024-03-07 09:00:03",
                                         "--layout", "side", "--audio", "rear", "--no-overlay", "--size", "source"});
    ASSERT_EQ(joined.exitCode, 0) << joined.err;
    // ffprobe writes the fields in its own order, not in the order asked for: the width 640 comes
    // first, then the 40 frames it counted by decoding.
    EXPECT_EQ(probe(trip.toStdString(), {"-count_frames", "-select_streams", "v", "-show_entries",
                                         "stream=nb_read_frames,width", "-of", "csv=p=0"}),
              "640,40\n");
    // One chapter id is printed on each line, so the number of lines is the number of chapters,
    // one for each recording.
    EXPECT_EQ(linesOf(probe(trip.toStdString(), {"-show_entries", "chapter=id", "-of", "csv=p=0"})), 2u);
}

// Ctrl+C (SIGINT) during the render: the video so far is removed, one line says so.
TEST(RenderCommand, AnInterruptLeavesNothingBehind)
{
    // A render that finished before the signal reached it would exit with 0 and fail the test, so
    // the recording must stay long enough to be interrupted.
    const GeneratedDrive drive(1, 4, true);
    // A folder apart from the recordings, so that anything found in it comes from the render.
    const QString output = drive.folder.filePath("out");
    ASSERT_TRUE(QDir().mkpath(output));
    // Started directly, because the signal has to be sent while the program is still running.
    QProcess cli;
    cli.start(QString::fromUtf8(BuildTree::zelvoProgram()),
              {"render", output + "/video.mp4", "--moment", drive.folder.filePath("alwa_20240307_090000_F.mp4")});
    // The render has begun once its hidden staging folder is there.
    const auto staging = [&] {
        return !QDir(output).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    };
    // Bounds the wait: a render that never makes its folder fails at the assertion below instead
    // of hanging the test.
    const QDeadlineTimer patience(60000);
    while (!staging() && cli.state() != QProcess::NotRunning && !patience.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(staging()) << cli.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
    ASSERT_TRUE(cli.waitForFinished(60000));
    // A process killed by the signal itself would count as a crash. A normal exit shows that the
    // program caught it and ended on its own.
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 1);
    const std::string err = cli.readAllStandardError().toStdString();
    EXPECT_NE(err.find("zelvo: render cancelled, nothing written\n"), std::string::npos) << err;
    // The hidden staging folder would be listed here too, so it must be gone along with the video.
    EXPECT_TRUE(treeOf(output).empty());
}

} // namespace
