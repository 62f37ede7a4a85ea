// `zelvo library` as scripts run it: the outputs' shapes, the exit codes and reasons, the default
// folder, and imports killed with SIGKILL at random points.
#include "LibraryCards.h"
#include "ZelvoCli.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <random>

namespace {

// Builds a card's recordings one minute apart from 2024-05-01 10:00:00, 20 seconds long, so they
// never overlap. Every fifth is an event: ten recordings hold two (indexes 4 and 9), forty hold
// eight. The tests' counts rest on this pattern.
std::vector<CardRecording> cardOf(int recordings)
{
    // CardRecording holds bare char pointers, so the start strings must outlive this call. They
    // pile up here across calls.
    static std::vector<std::string> starts;
    std::vector<CardRecording> card;
    for (int i = 0; i < recordings; ++i) {
        char start[32];
        // The minute wraps into the next day after 60 recordings: i = 61 gives "2024-05-02
        // 10:01:00".
        std::snprintf(start, sizeof start, "2024-05-%02d 10:%02d:00", 1 + i / 60, i % 60);
        starts.push_back(start);
    }
    // A second loop, because pushing can reallocate the vector and move the strings, which may
    // leave pointers taken earlier dangling. This call's strings are the last ones: with 10 left
    // from an earlier call and 40 added, the first index is 50 - 40 + 0 = 10.
    for (int i = 0; i < recordings; ++i)
        card.push_back({i % 5 == 4 ? "event" : "always", starts[starts.size() - recordings + i].c_str(), 20, 100 + i});
    return card;
}

class LibraryCommandTest : public ::testing::Test {
protected:
    // The card is generated once for the whole suite, since each recording costs a generator
    // process. The tests share it, so none may change it.
    static void SetUpTestSuite()
    {
        s_card = new QTemporaryDir;
        makeCard(s_card->path(), cardOf(10));
    }
    static void TearDownTestSuite()
    {
        delete s_card;
        s_card = nullptr;
    }

    // Puts --library after the arguments, so that a run stays inside this test's own folder. Tests
    // that pass another folder, or none, call runZelvo directly.
    ZelvoCliRun library(QStringList arguments)
    {
        return runZelvo(QStringList{"library"} + arguments + QStringList{"--library", m_library.path()});
    }

