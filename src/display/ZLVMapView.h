#pragma once

#include "display/ZLVMapDisplay.h"

#include <QWebEngineView>

#include <optional>
#include <utility>
#include <vector>

class QWebChannel;
class ZLVMapBridge;

// The embedded map page. Script calls made before the page has finished loading are held and
// sent once it has: the latest position and the latest route (of a recording or a trip) win,
// debug lines keep their order.
// It is built into the map module, never into the viewer itself (see ZLVMapModule).
class ZLVMapView : public QWebEngineView, public ZLVMapDisplay {
    Q_OBJECT
public:
    // Held calls beyond this many drop the oldest.
    static constexpr int kMaxHeldScripts = 64;

    explicit ZLVMapView(QWidget* parent = nullptr);
    // The web view behind a window's map (programs linked with the module look inside it).
    static ZLVMapView* of(ZLVMapDisplay* map) { return dynamic_cast<ZLVMapView*>(map); }

    // "map2" for the Korean build setting, "map2_eng" for every other one.
    static QString pageNameForLanguage(const QString& language);
    // The page's address in the application's resources.
    static QUrl pageUrl(const QString& language);

    QWidget* widget() override { return this; }
    void loadMapPage(const QString& language) override;
    bool isPageLoaded() const { return m_loaded; }

    void setLatLag(double longitude, double latitude) override;
    // Points without a usable position (not finite, or 0, 0) are not drawn but keep their index.
    void setRoute(const std::vector<std::pair<double, double>>& lngLatPoints) override;
    void setTripRoute(const ZLVMapTrip& trip) override;
    void debug(const QString& message) override;
    void onRouteClicked(QObject* context, std::function<void(int)> handler) override;
    void onPlaceChosen(QObject* context, std::function<void(double, double)> handler) override;
    // Runs any script once the page is ready (tests read values back this way).
    void runWhenLoaded(const QString& script);

    static QString latLagScript(double longitude, double latitude);
    static QString tripRouteScript(const ZLVMapTrip& trip);

signals:
    void pageLoaded(bool ok);
    // The user clicked the route near point `index` of the last route sent.
    void routeClicked(int index);
    void placeChosen(double latitude, double longitude);
    // The page has painted the route sent last (a trip's or a recording's) for the first time.
    void routePainted();

private:
    void pageFinished(bool ok);
    void send(const QString& script);
    void sendRoute(const QString& script);

    QWebChannel* m_channel;
    ZLVMapBridge* m_bridge;
    bool m_loaded = false;
    std::optional<QString> m_pendingPosition;
    std::optional<QString> m_pendingRoute;
    QStringList m_pendingScripts;
};
