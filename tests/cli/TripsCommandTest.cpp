// `zelvo trips` on a card made by zelvo-fixturegen: the trips and their moments as text, JSON
// and GPX, and the refusals of the command line.
#include "BuildTree.h"
#include "JsonPathBytes.h"
#include "ZelvoCli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace {

struct CardMoment {
    const char* kind;
    const char* start;
    const char* seconds;
    const char* cameras;
};

// 15:00:00 to 15:00:40 one drive: two recordings that follow on, an event inside the second, and
// a recording starting exactly the gap (10 s) after the second ends. Then a parked car seen by
// the rear camera alone, and a recording that follows one whose length cannot be read.
const CardMoment kCardMoments[] = {
    {"always", "2024-03-07 15:00:00", "10", "front,rear"},
    {"always", "2024-03-07 15:00:10", "10", "front,rear"},
    {"event", "2024-03-07 15:00:12", "5", "front,rear"},
    {"always", "2024-03-07 15:00:30", "10", "front,rear"},
    {"parking", "2024-03-07 18:00:00", "10", "rear"},
    {"always", "2024-03-07 19:00:01", "10", "front"},
};

class TripsCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The tool keeps recordings' lengths in the user's cache: the runs here use one of their own.
        s_cache = new QTemporaryDir;
        qputenv("XDG_CACHE_HOME", s_cache->path().toLocal8Bit());
        s_card = new QTemporaryDir;
        for (const CardMoment& moment : kCardMoments) {
            QProcess generator;
            generator.start(QString::fromUtf8(BuildTree::fixturegenProgram()),
                            {"moment", s_card->filePath("DCIM"), "--kind", moment.kind, "--start", moment.start,
                             "--seconds", moment.seconds, "--cameras", moment.cameras, "--no-video"});
            ASSERT_TRUE(generator.waitForFinished(-1));
            ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
        }
        // Named like recordings: one that is not an MP4, one that is a FIFO (neither listed nor
        // waited on), one without a date, one with a date that does not exist; and a file that is
        // no recording at all.
        std::ofstream(path("DCIM/alwa_20240307_190000_F.mp4")) << "not a movie";
        ASSERT_EQ(::mkfifo(path("DCIM/alwa_20240307_200000_F.mp4").c_str(), 0600), 0);
        std::ofstream(path("DCIM/xxxx_20240307_150000_F.mp4")) << "no date";
        std::ofstream(path("DCIM/alwa_20240230_150000_F.mp4")) << "30 February";
        std::ofstream(path("DCIM/clip.mp4")) << "not a recording";
    }
    static void TearDownTestSuite()
    {
        delete s_card;
        s_card = nullptr;
        delete s_cache;
        s_cache = nullptr;
    }

    static std::string path(const std::string& relative)
    {
        return s_card->filePath(QString::fromStdString(relative)).toStdString();
    }
    static std::string root() { return s_card->path().toStdString(); }

    static QTemporaryDir* s_card;
    static QTemporaryDir* s_cache;
};

QTemporaryDir* TripsCommandTest::s_card = nullptr;
QTemporaryDir* TripsCommandTest::s_cache = nullptr;