    static QTemporaryDir* s_card;
    // GoogleTest makes a new fixture object for each test, so each starts with an empty library.
    QTemporaryDir m_library;
};

QTemporaryDir* LibraryCommandTest::s_card = nullptr;

// Text that is not JSON fails the test here but still returns, as an empty object, so callers must
// check sizes before they index into the result.
QJsonObject jsonOf(const std::string& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

// The steps build on one another: search needs the imported telemetry, prune must spare what keep
// marked, and verify counts what prune left.
TEST_F(LibraryCommandTest, ImportListSearchKeepPruneVerify)
{
    ZelvoCliRun run = library({"import", s_card->path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "copied 10 recordings, 0 already in the library\n");
    // The two events among the ten are already there, and the eight others are not counted at all.
    run = library({"import", s_card->path(), "--events-only"});
    EXPECT_EQ(run.out, "copied 0 recordings, 2 already in the library\n");

    run = library({"list", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray recordings = jsonOf(run.out)["recordings"].toArray();
    ASSERT_EQ(recordings.size(), 10);
    const QJsonObject first = recordings[0].toObject();
    // QJsonObject gives its keys sorted, so the expected names stand in alphabetical order.
    EXPECT_EQ(first.keys(), (QStringList{"camera", "kept", "kind", "path", "seconds", "sha256", "source", "start"}));
    EXPECT_TRUE(first["path"].toString().startsWith(m_library.path() + "/2024/05/01/alwa_20240501_100000_F.mp4"));
    EXPECT_EQ(first["kind"].toString(), "always");
    EXPECT_EQ(first["camera"].toString(), "front");
    EXPECT_EQ(first["start"].toString(), "2024-05-01 10:00:00");
    EXPECT_DOUBLE_EQ(first["seconds"].toDouble(), 20.0);
    EXPECT_EQ(first["source"].toString(), QFileInfo(s_card->path()).fileName());
    EXPECT_FALSE(first["kept"].toBool());
    EXPECT_EQ(first["sha256"].toString().size(), 64);

    // A place the first recording passed, from its own telemetry.
    const std::string firstPath = first["path"].toString().toStdString();
    const std::vector<LibraryRoutePoint> route = LibraryFileReader::routeOf(firstPath, 20.0);
    // Must stop the test when it fails, since route[10] is read next.
    ASSERT_GT(route.size(), 10u);
    // Seven decimals of a degree are about a centimetre, so rounding cannot push the place out of
    // the 3 metre radius.
    const QString near = QString::number(route[10].position.latitude, 'f', 7) + ","
        + QString::number(route[10].position.longitude, 'f', 7);
    // The same day for --from and --to must still find recordings from 10:00, so --to takes in its
    // whole day.
    run = library({"search", "--near", near, "--within", "3", "--kind", "always", "--from", "2024-05-01", "--to",
                   "2024-05-01", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray results = jsonOf(run.out)["results"].toArray();
    ASSERT_FALSE(results.isEmpty());
    QStringList starts;
    for (const QJsonValue& value : results) {
        const QJsonObject result = value.toObject();
        EXPECT_EQ(result.keys(), (QStringList{"at", "camera", "distance_m", "kind", "path", "start"}));
        EXPECT_LE(result["distance_m"].toDouble(), 3.0);
        EXPECT_EQ(result["kind"].toString(), "always");
        starts << result["start"].toString();
        if (result["path"].toString().toStdString() == firstPath) {
            // The place was the route's point 10, expected ten seconds after the 10:00:00 start.
            EXPECT_EQ(result["at"].toString(), "2024-05-01 10:00:10");
        }
    }
    QStringList newestFirst = starts;
    // The starts are "YYYY-MM-DD hh:mm:ss", so sorting them as text sorts them by time.
    std::sort(newestFirst.begin(), newestFirst.end(), std::greater<QString>());
    EXPECT_EQ(starts, newestFirst);

    run = library({"keep", QString::fromStdString(firstPath)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The recordings were imported moments ago yet count as older than a day: age runs from the
    // recording's start, not its import. Nine of ten go, the kept one stays.
    run = library({"prune", "--older-than", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("removed 9 recordings"), std::string::npos) << run.out;
    run = library({"list"});
    EXPECT_EQ(run.out.substr(0, firstPath.size()), firstPath);
    EXPECT_NE(run.out.find("\tkept\n"), std::string::npos);

    run = library({"verify"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "verified 1 recording\n");
    // Removed behind the library's back, so the row remains and verify has a file to miss.
    QFile::remove(QString::fromStdString(firstPath));
    run = library({"verify"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "missing\t" + firstPath + "\n");
    EXPECT_EQ(run.err, "zelvo: 1 recording of 1 damaged or missing\n");
}

// Exit code 2 stands for a command line that is wrong in itself, 1 for a well-formed command that
// could not be carried out.
TEST_F(LibraryCommandTest, RefusalsSayWhyOnOneLine)
{
    const struct {
        QStringList arguments;
        int exitCode;
        const char* reason;
    } cases[] = {
        {{}, 2, "usage: zelvo library"},
        {{"shelve"}, 2, "unknown library command 'shelve'"},
        {{"list", "--csv"}, 2, "unknown option '--csv' for library list"},
        {{"import"}, 2, "usage: zelvo library"},
        {{"import", "/nonexistent/card"}, 1, "cannot read folder '/nonexistent/card': No such file or directory"},
        {{"search", "--within", "5"}, 2, "--within goes with --near"},
        {{"search", "--near", "91,0"}, 2, "--near takes LAT,LON in decimal degrees"},
        {{"search", "--near", "37.5"}, 2, "--near takes LAT,LON in decimal degrees"},
        {{"search", "--from", "2024-02-30"}, 2, "--from takes YYYY-MM-DD or \"YYYY-MM-DD hh:mm:ss\""},
        {{"search", "--kind", "crash"}, 2, "--kind takes always, parking or event"},
        {{"prune"}, 2, "library prune needs --older-than DAYS"},
        {{"prune", "--older-than", "soon"}, 2, "--older-than takes a whole number of days"},
        {{"keep", "/etc/passwd"}, 1, "not in the library: '/etc/passwd'"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.arguments.join(' ').toStdString());
        const ZelvoCliRun run = library(example.arguments);
        EXPECT_EQ(run.exitCode, example.exitCode);
        // rfind from position 0 matches only at the very start, so the reason is checked as a
        // prefix and the text after it is free.
        EXPECT_EQ(run.err.rfind(std::string("zelvo: ") + example.reason, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // A library folder that cannot be one.
    const ZelvoCliRun run = runZelvo(QStringList{"library", "list", "--library", "/proc/version/library"});
    // /proc/version is a file, so no folder can be made below it, whatever rights the test runs
    // with.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind("zelvo: cannot use the library folder '/proc/version/library': ", 0), 0u) << run.err;
}

TEST_F(LibraryCommandTest, TheDefaultLibraryLivesInTheUsersDataFolder)
{
    QTemporaryDir home;
    const struct {
        const char* name;
        // Empty means that XDG_DATA_HOME is removed from the environment, which makes the library
        // fall back to .local/share below HOME.
        QString dataHome;
        QString expected;
    } cases[] = {
        {"XDG_DATA_HOME", home.filePath("data"), home.filePath("data/zelvo/library")},
        {"without it", QString(), home.filePath(".local/share/zelvo/library")},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set in both cases, so that the run without XDG_DATA_HOME lands in the temporary home and
        // not in the real user's library.
        environment.insert("HOME", home.path());
        if (example.dataHome.isEmpty())
            environment.remove("XDG_DATA_HOME");
        else
            environment.insert("XDG_DATA_HOME", example.dataHome);
        const ZelvoCliRun run = runZelvo({"library", "import", s_card->path(), "--events-only"}, environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(QFileInfo::exists(example.expected + "/index.sqlite"));
        // The card's two events. The cases use different folders, so the second import copies them
        // anew.
        EXPECT_EQ(recordingFilesOf(example.expected).size(), 2u);
    }
}

// Imports killed at random points, 20 times: each leaves only whole, verified files, each with its
// row, and the import run after them ends with the card's recordings in the library.
TEST_F(LibraryCommandTest, AKilledImportLeavesOnlyWholeFilesWithTheirRows)
{
    QTemporaryDir bigCard;
    makeCard(bigCard.path(), cardOf(40));
    // How long a whole import takes here, so that the kills fall all over it.
    QTemporaryDir scratch;
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(runZelvo(QStringList{"library", "import", bigCard.path(), "--library", scratch.path()}).exitCode, 0);
    // At least 50 ms, so that the kills still spread over a range when the import is very quick.
    const int wholeImportMs = std::max<int>(50, static_cast<int>(timer.elapsed()));

    std::mt19937 random(20240501);
    // All the runs share one library, so each import also starts from whatever the killed ones
    // before it left behind.
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        QProcess import;
        import.start(QString::fromUtf8(BuildTree::zelvoProgram()),
                     {"library", "import", bigCard.path(), "--library", m_library.path()});
        // The random delay counts from a running process, not from the request to start one.
        ASSERT_TRUE(import.waitForStarted(-1));
        QThread::msleep(std::uniform_int_distribution<int>(0, wholeImportMs)(random));
        import.kill();
        import.waitForFinished(-1);
        // Checked only once the process has ended, so nothing writes to the library meanwhile.
        // Hidden staged copies are allowed at this point; only the finishing import must leave
        // none.
        expectWholeFilesWithRows(m_library.path());
    }
    const ZelvoCliRun finish = library({"import", bigCard.path()});
    EXPECT_EQ(finish.exitCode, 0) << finish.err;
    expectWholeFilesWithRows(m_library.path());
    EXPECT_TRUE(hiddenFilesOf(m_library.path()).empty());
    // Compared by content, since the paths differ: DCIM on the card, folders by date in the
    // library.
    EXPECT_EQ(contentOf(recordingFilesOf(m_library.path())), contentOf(recordingFilesOf(bigCard.path())));
    LibraryIndex index((m_library.path() + "/index.sqlite").toStdString());
    EXPECT_TRUE(index.pending().empty());
    // The sets of hashes above would hide a recording stored twice; the number of rows does not.
    EXPECT_EQ(index.recordings().size(), 40u);
}

} // namespace
