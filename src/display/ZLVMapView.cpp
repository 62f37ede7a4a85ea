#include "ZLVMapView.h"

#include "display/ZLVMapBridge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <cmath>
#include <type_traits>

ZLVMapView::ZLVMapView(QWidget* parent)
    : QWebEngineView(parent)
    , m_channel(new QWebChannel(this))
    , m_bridge(new ZLVMapBridge(this))
{
    // The page's own content tells a screen reader nothing about what the view is for.
    // The module links no part of the viewer: the string table is read through Qt directly.
    setAccessibleName(qtTrId("viewer.map_view"));
    // The page lives in the application's resources and fetches its tiles online.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    m_channel->registerObject(QStringLiteral("zelvoMapBridge"), m_bridge);
    page()->setWebChannel(m_channel);
    connect(m_bridge, &ZLVMapBridge::routeClickedAt, this, &ZLVMapView::routeClicked);
    connect(m_bridge, &ZLVMapBridge::routePaintedAt, this, &ZLVMapView::routePainted);
    connect(m_bridge, &ZLVMapBridge::placeChosenAt, this, &ZLVMapView::placeChosen);
    connect(this, &QWebEngineView::loadFinished, this, &ZLVMapView::pageFinished);
}

QString ZLVMapView::pageNameForLanguage(const QString& language)
{
    return language == QLatin1String("ko") ? QStringLiteral("map2") : QStringLiteral("map2_eng");
}

QUrl ZLVMapView::pageUrl(const QString& language)
{
    return QUrl(QStringLiteral("qrc:/map/%1.htm").arg(pageNameForLanguage(language)));
}

void ZLVMapView::loadMapPage(const QString& language)
{
    m_loaded = false;
    load(pageUrl(language));
}

QString ZLVMapView::latLagScript(double longitude, double latitude)
{
    return QString::asprintf("setLatLag('%lf','%lf')", longitude, latitude);
}

void ZLVMapView::setLatLag(double longitude, double latitude)
{
    const QString script = latLagScript(longitude, latitude);
    if (m_loaded)
        send(script);
    else
        m_pendingPosition = script;
}

void ZLVMapView::setRoute(const std::vector<std::pair<double, double>>& lngLatPoints)
{
    QString points;
    points.reserve(static_cast<int>(lngLatPoints.size()) * 24);
    for (const auto& [lng, lat] : lngLatPoints) {
        if (!points.isEmpty())
            points += QLatin1Char(',');
        // printf writes "nan" and "inf", which are no script numbers and would fail the whole
        // call; null keeps the point's place, and the page leaves it out of the line.
        if (std::isfinite(lng) && std::isfinite(lat))
            points += QString::asprintf("[%.6f,%.6f]", lng, lat);
        else
            points += QLatin1String("null");
    }
    sendRoute(QStringLiteral("setRoute([%1])").arg(points));
}

QString ZLVMapView::tripRouteScript(const ZLVMapTrip& trip)
{
    // Ten hours of fixes are 36,000 points: written by hand, three numbers each, rather than
    // through a JSON document of 36,000 small arrays.
    QString points;
    points.reserve(static_cast<int>(trip.points.size()) * 32);
    for (const ZLVMapTrip::Point& point : trip.points) {
        if (!points.isEmpty())
            points += QLatin1Char(',');
        const double knots = std::isfinite(point.speedKnots) ? point.speedKnots : 0.0;
        if (std::isfinite(point.longitude) && std::isfinite(point.latitude))
            points += QString::asprintf("[%.6f,%.6f,%.1f]", point.longitude, point.latitude, knots);
        else
            points += QLatin1String("null");
    }
    QJsonArray markers;
    for (const ZLVMapTrip::Marker& marker : trip.markers) {
        if (marker.point >= trip.points.size())
            continue;
        const bool event = marker.kind == ZLVMapTrip::MarkerKind::EventRecording;
        markers.append(QJsonArray{static_cast<qint64>(marker.point), event ? QStringLiteral("event") : QStringLiteral("impact"),
                                  std::isfinite(marker.magnitude) ? marker.magnitude : 0.0, marker.clock});
    }
    const QString unit = trip.unit == ZLVMapTrip::SpeedUnit::MilesPerHour ? QStringLiteral("mph") : QStringLiteral("km/h");
    return QStringLiteral("setTripRoute({unit:'%1',points:[%2],markers:%3})")
        .arg(unit, points, QString::fromUtf8(QJsonDocument(markers).toJson(QJsonDocument::Compact)));
}

void ZLVMapView::setTripRoute(const ZLVMapTrip& trip)
{
    sendRoute(tripRouteScript(trip));
}

void ZLVMapView::sendRoute(const QString& script)
{
    if (m_loaded)
        send(script);
    else
        m_pendingRoute = script;
}

void ZLVMapView::debug(const QString& message)
{
    // Escaped so that no message text can end the string and run as script.
    QString quoted = message;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    quoted.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
    runWhenLoaded(QStringLiteral("ZLVDebug('%1')").arg(quoted));
}

void ZLVMapView::onRouteClicked(QObject* context, std::function<void(int)> handler)
{
    connect(this, &ZLVMapView::routeClicked, context, std::move(handler));
}

void ZLVMapView::onPlaceChosen(QObject* context, std::function<void(double, double)> handler)
{
    connect(this, &ZLVMapView::placeChosen, context, std::move(handler));
}

void ZLVMapView::runWhenLoaded(const QString& script)
{
    if (m_loaded) {
        send(script);
        return;
    }
    // A page that never loads must not make the held calls grow with every position change.
    if (m_pendingScripts.size() >= kMaxHeldScripts)
        m_pendingScripts.removeFirst();
    m_pendingScripts.append(script);
}

void ZLVMapView::send(const QString& script)
{
    page()->runJavaScript(script);
}

void ZLVMapView::pageFinished(bool ok)
{
    m_loaded = ok;
    if (ok) {
        // The route first, so the marker is drawn above it.
        if (m_pendingRoute)
            send(*std::exchange(m_pendingRoute, std::nullopt));
        if (m_pendingPosition)
            send(*std::exchange(m_pendingPosition, std::nullopt));
        for (const QString& script : std::exchange(m_pendingScripts, {}))
            send(script);
    }
    emit pageLoaded(ok);
}

extern "C" Q_DECL_EXPORT ZLVMapDisplay* zelvoCreateMapDisplay(QWidget* parent)
{
    // The web engine draws through OpenGL contexts shared with the windows it shows in. The
    // viewer does not ask for shared contexts before it starts (that would load the graphics
    // stack into every start), so they are set up here, once, before the first view.
    static const bool contextsShared = [] {
        QtWebEngineQuick::initialize();
        return true;
    }();
    Q_UNUSED(contextsShared);
    return new ZLVMapView(parent);
}
// The loader calls it through a plain function pointer: keep the two in step.
static_assert(std::is_same_v<decltype(&zelvoCreateMapDisplay), ZLVMapDisplayFactory>);
