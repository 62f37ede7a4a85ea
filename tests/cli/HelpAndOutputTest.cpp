// The help of `zelvo` and `zelvo-fixturegen`, what `zelvo volumes` says with no volume, and the
// CSV form of `zelvo telemetry`: run as real processes, as a user or a script runs them.
#include "BuildTree.h"
#include "ZelvoCli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Waits without a time limit. A crash is reported as -1, which no test here expects, so it cannot
// pass for a usage error.
ZelvoCliRun runFixturegen(const QStringList& arguments)
{
    QProcess generator;
    generator.start(QString::fromUtf8(BuildTree::fixturegenProgram()), arguments);
    generator.waitForFinished(-1);
    return {generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1,
            generator.readAllStandardOutput().toStdString(), generator.readAllStandardError().toStdString()};
}

// A newline at the end adds no empty line: "a\nb\n" gives two lines. Empty lines in between are
// kept.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Splits at every comma and knows nothing of quoted cells, so it suits only rows whose values hold
// no comma.
std::vector<std::string> cellsOf(const std::string& line)
{
    std::vector<std::string> cells;
    std::istringstream stream(line);
    for (std::string cell; std::getline(stream, cell, ',');)
        cells.push_back(cell);
    // getline yields nothing after a last comma: "1,2," would give two cells. The empty third is
    // added here, so that a row whose last column is empty still has as many cells as the header.
    if (!line.empty() && line.back() == ',')
        cells.emplace_back();
    return cells;
}

// True when the text is the shortest one that reads back as the same float: a float printed with
// too many digits ("1.2000000476837158") fails, as does one that does not read back.
bool isShortestFloatText(const std::string& text)
{
    float value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5x" stops at the x and fails, and an empty cell is no
    // number at all.
    if (read.ec != std::errc() || read.ptr != text.data() + text.size())
        return false;
    char shortest[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same float, so
    // "0.50" comes back as "0.5" and does not match.
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
    // to_chars writes no terminating zero; the end pointer marks the length.
    return std::string(shortest, written.ptr) == text;
}

// One command line and what it must print. The text is searched for, not compared whole, so other
// help lines may change freely.
struct HelpCase {
    std::vector<std::string> arguments;
    int exitCode;
    // Text the stream must hold; the other stream stays empty.
    const char* said;
    bool onStandardOutput;
};

TEST(ZelvoHelp, PrintsUsageOnRequest)
{
    // Help that was asked for exits with 0 on standard output; a wrong request exits with 2 on
    // standard error. The row without arguments prints the same usage line as -h, but as an error.
    const HelpCase cases[] = {
        {{"--help"}, 0, "  telemetry FILE.mp4 [--json | --csv | --gpx]", true},
        {{"help"}, 0, "  volumes [--json]", true},
        {{"-h"}, 0, "usage: zelvo <command>", true},
        {{"help", "telemetry"}, 0, "  zelvo telemetry FILE.mp4 [--json | --csv | --gpx]\n", true},
        {{"help", "config"}, 0, "  zelvo config view FILE [--json]", true},
        {{"help", "scan"}, 0, "usage:\n  zelvo scan DIR [--json]\n", true},
        {{"help", "nonsense"}, 2, "zelvo: no help for 'nonsense'", false},
        {{"help", "scan", "extra"}, 2, "no help for 'scan'", false},
        {{}, 2, "usage: zelvo <command>", false},
        {{"nonsense"}, 2, "unknown command 'nonsense'", false},
    };
    for (const HelpCase& c : cases) {
        const ZelvoCliRun run = runZelvo(c.arguments);
        const std::string label = c.arguments.empty() ? std::string("(none)") : c.arguments[0];
        EXPECT_EQ(run.exitCode, c.exitCode) << label;
        const std::string& spoken = c.onStandardOutput ? run.out : run.err;
        const std::string& quiet = c.onStandardOutput ? run.err : run.out;
        EXPECT_NE(spoken.find(c.said), std::string::npos) << label << ": " << spoken;
        EXPECT_EQ(quiet, "") << label;
    }
}

TEST(ZelvoHelp, HelpOfOneCommandShowsOnlyThatCommand)
{
    const ZelvoCliRun run = runZelvo(std::vector<std::string>{"help", "volumes"});
    // Compared whole, unlike the cases above, so that a line about any other command fails the
    // test.
    EXPECT_EQ(run.out, "usage:\n  zelvo volumes [--json]\n");
}

TEST(FixturegenHelp, PrintsUsageOnRequest)
{
    for (const char* word : {"--help", "-h", "help"}) {
        const ZelvoCliRun run = runFixturegen({QLatin1String(word)});
        EXPECT_EQ(run.exitCode, 0) << word;
        EXPECT_NE(run.out.find("zelvo-fixturegen card DIR"), std::string::npos) << word;
        EXPECT_EQ(run.err, "") << word;
    }
    // Anything else that is no command stays a usage error on standard error.
    const ZelvoCliRun wrong = runFixturegen({QStringLiteral("--help"), QStringLiteral("card")});
    // The help words count only when they stand alone: with "card" after it, --help is refused.
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.out, "");
}

