// The map page driven through ZLVMapView in a real QtWebEngine, offscreen and without network.
#include "MapPageProbe.h"

#include "display/ZLVMapView.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

// Points as ZLVMapView::setRoute takes them: (longitude, latitude).
using Route = std::vector<std::pair<double, double>>;
Q_DECLARE_METATYPE(Route)

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A map view with the recording page attached, its page not loaded yet.
struct MapRig {
    OfflineInterceptor interceptor;
    ZLVMapView view;
    ConsoleRecordingPage* page;
    QSignalSpy loaded {&view, &ZLVMapView::pageLoaded};

    MapRig()
        : page(attachRecordingPage(view, interceptor))
    {
        view.resize(480, 360);
        view.show();
    }

    void load()
    {
        view.loadMapPage(QStringLiteral("en"));
        QVERIFY(!view.isPageLoaded());
    }

    void waitUntilLoaded()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kPagePatience);
        QCOMPARE(loaded.first().first().toBool(), true);
        QVERIFY(view.isPageLoaded());
    }

    // The page hears back through its web channel once that has connected.
    void waitForBridge()
    {
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(page, QStringLiteral("bridge !== null")).toBool(), kPagePatience);
    }

    QVariant routeLength() { return evaluate(page, QStringLiteral("zelvoMap.routeLength()")); }
};

} // namespace

class ZLVMapViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MapRig> m_rig;

    void loadedRig()
    {
        m_rig->load();
        m_rig->waitUntilLoaded();
    }

