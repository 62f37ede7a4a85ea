#pragma once

#include "display/ZLVMapTrip.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QObject;
class QWidget;

// What the windows need of a map: the page, the marker, the route and route clicks. The map
// itself lives in a module of its own (its web engine is large and slow to load), loaded by
// ZLVMapModule; the windows know it only through this interface. The widget belongs to the
// parent it was created with.
class ZLVMapDisplay {
public:
    virtual ~ZLVMapDisplay() = default;

    virtual QWidget* widget() = 0;
    // Loads the map page for the built-in language setting ("ko" or another).
    virtual void loadMapPage(const QString& language) = 0;
    // Moves the marker: longitude first, as the page's interface takes it.
    virtual void setLatLag(double longitude, double latitude) = 0;
    // Draws the whole route of a recording, points as (longitude, latitude) in degrees.
    virtual void setRoute(const std::vector<std::pair<double, double>>& lngLatPoints) = 0;
    // Draws a whole trip in place of any route drawn before; route clicks then name its points.
    virtual void setTripRoute(const ZLVMapTrip& trip) = 0;
    // One line for the page's debug log.
    virtual void debug(const QString& message) = 0;
    // Calls `handler` with the route point's index whenever the user clicks the route (of the
    // recording or of the trip, whichever was drawn last), for as long as `context` lives.
    virtual void onRouteClicked(QObject* context, std::function<void(int)> handler) = 0;
    // Calls `handler` with the place (latitude, longitude) the user right-clicks on the map, for as
    // long as `context` lives. A map that offers no such click never calls it.
    virtual void onPlaceChosen(QObject* context, std::function<void(double, double)> handler)
    {
        (void)context;
        (void)handler;
    }
};

// The module's one entry point, an unmangled function looked up by this name: a new map in
// `parent`.
using ZLVMapDisplayFactory = ZLVMapDisplay* (*)(QWidget* parent);
inline constexpr const char* kZLVMapDisplayFactoryName = "zelvoCreateMapDisplay";
