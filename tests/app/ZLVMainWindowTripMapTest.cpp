// The whole trip on the main window's map, over a generated card with one trip of three
// moments (a drive, an event recording, the drive going on) whose camera counts in mph: the
// trip reaches the page once, with its marks and legend, and a click on the route plays the
// moment the clicked point lies in, at its time.
#include "BuildTree.h"
#include "MainWindowRig.h"

#include "MapPageProbe.h"

#include "app/ZLVAppDelegate.h"
#include "app/ZLVTripMapController.h"
#include "controls/ZLVStrings.h"
#include "display/ZLVMapView.h"
#include "playback/ZLVPlayInfo.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QWebEngineProfile>

#include <cmath>
#include <iterator>
#include <memory>

namespace {

struct TripMoment {
    const char* kind;
    const char* start;
    int seconds;
    const char* frontFile;
};

// One drive through all three moments, as a camera records it: the route runs on from one
// recording into the next (a car cannot jump between them), so a click on one moment's route
// lands on no other's.
constexpr char kDriveStart[] = "2024-03-07 10:00:00";

// Moments of 30 s: a click at 80 % of one cannot be mistaken for playing on from its start
// within the rig's patience.
const TripMoment kTrip[] = {
    {"always", "2024-03-07 10:00:00", 30, "alwa_20240307_100000_F.mp4"},
    {"event", "2024-03-07 10:00:30", 10, "evnt_20240307_100030_F.mp4"},
    {"always", "2024-03-07 10:00:40", 30, "alwa_20240307_100040_F.mp4"},
};

QString makeMoment(const QString& folder, const TripMoment& moment)
{
    const QStringList arguments = {"moment", folder, "--kind", moment.kind, "--start", moment.start,
                                   "--seconds", QString::number(moment.seconds), "--cameras", "front",
                                   "--size", "320x180", "--unit", "mph", "--drive-start", kDriveStart};
    QProcess generator;
    generator.start(QString::fromUtf8(BuildTree::fixturegenProgram()), arguments);
    if (generator.waitForFinished(120000) && generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0)
        return {};
    return QStringLiteral("zelvo-fixturegen %1: %2").arg(arguments.join(' '), QString::fromLocal8Bit(generator.readAllStandardError()));
}

} // namespace

class ZLVMainWindowTripMapTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_card;
    OfflineInterceptor m_offline;
    std::unique_ptr<MainWindowRig> m_rig;

    ZLVMapView& mapView() const { return *ZLVMapView::of(m_rig->delegate().mapWebView()); }
    QVariant page(const QString& script) const { return evaluate(mapView().page(), script); }
    ZLVTripMapController& tripMap() const { return *m_rig->delegate().findChild<ZLVTripMapController*>(); }

    // Plays the moment whose front file is `fileName` as the user does, by its row.
    void play(const QString& fileName)
    {
        const int row = static_cast<int>(m_rig->rowFileNames().indexOf(fileName));
        QVERIFY2(row >= 0, qPrintable(fileName));
        QVERIFY(m_rig->doubleClickRow(row));
        QTRY_VERIFY_WITH_TIMEOUT(MainWindowRig::fileOf(m_rig->player1()) == fileName && m_rig->isPlayingRequest(),
                                 MainWindowRig::kPatience);
    }

    // The drawn point of the moment nearest in time to `seconds` into it; -1 without one.
    // The point of `moment` nearest `seconds` among those before `latest` (the route is thinned:
    // a gentle curve keeps few points).
    static int pointNear(const ZLVTripOnMap& trip, std::size_t moment, double seconds, double latest)
    {
        int nearest = -1;
        for (std::size_t i = 0; i < trip.points.size(); ++i) {
            const ZLVRoutePoint& point = trip.points[i];
            if (point.moment == moment && point.seconds < latest
                && (nearest < 0 || std::abs(point.seconds - seconds) < std::abs(trip.points[static_cast<std::size_t>(nearest)].seconds - seconds)))
                nearest = static_cast<int>(i);
        }
        return nearest;
    }

    // Every read under way has ended and what it sent has reached the page.
    void settle()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!tripMap().isReading());
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&m_offline);
        QVERIFY(m_card.isValid());
        for (const TripMoment& moment : kTrip) {
            const QString error = makeMoment(m_card.path(), moment);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
    }

    void init()
    {
        m_rig = std::make_unique<MainWindowRig>();
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->delegate().mapWebView() && mapView().isPageLoaded(), kPagePatience);
        m_rig->delegate().clickMapViewButton();
        QVERIFY(m_rig->openFolder(m_card.path()));
    }

    void cleanup() { m_rig.reset(); }

    // The first moment draws the whole trip (the points of all three recordings) once, in the
    // recordings' unit, with the event recording marked; the trip's next moment sends nothing.
    void theTripReachesThePageOnce()
    {
        play(QString::fromLatin1(kTrip[0].frontFile));
        QTRY_COMPARE_WITH_TIMEOUT(page(QStringLiteral("zelvoMap.routesDrawn()")).toInt(), 1, kPagePatience);
        const ZLVTripOnMap* trip = tripMap().shownTrip();
        QVERIFY(trip);
        QCOMPARE(trip->trip.moments.size(), std::size(kTrip));
        QCOMPARE(trip->points.front().moment, std::size_t{0});
        QCOMPARE(trip->points.back().moment, std::size_t{2});
        QCOMPARE(page(QStringLiteral("zelvoMap.routeLength()")).toInt(), static_cast<int>(trip->points.size()));
        QCOMPARE(page(QStringLiteral("zelvoMap.tripUnit()")).toString(), QStringLiteral("mph"));
        QVERIFY(page(QStringLiteral("zelvoMap.legendText()")).toString().startsWith(QLatin1String("Speed (mph)")));
        QCOMPARE(page(QStringLiteral("document.querySelectorAll('.zelvo-mark-event').length")).toInt(), 1);
        QCOMPARE(m_rig->control<QLabel>("mapStatusLabel")->text(), ZLVStrings::text("viewer.map_click_hint"));

        play(QString::fromLatin1(kTrip[2].frontFile));
        settle();
        QCOMPARE(page(QStringLiteral("zelvoMap.routesDrawn()")).toInt(), 1);
        // The marker follows the moment played all the same.
        QTRY_VERIFY_WITH_TIMEOUT(!markerPosition(mapView().page()).isEmpty(), kPagePatience);
    }

    // A click on a point of the third moment while the first plays: the third moment plays from
    // that point's time (well into it, near 80 % of its length), and the trip is not sent again.
    void aRouteClickPlaysAnotherMomentAtItsTime()
    {
        play(QString::fromLatin1(kTrip[0].frontFile));
        QTRY_COMPARE_WITH_TIMEOUT(page(QStringLiteral("zelvoMap.routesDrawn()")).toInt(), 1, kPagePatience);
        const ZLVTripOnMap* trip = tripMap().shownTrip();
        QVERIFY(trip);
        const int clicked = pointNear(*trip, 2, 24.0, 27.0);
        QVERIFY(clicked >= 0);
        const double fraction = trip->fractionOf(static_cast<std::size_t>(clicked));
        QVERIFY2(fraction >= 0.4 && fraction < 0.9, qPrintable(QString::number(fraction)));

        page(QStringLiteral("zelvoMap.clickRoute(%1); 1").arg(clicked));
        const QString target = QString::fromLatin1(kTrip[2].frontFile);
        QTRY_VERIFY_WITH_TIMEOUT(MainWindowRig::fileOf(m_rig->player1()) == target && m_rig->isPlayingRequest()
                                     && m_rig->delegate().playInfo()->position() >= fraction - 0.05,
                                 MainWindowRig::kPatience);
        QVERIFY(m_rig->delegate().playInfo()->position() < 0.97);
        settle();
        QCOMPARE(page(QStringLiteral("zelvoMap.routesDrawn()")).toInt(), 1);

        // Within the moment played, a click seeks it back.
        page(QStringLiteral("zelvoMap.clickRoute(%1); 1").arg(pointNear(*trip, 2, 3.0, 27.0)));
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->delegate().playInfo()->position() < 0.5, MainWindowRig::kPatience);
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), target);
    }
};

QTEST_MAIN(ZLVMainWindowTripMapTest)
#include "ZLVMainWindowTripMapTest.moc"
