// Drawing a 10-hour trip (36,000 fixes, one a second) on the map page to the first paint of its
// route, against drawing a 100-fix route, in the real QtWebEngine page (offscreen, no network).
// The figure is the main thread's part: from the trip ready for the map to the page's report
// (after the next animation frame) that its route has been painted, through the page script and
// the page's drawing. The viewer thins the route (ZLVTripMapReader::drawn, keeping every
// marker's point) on the worker that reads the recordings; that part is timed as well and shown
// added. Reading the recordings is left out. Both routes run alternately in the same page, and
// each figure is the median of the pairs' ratios.
#include "BenchFigures.h"

#include "app/ZLVTripMapReader.h"
#include "display/ZLVMapView.h"
#include "library/ZLVMedia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kPairs = 15;
constexpr std::size_t kMomentSeconds = 60;
constexpr double kMetresPerDegree = 111320.0;
constexpr double kPi = 3.14159265358979323846;

struct Drive {
    ZLVTrip trip;
    std::vector<ZLVRoutePoint> route;
    std::vector<ZLVEventMarker> markers;
};

// A plausible drive of `seconds` fixes, cut into moments of a minute: a course that wanders
// (city turns and long gentle highway bends), speeds from standstill to 120 km/h, an impact
// marker every half hour. The same seed gives the same drive.
Drive driveOf(std::size_t seconds)
{
    Drive drive;
    std::mt19937 noise(7);
    const auto uniform = [&](double low, double high) { return low + (high - low) * (noise() / 4294967296.0); };
    const std::size_t moments = (seconds + kMomentSeconds - 1) / kMomentSeconds;
    for (std::size_t moment = 0; moment < moments; ++moment) {
        ZLVTripMoment each;
        each.front = ZLVMedia::mediaWithPath("/card/alwa_20240307_060000_F.mp4");
        each.start = static_cast<int64_t>(1709791200 + moment * kMomentSeconds);
        each.length = static_cast<double>(kMomentSeconds);
        drive.trip.moments.push_back(each);
    }
    double latitude = 37.5665;
    double longitude = 126.978;
    double course = 0;
    double turnRate = 0;
    for (std::size_t second = 0; second < seconds; ++second) {
        const double metresPerSecond = std::max(0.0, 17.0 + 15.0 * std::sin(second / 600.0) + uniform(-2, 2));
        if (second % 30 == 0)
            turnRate = uniform(-3, 3);
        course += turnRate;
        latitude += metresPerSecond * std::cos(course * kPi / 180) / kMetresPerDegree;
        longitude += metresPerSecond * std::sin(course * kPi / 180) / (kMetresPerDegree * std::cos(latitude * kPi / 180));
        drive.route.push_back({{latitude, longitude}, second / kMomentSeconds,
                               static_cast<double>(second % kMomentSeconds), metresPerSecond / 0.514444});
        if (second % 1800 == 900) {
            ZLVEventMarker marker;
            marker.moment = second / kMomentSeconds;
            marker.seconds = static_cast<double>(second % kMomentSeconds);
            marker.magnitude = 1.4;
            drive.markers.push_back(marker);
        }
    }
    return drive;
}

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer patience;
    patience.start();
    while (!done()) {
        if (patience.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Milliseconds from the trip ready for the map to the page's report that its route has been
// painted: the main thread's part (the page script, the page's drawing).
double drawToFirstPaint(ZLVMapView& view, const ZLVTripOnMap& drawn)
{
    int painted = 0;
    const auto connection = QObject::connect(&view, &ZLVMapView::routePainted, [&] { ++painted; });
    QElapsedTimer timer;
    timer.start();
    view.setTripRoute(drawn.map);
    const bool ok = waitFor([&] { return painted > 0; });
    const double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    QObject::disconnect(connection);
    if (!ok) {
        std::fprintf(stderr, "the page never reported the route painted\n");
        std::exit(1);
    }
    return milliseconds;
}

// The worker's part: thinning the route while keeping every marker's point.
double thin(const Drive& drive, ZLVTripOnMap* drawn)
{
    QElapsedTimer timer;
    timer.start();
    *drawn = ZLVTripMapReader::drawn(drive.trip, drive.route, drive.markers, ZLVMapTrip::SpeedUnit::KilometresPerHour);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Figures {
    std::vector<double> longTimes;
    std::vector<double> shortTimes;
    std::vector<double> ratios;

    void add(double longMs, double shortMs)
    {
        longTimes.push_back(longMs);
        shortTimes.push_back(shortMs);
        ratios.push_back(longMs / shortMs);
    }
    void print(const char* what, std::size_t longDrawn, std::size_t shortDrawn) const
    {
        std::printf("%s: 10-hour trip (36,000 fixes, %zu drawn) %.1f ms, 100-fix route (%zu drawn) %.1f ms; "
                    "ratio %.2fx (median of %d pairs' ratios)\n",
                    what, longDrawn, bench::median(longTimes), shortDrawn, bench::median(shortTimes),
                    bench::median(ratios), kPairs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine cannot start its sandbox as root, as on build machines.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);

    ZLVMapView view;
    view.resize(800, 600);
    view.show();
    bool loaded = false;
    QObject::connect(&view, &ZLVMapView::pageLoaded, [&](bool ok) { loaded = ok; });
    view.loadMapPage(QStringLiteral("en"));
    // The bridge must be up for the page to report its paints.
    if (!waitFor([&] { return loaded; })) {
        std::fprintf(stderr, "the map page did not load\n");
        return 1;
    }

    const Drive longTrip = driveOf(36000);
    const Drive shortRoute = driveOf(100);
    ZLVTripOnMap longDrawn;
    ZLVTripOnMap shortDrawn;
    // One of each first: the page's first drawing warms the script engine up.
    thin(shortRoute, &shortDrawn);
    thin(longTrip, &longDrawn);
    drawToFirstPaint(view, shortDrawn);
    drawToFirstPaint(view, longDrawn);

    Figures drawing;
    Figures whole;
    for (int pair = 0; pair < kPairs; ++pair) {
        // Alternating which goes first, so neither always follows the other.
        const bool shortFirst = pair % 2 == 0;
        double longThin = 0;
        double shortThin = 0;
        double longDraw = 0;
        double shortDraw = 0;
        for (const bool isShort : {shortFirst, !shortFirst}) {
            if (isShort) {
                shortThin = thin(shortRoute, &shortDrawn);
                shortDraw = drawToFirstPaint(view, shortDrawn);
            } else {
                longThin = thin(longTrip, &longDrawn);
                longDraw = drawToFirstPaint(view, longDrawn);
            }
        }
        drawing.add(longDraw, shortDraw);
        whole.add(longThin + longDraw, shortThin + shortDraw);
    }
    drawing.print("trip map, sent to first paint (main thread; goal at most 2x)", longDrawn.points.size(),
                  shortDrawn.points.size());
    whole.print("  with the thinning done on the reading worker before", longDrawn.points.size(), shortDrawn.points.size());
    return 0;
}