TEST_F(TripsCommandTest, TextListsEachTripThenItsMoments)
{
    const std::string d = path("DCIM") + "/";
    const ZelvoCliRun run = runZelvo({"trips", root()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "zelvo: left out 1 recording whose name carries no date\n"
                       "zelvo: left out 1 recording whose name carries a date that does not exist (such as 30 "
                       "February or 24:60), the first '" + d + "alwa_20240230_150000_F.mp4'\n");
    EXPECT_EQ(run.out,
              "trip\t1\t2024-03-07 15:00:00\t2024-03-07 15:00:40\t40.000\t4\n"
              "moment\talways\t2024-03-07 15:00:00\t10.000\t" + d + "alwa_20240307_150000_F.mp4\t" + d + "alwa_20240307_150000_R.mp4\n"
              "moment\talways\t2024-03-07 15:00:10\t10.000\t" + d + "alwa_20240307_150010_F.mp4\t" + d + "alwa_20240307_150010_R.mp4\n"
              "moment\tevent\t2024-03-07 15:00:12\t5.000\t" + d + "evnt_20240307_150012_F.mp4\t" + d + "evnt_20240307_150012_R.mp4\n"
              "moment\talways\t2024-03-07 15:00:30\t10.000\t" + d + "alwa_20240307_150030_F.mp4\t" + d + "alwa_20240307_150030_R.mp4\n"
              "trip\t2\t2024-03-07 18:00:00\t2024-03-07 18:00:10\t10.000\t1\n"
              "moment\tparking\t2024-03-07 18:00:00\t10.000\t-\t" + d + "park_20240307_180000_R.mp4\n"
              "trip\t3\t2024-03-07 19:00:00\t2024-03-07 19:00:00\t0.000\t1\n"
              "moment\talways\t2024-03-07 19:00:00\t-\t" + d + "alwa_20240307_190000_F.mp4\t-\n"
              "trip\t4\t2024-03-07 19:00:01\t2024-03-07 19:00:11\t10.000\t1\n"
              "moment\talways\t2024-03-07 19:00:01\t10.000\t" + d + "alwa_20240307_190001_F.mp4\t-\n");
}

TEST_F(TripsCommandTest, JsonCarriesTheSameTripsWithDistances)
{
    const ZelvoCliRun run = runZelvo({"trips", "--json", "--distance", root()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    const QJsonArray trips = document.object()["trips"].toArray();
    ASSERT_EQ(trips.size(), 4);

    const QJsonObject drive = trips[0].toObject();
    EXPECT_EQ(drive["start"].toString(), "2024-03-07 15:00:00");
    EXPECT_EQ(drive["end"].toString(), "2024-03-07 15:00:40");
    EXPECT_EQ(drive["duration"].toDouble(), 40.0);
    EXPECT_FALSE(drive["ends_at_unknown_length"].toBool());
    // The simulated car drives at town speeds (each generated recording starts the same drive
    // again): 40 s are some hundred metres, neither nothing nor kilometres.
    EXPECT_GT(drive["distance_m"].toDouble(), 50.0);
    EXPECT_LT(drive["distance_m"].toDouble(), 1500.0);
    const QJsonArray moments = drive["moments"].toArray();
    ASSERT_EQ(moments.size(), 4);
    const QJsonObject event = moments[2].toObject();
    EXPECT_EQ(event["kind"].toString(), "event");
    EXPECT_EQ(event["group"].toString(), "evnt_20240307_150012");
    EXPECT_EQ(event["start"].toString(), "2024-03-07 15:00:12");
    EXPECT_EQ(event["length"].toDouble(), 5.0);
    EXPECT_EQ(event["front"].toString().toStdString(), path("DCIM/evnt_20240307_150012_F.mp4"));

    const QJsonObject parked = trips[1].toObject();
    EXPECT_EQ(parked["distance_m"].toDouble(), 0.0) << "a parked car does not move";
    EXPECT_TRUE(parked["moments"].toArray()[0].toObject()["front"].isNull());

    const QJsonObject unreadable = trips[2].toObject();
    EXPECT_TRUE(unreadable["ends_at_unknown_length"].toBool());
    EXPECT_TRUE(unreadable["moments"].toArray()[0].toObject()["length"].isNull());
}

// Per track: its name and the number of points in each of its segments.
struct GpxTrack {
    std::string name;
    std::vector<int> segmentPoints;
};

std::vector<GpxTrack> tracksOf(const std::string& gpx, std::string& problem)
{
    std::vector<GpxTrack> tracks;
    QXmlStreamReader xml(QByteArray::fromStdString(gpx));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("trk"))
            tracks.emplace_back();
        else if (xml.name() == QLatin1String("name") && !tracks.empty())
            tracks.back().name = xml.readElementText().toStdString();
        else if (xml.name() == QLatin1String("trkseg"))
            tracks.back().segmentPoints.push_back(0);
        else if (xml.name() == QLatin1String("trkpt")) {
            const double latitude = xml.attributes().value("lat").toDouble();
            if (latitude < -90 || latitude > 90 || latitude == 0)
                problem = "a point without a real position";
            ++tracks.back().segmentPoints.back();
        }
    }
    if (xml.hasError())
        problem = xml.errorString().toStdString();
    return tracks;
}

TEST_F(TripsCommandTest, GpxHasOneTrackPerTripAndOneSegmentPerRecording)
{
    const ZelvoCliRun run = runZelvo({"trips", root(), "--gpx"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string problem;
    const std::vector<GpxTrack> tracks = tracksOf(run.out, problem);
    EXPECT_EQ(problem, "");
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(tracks[0].name, "2024-03-07 15:00:00");
    EXPECT_EQ(tracks[0].segmentPoints, (std::vector<int>{10, 10, 5, 10})) << "one point a second of each recording";
    EXPECT_EQ(tracks[1].segmentPoints, (std::vector<int>{10})) << "the rear recording when there is no front one";
    EXPECT_EQ(tracks[2].segmentPoints, (std::vector<int>{})) << "a file without telemetry has no segment";
    EXPECT_EQ(tracks[3].segmentPoints, (std::vector<int>{10}));
}

TEST_F(TripsCommandTest, RefusesWhatItCannotDo)
{
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* reason;
    } kCases[] = {
        {{"trips"}, 2, "usage: zelvo trips DIR"},
        {{"trips", "--json", "--gpx", "DIR"}, 2, "one of --json, --gpx"},
        {{"trips", "--gpx", "--gpx", "DIR"}, 2, "one of --json, --gpx"},
        {{"trips", "--distance", "--gpx", "DIR"}, 2, "--distance"},
        {{"trips", "--csv", "DIR"}, 2, "unknown option '--csv'"},
        {{"trips", "DIR", "DIR"}, 2, "one folder"},
        {{"trips", "DIR/missing"}, 1, "cannot read folder"},
        {{"trips", "DIR/DCIM/clip.mp4"}, 1, "cannot read folder"},
    };
    for (const auto& item : kCases) {
        std::vector<std::string> arguments;
        for (std::string argument : item.arguments)
            arguments.push_back(argument.rfind("DIR", 0) == 0 ? root() + argument.substr(3) : argument);
        const ZelvoCliRun run = runZelvo(arguments);
        const std::string what = item.arguments.size() > 1 ? item.arguments[1] : "no arguments";
        EXPECT_EQ(run.exitCode, item.exitCode) << what << ": " << run.err;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(run.err.rfind("zelvo: ", 0), 0u) << what << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": not one line: " << run.err;
        EXPECT_NE(run.err.find(item.reason), std::string::npos) << what << ": " << run.err;
    }
}

// A card of more recordings than a list holds, walked in whatever order the file system gives:
// the trips keep the first in time, no moment loses a side to the cap, and what the cap left out
// is named on stderr as `scan` names it.
TEST(TripsCommandCapTest, TheCapLeavesNoMomentWithOneSideAndNamesWhatItLeftOut)
{
    QTemporaryDir cache, card;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    // 7502 moments of front and rear, alternating between two folders, after an event front.
    const auto touch = [&card](const QString& relative) {
        std::ofstream(card.filePath(relative).toStdString()) << "x";
    };
    ASSERT_TRUE(QDir(card.path()).mkpath("x") && QDir(card.path()).mkpath("y"));
    touch("x/evnt_20240101_000000_F.mp4");
    const int moments = 7502;
    for (int moment = 0; moment < moments; ++moment) {
        const QString name = QString::asprintf("alwa_20240307_%02d%02d%02d_", moment / 3600, moment / 60 % 60, moment % 60);
        const QString folder = moment % 2 ? "y/" : "x/";
        touch(folder + name + "F.mp4");
        touch(folder + name + "R.mp4");
    }

    const ZelvoCliRun run = runZelvo({"trips", card.path().toStdString()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "zelvo: listed 15001 of 15005 recordings in '" + card.path().toStdString()
                           + "': a list holds at most 15000, the first in time; left out the 4 that began from "
                             "2024-03-07 02:05:00 to 2024-03-07 02:05:01\n");
    std::istringstream lines(run.out);
    std::size_t momentLines = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("moment\t", 0) != 0)
            continue;
        ++momentLines;
        const std::size_t rear = line.rfind('\t');
        const std::size_t front = line.rfind('\t', rear - 1);
        EXPECT_NE(line.substr(front + 1, rear - front - 1), "-") << line;
        if (line.find("evnt_") == std::string::npos) {
            EXPECT_NE(line.substr(rear + 1), "-") << line;
        }
    }
    EXPECT_EQ(momentLines, 7501u); // the event and moments 0 to 7499
}

} // namespace

// Recordings in a folder whose name is not UTF-8: the JSON paths of their moments name the real
// files, escaped as the manual says, and the document stays valid UTF-8.
TEST(TripsCommandNames, JsonPathsNameFilesInFoldersThatAreNotUtf8)
{
    QTemporaryDir card;
    ASSERT_TRUE(card.isValid());
    const std::string folder = card.path().toStdString() + "/DCIM/caf\xe9\xff";
    ASSERT_EQ(::mkdir((card.path().toStdString() + "/DCIM").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string front = folder + "/alwa_20240307_150000_F.mp4";
    const std::string rear = folder + "/alwa_20240307_150000_R.mp4";
    std::ofstream(front) << "front";
    std::ofstream(rear) << "rear";
    const ZelvoCliRun run = runZelvo({"trips", "--json", card.path().toStdString()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QJsonParseError error;
    QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
    EXPECT_EQ(jsonPathBytes(run.out, "front"), std::vector<std::string>{front}) << run.out;
    EXPECT_EQ(jsonPathBytes(run.out, "rear"), std::vector<std::string>{rear}) << run.out;
}
