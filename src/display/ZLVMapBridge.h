#pragma once

#include <QObject>

// What the map page may call in the application: the route click, with a point index, and the
// first paint of a route drawn (numbered in the order the routes were sent).
class ZLVMapBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void routeClicked(int index) { emit routeClickedAt(index); }
    Q_INVOKABLE void routePainted(int serial) { emit routePaintedAt(serial); }

signals:
    void routeClickedAt(int index);
    void routePaintedAt(int serial);
};
