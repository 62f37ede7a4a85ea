/*
 * Runs the telemetry command of the zelvo program on small recordings built here and compares exit
 * code, standard output and standard error with the expected text. The fixture writes one
 * recording of two records and three NMEA sentences before each test; the JSON, CSV and GPX tests
 * share it, so changing those records changes the expected text of all three. Tests for an odd
 * unit byte and an unknown hemisphere letter write their own file. The rest cover unusable files,
 * wrong arguments and an output that cannot be written.
 */
#include "BuildTree.h"
#include "TelemetryTestFiles.h"

#include "ZelvoCli.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

using Mp4BoxBuilder::TelemetryRecord;

namespace {

ZelvoCliRun runCli(const QStringList& args)
{
    return runZelvo(QStringList{"telemetry"} + args);
}

class TelemetryCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The x, y and z values are stored in 1/256 steps, so 256 reads as 1 and -384 as -1.5.
        // Each sentence yields a fix that keeps what earlier ones set: the second has the speed
        // and time of the RMC, and the third, which has no coordinates, still has the position of
        // the second.
        const std::vector<TelemetryRecord> records{
            {7, 256, -384, 0, 3, '9',
             "$GPRMC,123519.000,A,,,,,10,84.5,230394*00\r\n$GPGGA,1,3730.5,S,12700.0,E,1,08,0.9*00\r\n"},
            {8, 0, 0, 256, -1, '\0', "$GPGGA,2,,,,,0,05,1.5*00\r\n"},
        };
        recording = QString::fromStdString(files.write("alwa_20240101_120000_F.mp4", Mp4BoxBuilder::telemetryFile(records)));
    }
    TelemetryTestFiles files;
    QString recording;
};

TEST_F(TelemetryCommandTest, JsonListsRecordsAndFixes)
{
    // JSON is the format when none is named, so both calls have to print the same.
    for (const QStringList& args : {QStringList{recording}, QStringList{recording, "--json"}}) {
        const ZelvoCliRun run = runCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // A position appears both as stored and in signed degrees: 3730.5 S is 37 + 30.5/60 =
        // 37.50833, negative for south. HDOP 0.9 shows the float it was rounded to. Fix 0 comes
        // from the RMC alone, so its position is null.
        EXPECT_EQ(run.out,
                  "{\"records\":["
                  "{\"time\":7,\"x\":1,\"y\":-1.5,\"z\":0,\"t\":3,\"unit\":\"9\"},"
                  "{\"time\":8,\"x\":0,\"y\":0,\"z\":1,\"t\":-1,\"unit\":\"\"}],"
                  "\"fixes\":["
                  "{\"latitude\":null,\"ns\":null,\"longitude\":null,\"ew\":null,\"lat\":null,\"lon\":null,"
                  "\"speed_knots\":10,\"course\":84.5,\"hdop\":0,\"satellites\":0,\"utc\":\"2094-03-23 12:35:19.000\"},"
                  "{\"latitude\":3730.5,\"ns\":\"S\",\"longitude\":12700,\"ew\":\"E\",\"lat\":-37.508333333333333,"
                  "\"lon\":127,\"speed_knots\":10,\"course\":84.5,\"hdop\":0.89999997615814209,\"satellites\":8,"
                  "\"utc\":\"2094-03-23 12:35:19.000\"},"
                  "{\"latitude\":3730.5,\"ns\":\"S\",\"longitude\":12700,\"ew\":\"E\",\"lat\":-37.508333333333333,"
                  "\"lon\":127,\"speed_knots\":10,\"course\":84.5,\"hdop\":1.5,\"satellites\":5,"
                  "\"utc\":\"2094-03-23 12:35:19.000\"}]}\n");
    }
}

