#pragma once

#include <QObject>

// What the map page may call in the application: only the route click, with a point index.
class ZLVMapBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void routeClicked(int index) { emit routeClickedAt(index); }

signals:
    void routeClickedAt(int index);
};
