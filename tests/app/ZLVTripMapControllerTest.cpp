// The main window's trip map without a window: which trip reaches the map and when (reads held
// on a worker and released in a chosen order), what a route click plays and seeks, and how a
// trip's route and markers become the drawing.
#include "app/ZLVTripMapController.h"
#include "app/ZLVTripMapReader.h"
#include "display/ZLVMapDisplay.h"
#include "library/ZLVMediaList.h"
#include "library/ZLVTripGrouper.h"

#include <QApplication>
#include <QMutex>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include <atomic>
#include <map>
#include <memory>

namespace {

// A map that remembers the trips it was sent.
class RecordingMap : public ZLVMapDisplay {
public:
    QWidget* widget() override { return &m_widget; }
    void loadMapPage(const QString&) override {}
    void setLatLag(double, double) override {}
    void setRoute(const std::vector<std::pair<double, double>>&) override {}
    void setTripRoute(const ZLVMapTrip& trip) override { trips.push_back(trip); }
    void debug(const QString&) override {}
    void onRouteClicked(QObject*, std::function<void(int)>) override {}

    std::vector<ZLVMapTrip> trips;

private:
    QWidget m_widget;
};

const std::vector<std::string> kPaths = {
    "/card/alwa_20240307_100000_F.mp4", // trip 1, moment 0
    "/card/alwa_20240307_100100_F.mp4", // trip 1, moment 1
    "/card/alwa_20240307_120000_F.mp4", // trip 2
};
constexpr double kLength = 60.0;

// The trip of the recordings listed, ten route points a moment (one every six seconds): what
// the real reader gives, without opening files.
ZLVTripOnMap tripOfPaths(const std::vector<ZLVMediaPtr>& medias)
{
    ZLVTripOnMap result;
    for (const ZLVMediaPtr& media : medias) {
        ZLVTripMoment moment;
        moment.groupName = media->mediaGroupName();
        moment.front = media;
        moment.start = ZLVTripGrouper::startOf(*media);
        moment.length = kLength;
        result.trip.moments.push_back(moment);
        result.momentSpans.push_back(kLength);
    }
    for (std::size_t moment = 0; moment < result.trip.moments.size(); ++moment) {
        for (int i = 0; i < 10; ++i) {
            result.points.push_back({{37.5, 127.0 + static_cast<double>(moment)}, moment, 6.0 * i, 20.0});
            result.map.points.push_back({127.0 + static_cast<double>(moment), 37.5, 20.0});
        }
    }
    return result;
}

// The reader of the tests: the card's trips are its first two recordings and its third alone.
// A read of a path waits until the test opens that path's gate.
class GatedReader {
public:
    void close(const std::string& path) { gate(path).closed = true; }
    void open(const std::string& path) { gate(path).semaphore.release(); }
    int reads() const { return m_reads; }

    ZLVTripMapController::Reader reader()
    {
        return [this](const std::vector<ZLVMediaPtr>& medias, const std::string&, const std::string& played) {
            ++m_reads;
            Gate& wait = gate(played);
            if (wait.closed)
                wait.semaphore.acquire();
            std::vector<ZLVMediaPtr> trip;
            const bool firstTrip = played != kPaths[2];
            for (const ZLVMediaPtr& media : medias) {
                if ((media->path != kPaths[2]) == firstTrip)
                    trip.push_back(media);
            }
            return std::optional<ZLVTripOnMap>(tripOfPaths(trip));
        };
    }

private:
    struct Gate {
        bool closed = false;
        QSemaphore semaphore;
    };
    Gate& gate(const std::string& path)
    {
        QMutexLocker lock(&m_mutex);
        return m_gates[path];
    }

    QMutex m_mutex;
    std::map<std::string, Gate> m_gates;
    std::atomic<int> m_reads{0};
};

constexpr int kPatience = 5000;

} // namespace

class ZLVTripMapControllerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ZLVMediaList> m_list;
    std::unique_ptr<GatedReader> m_reader;
    std::unique_ptr<RecordingMap> m_map;
    std::unique_ptr<ZLVTripMapController> m_controller;
    QList<std::size_t> m_played;
    QList<double> m_seeks;

private slots:
    void initTestCase()
    {
        // Every held read keeps a worker busy; the latest must still find one.
        QThreadPool::globalInstance()->setMaxThreadCount(std::max(4, QThreadPool::globalInstance()->maxThreadCount()));
    }

    void init()
    {
        m_list = std::make_unique<ZLVMediaList>();
        for (const std::string& path : kPaths)
            m_list->addMedia(ZLVMedia::mediaWithPath(path));
        m_reader = std::make_unique<GatedReader>();
        m_map = std::make_unique<RecordingMap>();
        m_played.clear();
        m_seeks.clear();
        m_controller = std::make_unique<ZLVTripMapController>(
            *m_list, [this](std::size_t row) { m_played.push_back(row); },
            [this](double fraction) { m_seeks.push_back(fraction); }, m_reader->reader());
        m_controller->setMap(m_map.get());
    }

    void cleanup()
    {
        m_controller.reset();
        // No held read may outlive its test's gates.
        for (const std::string& path : kPaths)
            m_reader->open(path);
        QThreadPool::globalInstance()->waitForDone();
        m_map.reset();
        m_reader.reset();
        m_list.reset();
    }

    // The next moment of the trip on the map reads nothing and sends nothing; a moment of
    // another trip reads and sends that trip.
    void aTripIsSentOncePerTrip()
    {
        m_controller->momentPlayed(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_map->trips.size(), std::size_t{1}, kPatience);
        QCOMPARE(m_map->trips[0].points.size(), std::size_t{20});

        m_controller->momentPlayed(1);
        QCoreApplication::processEvents();
        QCOMPARE(m_reader->reads(), 1);
        QCOMPARE(m_map->trips.size(), std::size_t{1});
        QVERIFY(!m_controller->isReading());

        m_controller->momentPlayed(2);
        QTRY_COMPARE_WITH_TIMEOUT(m_map->trips.size(), std::size_t{2}, kPatience);
        QCOMPARE(m_map->trips[1].points.size(), std::size_t{10});
    }

    // A read still under way when something newer happens never reaches the map, whichever
    // order the reads end in.
    void aStaleReadIsDropped_data()
    {
        QTest::addColumn<QString>("overtakenBy");
        QTest::newRow("a play request of another trip") << "another trip";
        QTest::newRow("a play request of the trip shown") << "trip shown";
        QTest::newRow("another card") << "card";
        QTest::newRow("the window's close") << "close";
    }

    void aStaleReadIsDropped()
    {
        QFETCH(QString, overtakenBy);
        if (overtakenBy == "trip shown") {
            m_controller->momentPlayed(2);
            QTRY_COMPARE_WITH_TIMEOUT(m_map->trips.size(), std::size_t{1}, kPatience);
        }
        const std::size_t sentBefore = m_map->trips.size();
        m_reader->close(kPaths[0]);
        m_controller->momentPlayed(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_reader->reads(), static_cast<int>(sentBefore) + 1, kPatience);
        QVERIFY(m_controller->isReading());

        std::size_t expected = sentBefore;
        if (overtakenBy == "another trip") {
            m_controller->momentPlayed(2);
            QTRY_COMPARE_WITH_TIMEOUT(m_map->trips.size(), sentBefore + 1, kPatience);
            expected = sentBefore + 1;
        } else if (overtakenBy == "trip shown") {
            m_controller->momentPlayed(2);
        } else if (overtakenBy == "card") {
            m_controller->cardOpened();
        } else {
            m_controller.reset();
        }
        m_reader->open(kPaths[0]);
        // Once the workers are done, the held read's result is queued to the main thread.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(m_map->trips.size(), expected);
        // Only the card's third recording's trip (ten points) ever reached the map.
        for (const ZLVMapTrip& trip : m_map->trips)
            QCOMPARE(trip.points.size(), std::size_t{10});
        if (m_controller && overtakenBy != "card") {
            QVERIFY(!m_controller->isReading());
            QVERIFY(m_controller->shownTrip() && m_controller->shownTrip()->contains(kPaths[2]));
        }
    }

    // A click within the moment played seeks it; a click into another moment plays that
    // moment's row and seeks once it has started, not before and not for another row.
    void aRouteClickPlaysTheRightRecordingAtTheRightTime()
    {
        m_controller->momentPlayed(0);
        QTRY_VERIFY_WITH_TIMEOUT(m_controller->shownTrip(), kPatience);

        m_controller->routeClicked(5); // moment 0, 30 s of 60
        QCOMPARE(m_seeks, QList<double>{0.5});
        QVERIFY(m_played.empty());

        m_seeks.clear();
        m_controller->routeClicked(18); // moment 1, 48 s of 60
        QCOMPARE(m_played, QList<std::size_t>{1});
        QVERIFY(m_seeks.empty());
        m_controller->playStarted(0);
        QCoreApplication::processEvents();
        QVERIFY(m_seeks.empty());
        m_controller->momentPlayed(1);
        m_controller->playStarted(1);
        QTRY_COMPARE(m_seeks, QList<double>{0.8});
        // Only once: a later start of the same row is the user's own.
        m_controller->playStarted(1);
        QCoreApplication::processEvents();
        QCOMPARE(m_seeks.size(), 1);

        // Clicks outside the drawn points do nothing.
        for (const int index : {-1, 20, 1000})
            m_controller->routeClicked(index);
        QCOMPARE(m_played.size(), 1);
        QCOMPARE(m_seeks.size(), 1);
    }

    // A click into another moment, then the user plays some other row himself: the click's seek
    // is forgotten.
    void theUsersOwnChoiceCancelsAClicksSeek()
    {
        m_controller->momentPlayed(0);
        QTRY_VERIFY_WITH_TIMEOUT(m_controller->shownTrip(), kPatience);
        m_controller->routeClicked(18);
        m_controller->momentPlayed(2);
        m_controller->momentPlayed(1);
        m_controller->playStarted(1);
        QCoreApplication::processEvents();
        QVERIFY(m_seeks.empty());
    }

    // The map created after the trip was read still gets it.
    void aMapCreatedLaterGetsTheTripShown()
    {
        m_controller->setMap(nullptr);
        m_controller->momentPlayed(0);
        QTRY_VERIFY_WITH_TIMEOUT(m_controller->shownTrip(), kPatience);
        QVERIFY(m_map->trips.empty());
        m_controller->setMap(m_map.get());
        QCOMPARE(m_map->trips.size(), std::size_t{1});
    }

    // Markers stand on kept points (an event recording the route does not pass through at the
    // route point nearest in time), the route is thinned, and a point's fraction is its share of
    // its own recording.
    void theDrawingKeepsEveryMarkerOnItsPoint()
    {
        std::vector<ZLVMediaPtr> medias = {ZLVMedia::mediaWithPath("/card/alwa_20240307_100000_F.mp4"),
                                           ZLVMedia::mediaWithPath("/card/evnt_20240307_100020_F.mp4"),
                                           ZLVMedia::mediaWithPath("/card/alwa_20240307_100100_F.mp4")};
        ZLVTrip trip;
        for (const ZLVMediaPtr& media : medias) {
            ZLVTripMoment moment;
            moment.front = media;
            moment.kind = media->mediaDivision;
            moment.start = ZLVTripGrouper::startOf(*media);
            moment.length = media->isEventMedia() ? 10.0 : 60.0;
            trip.moments.push_back(moment);
        }
        // A straight road north at one fix a second; the event recording adds no points.
        std::vector<ZLVRoutePoint> route;
        for (std::size_t moment : {std::size_t{0}, std::size_t{2}}) {
            for (int second = 0; second < 60; ++second) {
                const double along = static_cast<double>(moment * 60 + static_cast<std::size_t>(second));
                route.push_back({{37.5 + along * 0.0001, 127.0}, moment, static_cast<double>(second), 10.0 + along / 10});
            }
        }
        std::vector<ZLVEventMarker> markers(2);
        markers[0].moment = 0;
        markers[0].seconds = 17;
        markers[0].kind = ZLVEventMarkerKind::ImpactPeak;
        markers[0].magnitude = 1.5;
        markers[1].moment = 1;
        markers[1].seconds = 5; // 10:00:25, the route's point of moment 0 at 25 s
        markers[1].kind = ZLVEventMarkerKind::EventRecording;

        const ZLVTripOnMap drawn = ZLVTripMapReader::drawn(trip, route, markers, ZLVMapTrip::SpeedUnit::MilesPerHour);
        QCOMPARE(drawn.map.unit, ZLVMapTrip::SpeedUnit::MilesPerHour);
        QCOMPARE(drawn.map.points.size(), drawn.points.size());
        QVERIFY2(drawn.points.size() < route.size() / 4, "a straight road keeps few points");
        QCOMPARE(drawn.points.front().seconds, 0.0);
        QCOMPARE(drawn.points.back().moment, std::size_t{2});
        QCOMPARE(drawn.points.back().seconds, 59.0);

        QCOMPARE(drawn.map.markers.size(), std::size_t{2});
        struct Expected {
            std::size_t moment;
            double seconds;
            ZLVMapTrip::MarkerKind kind;
            QString clock;
        };
        const Expected expected[] = {{0, 17, ZLVMapTrip::MarkerKind::ImpactPeak, "10:00:17"},
                                     {0, 25, ZLVMapTrip::MarkerKind::EventRecording, "10:00:25"}};
        for (std::size_t i = 0; i < 2; ++i) {
            const ZLVMapTrip::Marker& marker = drawn.map.markers[i];
            QVERIFY(marker.point < drawn.points.size());
            QCOMPARE(drawn.points[marker.point].moment, expected[i].moment);
            QCOMPARE(drawn.points[marker.point].seconds, expected[i].seconds);
            QCOMPARE(marker.kind, expected[i].kind);
            QCOMPARE(marker.clock, expected[i].clock);
            QCOMPARE(drawn.map.points[marker.point].latitude, drawn.points[marker.point].position.latitude);
        }
        QCOMPARE(drawn.map.markers[0].magnitude, 1.5);
        QCOMPARE(drawn.fractionOf(drawn.map.markers[0].point), 17.0 / 60.0);
        QVERIFY(drawn.contains("/card/evnt_20240307_100020_F.mp4"));
        QVERIFY(!drawn.contains("/card/alwa_20240307_120000_F.mp4"));
    }

    // Without any route point there is nothing to stand a marker on.
    void aTripWithoutFixesDrawsNothing()
    {
        ZLVTrip trip;
        ZLVTripMoment moment;
        moment.front = ZLVMedia::mediaWithPath("/card/evnt_20240307_100020_F.mp4");
        trip.moments.push_back(moment);
        std::vector<ZLVEventMarker> markers(1);
        markers[0].kind = ZLVEventMarkerKind::EventRecording;
        const ZLVTripOnMap drawn = ZLVTripMapReader::drawn(trip, {}, markers, ZLVMapTrip::SpeedUnit::KilometresPerHour);
        QVERIFY(drawn.points.empty());
        QVERIFY(drawn.map.markers.empty());
        QCOMPARE(drawn.fractionOf(0), 0.0);
    }

};

QTEST_MAIN(ZLVTripMapControllerTest)
#include "ZLVTripMapControllerTest.moc"