TEST(ZelvoVolumes, SaysSoWhenNoVolumeIsMounted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString description = folder.filePath(QStringLiteral("volumes.json"));
    QFile file(description);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"volumes": []})");
    // Closing flushes the buffered text to disk before the tool, a separate process, opens the
    // file.
    file.close();
    // A copy of this process's environment with one variable set: the tool keeps everything else
    // it inherits, and the other tests do not see the change.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZELVO_VOLUMES_FILE"), description);

    const struct {
        QStringList arguments;
        const char* out;
    } cases[] = {
        {{"volumes"}, ""},
        {{"volumes", "--json"}, "{\"volumes\":[]}\n"},
    };
    for (const auto& c : cases) {
        const ZelvoCliRun run = runZelvo(c.arguments, environment);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.out);
        // The notice goes to standard error in both forms, so standard output stays empty or pure
        // JSON for a script, and having no volume is not a failure.
        EXPECT_EQ(run.err, "zelvo: no USB volume is mounted\n");
    }
}

TEST(ZelvoTelemetryCsv, HasAHeaderAndShortestNumbers)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString recording = folder.filePath(QStringLiteral("alwa_20240307_150409_F.mp4"));
    const ZelvoCliRun made = runFixturegen({QStringLiteral("recording"), recording, QStringLiteral("--seconds"),
                                            QStringLiteral("3"), QStringLiteral("--size"), QStringLiteral("160x90")});
    ASSERT_EQ(made.exitCode, 0) << made.err;

    const ZelvoCliRun run = runZelvo(QStringList{QStringLiteral("telemetry"), recording, QStringLiteral("--csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    // The header and at least one record; without this, lines[0] could be out of range and the
    // loop below could check nothing.
    ASSERT_GE(lines.size(), 2u);
    const std::vector<std::string> header = cellsOf(lines[0]);
    const std::vector<std::string> expectedHeader = {"record", "time", "x", "y", "z", "unit", "latitude",
                                                     "longitude", "speed_kmh", "hdop", "satellites"};
    EXPECT_EQ(header, expectedHeader);
    int checkedHdops = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = cellsOf(lines[i]);
        // Stops the test on a short row, because the columns below are read by index up to 9.
        ASSERT_EQ(cells.size(), header.size()) << lines[i];
        EXPECT_EQ(cells[0], std::to_string(i - 1));
        // The G-sensor values and the HDOP are floats: each in its shortest exact text.
        for (const std::size_t column : {2u, 3u, 4u, 9u}) {
            // An empty cell means the record has no such value, and is not a number to check.
            if (!cells[column].empty()) {
                EXPECT_TRUE(isShortestFloatText(cells[column])) << header[column] << " = " << cells[column];
            }
        }
        checkedHdops += cells[9].empty() ? 0 : 1;
    }
    // Keeps the test from passing idly: had every HDOP cell been empty, the loop would have
    // skipped them all.
    EXPECT_GT(checkedHdops, 0) << "the fixture's recording has GPS fixes";
}

} // namespace
