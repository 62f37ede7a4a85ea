#pragma once

#include <QObject>

// What the map page may call in the application: the route click, with a point index, the first
// paint of a route drawn (numbered in the order the routes were sent), and a place right-clicked.
class ZLVMapBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void routeClicked(int index) { emit routeClickedAt(index); }
    Q_INVOKABLE void routePainted(int serial) { emit routePaintedAt(serial); }
    Q_INVOKABLE void placeChosen(double latitude, double longitude) { emit placeChosenAt(latitude, longitude); }

signals:
    void routeClickedAt(int index);
    void routePaintedAt(int serial);
    void placeChosenAt(double latitude, double longitude);
};