private slots:
    void init() { m_rig = std::make_unique<MapRig>(); }

    // Any script error the page logged during a test fails that test.
    void cleanup()
    {
        const QStringList errors = m_rig->page->errors;
        m_rig.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void pageNameFollowsTheLanguageSetting_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        QTest::newRow("Korean") << "ko" << "map2";
        QTest::newRow("English") << "en" << "map2_eng";
        QTest::newRow("empty") << "" << "map2_eng";
        QTest::newRow("Korean with region") << "ko_KR" << "map2_eng";
    }

    void pageNameFollowsTheLanguageSetting()
    {
        QFETCH(QString, language);
        QFETCH(QString, page);
        QCOMPARE(ZLVMapView::pageNameForLanguage(language), page);
        const QUrl url = ZLVMapView::pageUrl(language);
        QCOMPARE(url.fileName(), page + QStringLiteral(".htm"));
        // The page and the Leaflet it needs are in the resources under the address it is loaded from.
        QVERIFY(QFile::exists(QLatin1Char(':') + url.path()));
        QVERIFY(QFile::exists(QStringLiteral(":/map/leaflet/leaflet.js")));
    }

    void latLagScriptPutsLongitudeFirstWithSixDecimals_data()
    {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QString>("script");
        QTest::newRow("east north") << 127.25 << 37.5 << "setLatLag('127.250000','37.500000')";
        QTest::newRow("south") << 127.0 << -37.508333 << "setLatLag('127.000000','-37.508333')";
        QTest::newRow("west, rounded") << -122.4194155 << 37.7749296 << "setLatLag('-122.419415','37.774930')";
    }

    void latLagScriptPutsLongitudeFirstWithSixDecimals()
    {
        QFETCH(double, longitude);
        QFETCH(double, latitude);
        QFETCH(QString, script);
        QCOMPARE(ZLVMapView::latLagScript(longitude, latitude), script);
    }

    // The harness itself: an exception thrown in the page is seen, so silence below means none.
    void pageErrorsAreRecorded()
    {
        loadedRig();
        evaluate(m_rig->page, QStringLiteral("setTimeout(() => { null.missing; }, 0); 1"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_rig->page->errors.isEmpty(), kPagePatience);
        m_rig->page->errors.clear();
    }

    void callsBeforeTheLoadAreHeldAndTheLatestPositionWins()
    {
        m_rig->load();
        m_rig->view.setLatLag(126.9, 37.4);
        m_rig->view.setRoute({{126.90, 37.40}, {126.91, 37.41}, {126.92, 37.42}});
        m_rig->view.debug(QStringLiteral("GPS Data Count=Zero"));
        m_rig->view.setLatLag(127.25, 37.5);
        m_rig->waitUntilLoaded();

        QTRY_COMPARE_WITH_TIMEOUT(markerPosition(m_rig->page), (QList<double>{37.5, 127.25}), kPagePatience);
        QCOMPARE(m_rig->routeLength().toInt(), 3);
        QVERIFY(m_rig->page->lines.contains(QStringLiteral("ZLVDebug: GPS Data Count=Zero")));
    }

    // A page slow to load keeps only the latest calls, in their order, however many were made.
    void heldCallsAreBoundedAndKeepTheLatest()
    {
        m_rig->load();
        const int sent = ZLVMapView::kMaxHeldScripts + 40;
        for (int i = 0; i < sent; ++i)
            m_rig->view.debug(QStringLiteral("held %1").arg(i));
        m_rig->waitUntilLoaded();

        const QString last = QStringLiteral("ZLVDebug: held %1").arg(sent - 1);
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->page->lines.contains(last), kPagePatience);
        const QStringList held = m_rig->page->lines.filter(QStringLiteral("ZLVDebug: held "));
        QCOMPARE(held.size(), ZLVMapView::kMaxHeldScripts);
        QCOMPARE(held.first(), QStringLiteral("ZLVDebug: held %1").arg(sent - ZLVMapView::kMaxHeldScripts));
    }

    void positionsAfterTheLoadMoveTheMarker_data()
    {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QList<double>>("marker"); // latitude, longitude; the previous one when ignored
        const QList<double> previous {37.5, 127.25};
        QTest::newRow("north east") << 127.001 << 37.5123 << QList<double>{37.5123, 127.001};
        QTest::newRow("south west") << -58.381592 << -34.603722 << QList<double>{-34.603722, -58.381592};
        QTest::newRow("date line") << 180.0 << -16.5 << QList<double>{-16.5, 180.0};
        QTest::newRow("not a number") << kNaN << kNaN << previous;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 10.0 << previous;
        QTest::newRow("beyond the poles") << 10.0 << 95.0 << previous;
    }

    void positionsAfterTheLoadMoveTheMarker()
    {
        QFETCH(double, longitude);
        QFETCH(double, latitude);
        QFETCH(QList<double>, marker);
        loadedRig();
        m_rig->view.setLatLag(127.25, 37.5);
        QTRY_COMPARE_WITH_TIMEOUT(markerPosition(m_rig->page), (QList<double>{37.5, 127.25}), kPagePatience);
        m_rig->view.setLatLag(longitude, latitude);
        // A marker that should stay put must still stay put after the call has surely run.
        evaluate(m_rig->page, QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(markerPosition(m_rig->page), marker, kPagePatience);
    }

    void withoutNetworkThePageTurnsOfflineAndKeepsTheMarker()
    {
        loadedRig();
        m_rig->view.setLatLag(127.25, 37.5);
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(m_rig->page, QStringLiteral("zelvoMap.isOffline()")).toBool(), kPagePatience);
        QCOMPARE(markerPosition(m_rig->page), (QList<double>{37.5, 127.25}));
        QVERIFY(!evaluate(m_rig->page, QStringLiteral("document.getElementById('notice').hidden")).toBool());
        // Only map tiles go out: the page and its Leaflet come from the resources.
        const QList<QUrl> refused = m_rig->interceptor.refused();
        QVERIFY(!refused.isEmpty());
        for (const QUrl& url : refused)
            QVERIFY2(url.path().endsWith(QLatin1String(".png")) && url.host() == refused.first().host(),
                     qPrintable(url.toString()));
    }

    void debugTextArrivesVerbatim_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("plain") << "GPS Data Count=Zero";
        QTest::newRow("quote ends the string") << "x'); document.body.remove(); ('";
        QTest::newRow("backslashes and lines") << "a\\b\\'c\nd\re";
        QTest::newRow("script tag and unicode") << QString::fromUtf8("</script> 경로 \u2028 end");
    }

    void debugTextArrivesVerbatim()
    {
        QFETCH(QString, message);
        loadedRig();
        m_rig->view.debug(message);
        const QString line = QStringLiteral("ZLVDebug: ") + message;
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->page->lines.contains(line), kPagePatience);
        QVERIFY(evaluate(m_rig->page, QStringLiteral("document.body !== null")).toBool());
    }

    // Clicking the route reports the index of the nearest point as the application sent it, also
    // when the page could not draw some of the points (no fix, no number).
    void routeClickReportsTheSentPointIndex_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<QPointF>("click"); // longitude, latitude
        QTest::addColumn<int>("index");
        const Route clean {{127.00, 37.50}, {127.01, 37.51}, {127.02, 37.52}, {127.03, 37.53}};
        const Route gappy {{127.00, 37.50}, {0, 0}, {kNaN, kNaN}, {127.02, 37.52}, {127.03, 37.53}};
        QTest::newRow("first") << clean << 4 << QPointF(127.0001, 37.5001) << 0;
        QTest::newRow("between, nearer the third") << clean << 4 << QPointF(127.018, 37.518) << 2;
        QTest::newRow("last") << clean << 4 << QPointF(127.03, 37.53) << 3;
        QTest::newRow("after points without a position") << gappy << 3 << QPointF(127.021, 37.521) << 3;
        QTest::newRow("first of a gappy route") << gappy << 3 << QPointF(127.0, 37.5) << 0;
    }

    void routeClickReportsTheSentPointIndex()
    {
        QFETCH(Route, route);
        QFETCH(int, drawn);
        QFETCH(QPointF, click);
        QFETCH(int, index);
        loadedRig();
        m_rig->waitForBridge();
        QSignalSpy clicked(&m_rig->view, &ZLVMapView::routeClicked);
        m_rig->view.setRoute(route);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->routeLength().toInt(), drawn, kPagePatience);
        // The route line's own click event, as Leaflet raises it for a click on the line.
        evaluate(m_rig->page, QStringLiteral("routeLayer.fire('click', { latlng: L.latLng(%1, %2) }); 1")
                                  .arg(click.y(), 0, 'f', 6).arg(click.x(), 0, 'f', 6));
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, kPagePatience);
        QCOMPARE(clicked.first().first().toInt(), index);
    }

    // A right click anywhere on the map names the place, its longitude taken into -180..180 when
    // the map was panned round the world.
    void aRightClickNamesThePlace_data()
    {
        QTest::addColumn<QPointF>("click");
        QTest::addColumn<QPointF>("place");
        QTest::newRow("in Seoul") << QPointF(126.978, 37.5665) << QPointF(126.978, 37.5665);
        QTest::newRow("a turn east") << QPointF(186.0, -16.8) << QPointF(-174.0, -16.8);
    }

    void aRightClickNamesThePlace()
    {
        QFETCH(QPointF, click);
        QFETCH(QPointF, place);
        loadedRig();
        m_rig->waitForBridge();
        QSignalSpy chosen(&m_rig->view, &ZLVMapView::placeChosen);
        evaluate(m_rig->page, QStringLiteral("map.fire('contextmenu', { latlng: L.latLng(%1, %2) }); 1")
                                  .arg(click.y(), 0, 'f', 6).arg(click.x(), 0, 'f', 6));
        QTRY_COMPARE_WITH_TIMEOUT(chosen.count(), 1, kPagePatience);
        QCOMPARE(qRound(chosen.first().at(0).toDouble() * 1e4), qRound(place.y() * 1e4));
        QCOMPARE(qRound(chosen.first().at(1).toDouble() * 1e4), qRound(place.x() * 1e4));
    }

    void aNewRouteReplacesTheOldOne_data()
    {
        QTest::addColumn<Route>("second");
        QTest::addColumn<int>("drawn");
        QTest::newRow("shorter") << Route{{127.0, 37.5}, {127.1, 37.6}} << 2;
        QTest::newRow("empty") << Route{} << 0;
        QTest::newRow("nothing drawable") << Route{{0, 0}, {kNaN, 1.0}} << 0;
    }

    void aNewRouteReplacesTheOldOne()
    {
        QFETCH(Route, second);
        QFETCH(int, drawn);
        loadedRig();
        m_rig->view.setRoute({{126.0, 37.0}, {126.1, 37.1}, {126.2, 37.2}, {126.3, 37.3}});
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->routeLength().toInt(), 4, kPagePatience);
        m_rig->view.setRoute(second);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->routeLength().toInt(), drawn, kPagePatience);
        // The old line and its end marks are gone from the map, the new ones drawn.
        const QString drawnLayers = QStringLiteral("(() => { let n = 0; map.eachLayer((l) => { if (l instanceof L.Path) ++n; }); return n; })()");
        QCOMPARE(evaluate(m_rig->page, drawnLayers).toInt(), drawn > 0 ? 3 : 0);
    }

    // Segments of one speed band make one line: the band follows the recordings' unit (17 knots
    // is 31 km/h but 19.6 mph, on either side of a band's limit in miles only), and the legend
    // names the unit.
    void aTripIsColouredBySpeedInTheRecordingsUnit_data()
    {
        QTest::addColumn<QList<double>>("knots");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("legendTitle");
        const int kmh = static_cast<int>(ZLVMapTrip::SpeedUnit::KilometresPerHour);
        const int mph = static_cast<int>(ZLVMapTrip::SpeedUnit::MilesPerHour);
        QTest::newRow("one speed") << QList<double>{30, 30, 30, 30} << kmh << 1 << "Speed (km/h)";
        QTest::newRow("slow then fast") << QList<double>{10, 10, 10, 80, 80} << kmh << 2 << "Speed (km/h)";
        QTest::newRow("across a band in km/h only") << QList<double>{17, 17, 18, 18} << kmh << 1 << "Speed (km/h)";
        QTest::newRow("across a band in mph") << QList<double>{17, 17, 18, 18} << mph << 2 << "Speed (mph)";
        QTest::newRow("every band") << QList<double>{5, 25, 40, 55, 75, 75} << kmh << 5 << "Speed (km/h)";
        QTest::newRow("one point") << QList<double>{40} << mph << 1 << "Speed (mph)";
    }

    void aTripIsColouredBySpeedInTheRecordingsUnit()
    {
        QFETCH(QList<double>, knots);
        QFETCH(int, unit);
        QFETCH(int, lines);
        QFETCH(QString, legendTitle);
        loadedRig();
        m_rig->view.setTripRoute(tripOf(knots, static_cast<ZLVMapTrip::SpeedUnit>(unit)));
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->routeLength().toInt(), static_cast<int>(knots.size()), kPagePatience);
        QCOMPARE(evaluate(m_rig->page, QStringLiteral("zelvoMap.lineCount()")).toInt(), lines);
        QVERIFY(evaluate(m_rig->page, QStringLiteral("zelvoMap.legendText()")).toString().startsWith(legendTitle));
        QCOMPARE(evaluate(m_rig->page, QStringLiteral("zelvoMap.tripUnit()")).toString(), legendTitle.mid(7, legendTitle.size() - 8));
    }

    // Event recordings and impact peaks get marks of their own with a tooltip; a marker on a
    // point the page cannot draw, or past the route, is left out.
    void markersShowWhereTheyLie()
    {
        loadedRig();
        ZLVMapTrip trip = tripOf({20, 20, 20, 20, 20}, ZLVMapTrip::SpeedUnit::KilometresPerHour);
        trip.points[1].latitude = kNaN;
        trip.markers = {{2, ZLVMapTrip::MarkerKind::EventRecording, 0, QStringLiteral("10:00:25")},
                        {3, ZLVMapTrip::MarkerKind::ImpactPeak, 1.25, QStringLiteral("10:00:31")},
                        {1, ZLVMapTrip::MarkerKind::ImpactPeak, 2.0, QStringLiteral("10:00:20")},
                        {9, ZLVMapTrip::MarkerKind::ImpactPeak, 2.0, QStringLiteral("10:00:59")}};
        m_rig->view.setTripRoute(trip);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->routeLength().toInt(), 4, kPagePatience);
        QCOMPARE(evaluate(m_rig->page, QStringLiteral("zelvoMap.tripMarkerCount()")).toInt(), 2);
        const QVariantList marks = evaluate(m_rig->page, QStringLiteral(
            "routeLayer.getLayers().filter((l) => l instanceof L.Marker)"
            ".map((l) => [l.getElement().className, l.getTooltip().getContent()])")).toList();
        QCOMPARE(marks.size(), 2);
        QVERIFY(marks[0].toList()[0].toString().contains(QLatin1String("zelvo-mark-event")));
        QCOMPARE(marks[0].toList()[1].toString(), QStringLiteral("10:00:25 · Event recording"));
        QVERIFY(marks[1].toList()[0].toString().contains(QLatin1String("zelvo-mark-impact")));
        QCOMPARE(marks[1].toList()[1].toString(), QStringLiteral("10:00:31 · Impact 1.25 g"));
    }

    // A trip sent while the map is hidden behind the list (a sliver of a page) is fitted into
    // view when the map shows: the whole route at once, not a few streets around its start. Then
    // the view is the user's: the car is followed inside it, and it is not fitted again.
    void aNewTripFitsTheWholeRouteOnceTheMapShows()
    {
        loadedRig();
        m_rig->view.resize(100, 30);
        ZLVMapTrip trip = tripOf(QList<double>(60, 30.0), ZLVMapTrip::SpeedUnit::KilometresPerHour, 0.001);
        m_rig->view.setTripRoute(trip);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->routeLength().toInt(), 60, kPagePatience);
        m_rig->view.resize(480, 360);
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(m_rig->page, QStringLiteral("zelvoMap.routeInView()")).toBool(), kPagePatience);
        const int fitted = evaluate(m_rig->page, QStringLiteral("zelvoMap.zoom()")).toInt();
        QVERIFY2(fitted <= 14, qPrintable(QString::number(fitted)));

        // The car followed along the route keeps the fitted view.
        for (const int point : {0, 30, 59})
            m_rig->view.setLatLag(trip.points[point].longitude, trip.points[point].latitude);
        QTRY_COMPARE_WITH_TIMEOUT(markerPosition(m_rig->page).value(0), trip.points[59].latitude, kPagePatience);
        QCOMPARE(evaluate(m_rig->page, QStringLiteral("zelvoMap.zoom()")).toInt(), fitted);
        // Zoomed in by the user and resized, the view is not fitted again.
        evaluate(m_rig->page, QStringLiteral("map.setZoom(map.getZoom() + 2, {animate: false}); true"));
        m_rig->view.resize(500, 380);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(m_rig->page, QStringLiteral("map.getSize().x")).toInt(), 500, kPagePatience);
        QCOMPARE(evaluate(m_rig->page, QStringLiteral("zelvoMap.zoom()")).toInt(), fitted + 2);
    }

    // The speed legend hides no part of the fitted route; zoomed in until the route runs under
    // it, it folds to its title, and opens again when the route leaves it.
    void theLegendHidesNoRoute()
    {
        loadedRig();
        // Heading south-east: zoomed in, the route runs through the legend's corner.
        ZLVMapTrip trip = tripOf(QList<double>(60, 30.0), ZLVMapTrip::SpeedUnit::KilometresPerHour, 0.001);
        for (std::size_t i = 0; i < trip.points.size(); ++i)
            trip.points[i].latitude = 37.5 - 0.001 * static_cast<double>(i);
        m_rig->view.setTripRoute(trip);
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(m_rig->page, QStringLiteral("zelvoMap.routeInView()")).toBool(), kPagePatience);
        QCOMPARE(evaluate(m_rig->page, QStringLiteral("zelvoMap.legendCover()")).toList().value(1).toInt(), 0);
        QVERIFY(!evaluate(m_rig->page, QStringLiteral("zelvoMap.legendFolded()")).toBool());

        // The user zooms in and drags the route's middle under the legend.
        evaluate(m_rig->page, QStringLiteral(R"((() => {
            window.fittedView = [map.getCenter(), map.getZoom()];
            map.setZoom(map.getZoom() + 2, { animate: false });
            const mapBox = map.getContainer().getBoundingClientRect();
            const box = legend.getContainer().getBoundingClientRect();
            const at = map.latLngToContainerPoint(routePoints[30]);
            map.panBy([at.x - (box.left - mapBox.left + box.width / 2), at.y - (box.top - mapBox.top + box.height / 2)],
                      { animate: false });
            return true;
        })())"));
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(m_rig->page, QStringLiteral("zelvoMap.legendFolded()")).toBool(), kPagePatience);
        QVERIFY(evaluate(m_rig->page, QStringLiteral("zelvoMap.legendCover()")).toList().value(1).toInt() > 0);
        evaluate(m_rig->page, QStringLiteral("map.setView(fittedView[0], fittedView[1], { animate: false }); true"));
        QTRY_VERIFY_WITH_TIMEOUT(!evaluate(m_rig->page, QStringLiteral("zelvoMap.legendFolded()")).toBool(), kPagePatience);
    }

    // Every tooltip of the route's marks (start, end, event, impact) stays inside the map, also
    // with its mark in a corner of the map.
    void tooltipsStayInsideTheMap()
    {
        loadedRig();
        ZLVMapTrip trip = tripOf(QList<double>(20, 30.0), ZLVMapTrip::SpeedUnit::KilometresPerHour, 0.001);
        trip.markers = {{0, ZLVMapTrip::MarkerKind::EventRecording, 0, QStringLiteral("10:00:25")},
                        {19, ZLVMapTrip::MarkerKind::ImpactPeak, 1.25, QStringLiteral("10:00:31")}};
        m_rig->view.setTripRoute(trip);
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(m_rig->page, QStringLiteral("zelvoMap.routeInView()")).toBool(), kPagePatience);
        const QVariantList answer = evaluate(m_rig->page, QStringLiteral(R"((() => {
            const boxes = [];
            const size = map.getSize();
            const corners = [[2, 2], [size.x - 2, 2], [2, size.y - 2], [size.x - 2, size.y - 2], [size.x / 2, size.y / 2]];
            routeLayer.getLayers().filter((layer) => layer.getTooltip()).forEach((mark) => {
                corners.forEach(([x, y]) => {
                    const at = map.latLngToContainerPoint(mark.getLatLng());
                    map.panBy([at.x - x, at.y - y], { animate: false });
                    mark.openTooltip();
                    const mapBox = map.getContainer().getBoundingClientRect();
                    const box = mark.getTooltip().getElement().getBoundingClientRect();
                    boxes.push([box.left - mapBox.left, box.top - mapBox.top, box.right - mapBox.left, box.bottom - mapBox.top]);
                    mark.closeTooltip();
                });
            });
            return [boxes, [size.x, size.y]];
        })())")).toList();
        QCOMPARE(answer.size(), 2);
        const QVariantList boxes = answer[0].toList();
        const double width = answer[1].toList().value(0).toDouble();
        const double height = answer[1].toList().value(1).toDouble();
        // Start, end, the event mark and the impact mark, each in four corners and the middle.
        QCOMPARE(boxes.size(), 4 * 5);
        for (const QVariant& entry : boxes) {
            const QVariantList box = entry.toList();
            QVERIFY2(box[0].toDouble() >= 0 && box[1].toDouble() >= 0 && box[2].toDouble() <= width
                         && box[3].toDouble() <= height,
                     qPrintable(QStringLiteral("%1,%2 - %3,%4 in %5x%6").arg(box[0].toDouble()).arg(box[1].toDouble())
                                    .arg(box[2].toDouble()).arg(box[3].toDouble()).arg(width).arg(height)));
        }
    }

    // A click on the trip names the point as it was sent, past points the page left out; a
    // recording's route drawn afterwards takes the trip's place, legend and marks included.
    void aTripClickNamesTheSentPointAndARouteReplacesTheTrip()
    {
        loadedRig();
        m_rig->waitForBridge();
        QSignalSpy clicked(&m_rig->view, &ZLVMapView::routeClicked);
        ZLVMapTrip trip = tripOf({20, 20, 60, 60, 60}, ZLVMapTrip::SpeedUnit::KilometresPerHour);
        trip.points[0].longitude = kNaN;
        trip.markers = {{4, ZLVMapTrip::MarkerKind::EventRecording, 0, QString()}};
        m_rig->view.setTripRoute(trip);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->routeLength().toInt(), 4, kPagePatience);
        evaluate(m_rig->page, QStringLiteral("zelvoMap.clickRoute(2); 1")); // the fourth point sent
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, kPagePatience);
        QCOMPARE(clicked.first().first().toInt(), 3);

        m_rig->view.setRoute({{126.0, 37.0}, {126.1, 37.1}});
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->routeLength().toInt(), 2, kPagePatience);
        QCOMPARE(evaluate(m_rig->page, QStringLiteral("zelvoMap.legendText()")).toString(), QString());
        QCOMPARE(evaluate(m_rig->page, QStringLiteral("zelvoMap.tripMarkerCount()")).toInt(), 0);
        QCOMPARE(evaluate(m_rig->page, QStringLiteral("document.querySelectorAll('.zelvo-mark').length")).toInt(), 0);
    }

    // Ten hours of fixes once a second, sent before the page has loaded: drawn whole once it
    // has, and the page reports its first paint.
    void aTenHourTripSentBeforeTheLoadIsDrawnAndPainted()
    {
        QSignalSpy painted(&m_rig->view, &ZLVMapView::routePainted);
        m_rig->view.setRoute({{126.0, 37.0}, {126.1, 37.1}});
        m_rig->view.setTripRoute(tripOf(QList<double>(36000, 30.0), ZLVMapTrip::SpeedUnit::KilometresPerHour));
        loadedRig();
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->routeLength().toInt(), 36000, kPagePatience);
        QTRY_COMPARE_WITH_TIMEOUT(painted.count(), 1, kPagePatience);
        QCOMPARE(evaluate(m_rig->page, QStringLiteral("zelvoMap.routesDrawn()")).toInt(), 1);
    }

private:
    // A trip heading north-east, one point per speed given, `step` degrees apart.
    static ZLVMapTrip tripOf(const QList<double>& knots, ZLVMapTrip::SpeedUnit unit, double step = 0.0001)
    {
        ZLVMapTrip trip;
        trip.unit = unit;
        for (qsizetype i = 0; i < knots.size(); ++i)
            trip.points.push_back({127.0 + step * static_cast<double>(i), 37.5 + step * static_cast<double>(i), knots[i]});
        return trip;
    }
};

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ZLVMapViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZLVMapViewTest.moc"