// Record 0 shows fix 0 on the map and fix 0 (of three) in the status fields; record 1 shows fix 1
// on the map and fix 2 in the status fields.
TEST_F(TelemetryCommandTest, CsvPicksFixesAsTheViewerDoes)
{
    const ZelvoCliRun run = runCli({recording, "--csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Speed is in km/h in both rows, whatever the unit character: 10 knots are 18.52, cut to 18.
    // Row 0 has no coordinates because fix 0 precedes the first GGA; row 1 joins the position of
    // fix 1 with the HDOP 1.5 and 5 satellites of fix 2.
    EXPECT_EQ(run.out,
              "record,time,x,y,z,unit,latitude,longitude,speed_kmh,hdop,satellites\n"
              "0,7,1,-1.5,0,9,,,18,0,0\n"
              "1,8,0,0,1,,-37.50833333333333,127,18,1.5,5\n");
}

// A unit byte that is no text (0xFF) is one character, the same in CSV as in JSON: before, the
// CSV carried the raw byte, which is not UTF-8.
TEST_F(TelemetryCommandTest, AUnitByteThatIsNoTextIsTheSameCharacterInCsvAndJson)
{
    // The record has no NMEA text and so no fix, which leaves the five columns after the unit
    // empty.
    const QString odd = QString::fromStdString(
        files.write("alwa_20240101_120100_F.mp4", Mp4BoxBuilder::telemetryFile({{7, 0, 0, 0, 0, '\xff', ""}})));
    const ZelvoCliRun csv = runCli({odd, "--csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // The byte 0xFF is read as the code point U+00FF, which UTF-8 writes as C3 BF.
    EXPECT_EQ(csv.out, "record,time,x,y,z,unit,latitude,longitude,speed_kmh,hdop,satellites\n"
                       "0,7,0,0,0,\xc3\xbf,,,,,\n");
    const ZelvoCliRun json = runCli({odd, "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"unit\":\"\\u00ff\""), std::string::npos) << json.out;
}

// Record 0 gives two fixes (date, then position) and record 1 one more at the same second: one
// moment, so one point, with the position paired with its own time.
TEST_F(TelemetryCommandTest, GpxHoldsOnePointPerMoment)
{
    const ZelvoCliRun run = runCli({recording, "--gpx"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Fix 0 has a time but no position and gives no point. Fixes 1 and 2 share position and second
    // and become one, with the speed left in knots.
    EXPECT_EQ(run.out,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"zelvo\" xmlns=\"http://www.topografix.com/GPX/1/1\""
              " xmlns:zelvo=\"urn:zelvo:gpx:1\">\n"
              "  <trk>\n    <trkseg>\n"
              "      <trkpt lat=\"-37.508333333\" lon=\"127.000000000\"><time>2094-03-23T12:35:19.000Z</time>"
              "<extensions><zelvo:speed_knots>10</zelvo:speed_knots></extensions></trkpt>\n"
              "    </trkseg>\n  </trk>\n</gpx>\n");
}

// A hemisphere letter other than N, S, E, W says nothing about the side of the earth: the fix
// keeps the camera's own values but has no position in any output.
TEST_F(TelemetryCommandTest, AFixWithAnUnknownHemisphereHasNoPosition)
{
    // The position is complete apart from the lower-case n, so that letter alone takes it away.
    const std::vector<TelemetryRecord> records{
        {1, 0, 0, 256, 0, '9', "$GPRMC,123519.000,A,,,,,10,84.5,230394*00\r\n$GPGGA,1,3730.5,n,12700.0,E,1,08,0.9*00\r\n"},
    };
    const QString bad = QString::fromStdString(files.write("alwa_20240101_120100_F.mp4", Mp4BoxBuilder::telemetryFile(records)));
    // Each format leaves the position out in its own way: null degrees in JSON beside the stored
    // 3730.5 and n, empty columns in CSV, a track segment without points in GPX. None of this is
    // an error, so the exit code stays 0.
    const struct {
        const char* format;
        std::string expected;
    } cases[] = {
        {"--json", "{\"records\":[{\"time\":1,\"x\":0,\"y\":0,\"z\":1,\"t\":0,\"unit\":\"9\"}],\"fixes\":["
                   "{\"latitude\":null,\"ns\":null,\"longitude\":null,\"ew\":null,\"lat\":null,\"lon\":null,"
                   "\"speed_knots\":10,\"course\":84.5,\"hdop\":0,\"satellites\":0,\"utc\":\"2094-03-23 12:35:19.000\"},"
                   "{\"latitude\":3730.5,\"ns\":\"n\",\"longitude\":12700,\"ew\":\"E\",\"lat\":null,\"lon\":null,"
                   "\"speed_knots\":10,\"course\":84.5,\"hdop\":0.89999997615814209,\"satellites\":8,"
                   "\"utc\":\"2094-03-23 12:35:19.000\"}]}\n"},
        {"--csv", "record,time,x,y,z,unit,latitude,longitude,speed_kmh,hdop,satellites\n"
                  "0,1,0,0,1,9,,,18,0.9,8\n"},
        {"--gpx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<gpx version=\"1.1\" creator=\"zelvo\" xmlns=\"http://www.topografix.com/GPX/1/1\""
                  " xmlns:zelvo=\"urn:zelvo:gpx:1\">\n"
                  "  <trk>\n    <trkseg>\n    </trkseg>\n  </trk>\n</gpx>\n"},
    };
    for (const auto& c : cases) {
        const ZelvoCliRun run = runCli({bad, c.format});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.expected) << c.format;
    }
}

TEST_F(TelemetryCommandTest, FailuresLeaveStdoutEmpty)
{
    // This file can be opened and holds a box, but no telemetry, so it fails later than the three
    // paths below.
    const std::string notRecording = files.write("notes.mp4", Mp4BoxBuilder::box("free", {1, 2, 3}));
    // Nothing may wait on a FIFO for a writer that never comes.
    const QString fifo = QString::fromStdString(files.path("fifo.mp4"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString missing = QString::fromStdString(files.path("missing.mp4"));
    // An empty name gives the folder of the test files itself.
    const QString folder = QString::fromStdString(files.path(""));
    // Exit code 1 stands for a file that cannot be used, 2 for wrong arguments: no recording, an
    // unknown format, two formats or two recordings. An empty reason leaves the wording unchecked.
    const struct {
        QStringList args;
        int exitCode;
        std::string reason;
    } cases[] = {
        {{missing}, 1, "zelvo: cannot read '" + missing.toStdString() + "': No such file or directory\n"},
        {{fifo}, 1, "zelvo: cannot read '" + fifo.toStdString() + "': not a regular file\n"},
        {{folder}, 1, "zelvo: cannot read '" + folder.toStdString() + "': not a regular file\n"},
        {{QString::fromStdString(notRecording)}, 1, ""},
        {{}, 2, ""},
        {{recording, "--xml"}, 2, ""},
        {{recording, "--csv", "--gpx"}, 2, ""},
        {{recording, recording}, 2, ""},
    };
    for (const auto& c : cases) {
        const ZelvoCliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        // Has to come before the next check: on an empty string find gives npos and size() - 1
        // wraps to the same value, so the comparison would pass.
        ASSERT_FALSE(run.err.empty());
        // The first newline is also the last character, so the message is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        if (!c.reason.empty()) {
            EXPECT_EQ(run.err, c.reason);
        }
    }
}

TEST_F(TelemetryCommandTest, AnOutputThatCannotBeWrittenFails)
{
    QProcess cli;
    // On Linux every write to /dev/full fails for lack of space. Buffered output may report this
    // only when it is flushed, so a check of the early writes alone would miss it.
    cli.setStandardOutputFile(QStringLiteral("/dev/full"));
    cli.start(QString::fromUtf8(BuildTree::zelvoProgram()), {"telemetry", recording});
    // Waits without a time limit, because the exit code is not valid until the process has ended.
    cli.waitForFinished(-1);
    // The recording itself is good, so the 1 comes from the failed write alone.
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_EQ(cli.readAllStandardError().toStdString(), "zelvo: cannot write the output\n");
}

} // namespace
