#pragma once

#include <QString>

#include <utility>
#include <vector>

class GraphView;
class QLineEdit;
class ZLVBlackBoxData;
class ZLVMapView;

// Shows the telemetry of the moment being played: the three acceleration fields, speed, HDOP,
// satellites, the graph's time bar and the map marker. It keeps no state: every update
// recomputes everything from the play position and the current telemetry.
class ZLVTelemetryReadout {
public:
    struct Fields {
        QLineEdit* gsensorX;
        QLineEdit* gsensorY;
        QLineEdit* gsensorZ;
        QLineEdit* speed;
        QLineEdit* hdop;
        QLineEdit* satellites;
    };

    ZLVTelemetryReadout(Fields fields, GraphView* graph, ZLVMapView* map);

    // The graph follows the main player's own position; the texts follow the play position.
    void updateGsensorUIByPlayPositon(const ZLVBlackBoxData& data, double playPosition, double playerPosition);
    void updateGpsUIByPlayPosition(const ZLVBlackBoxData& data, double playPosition);

    // The whole route of a recording as (longitude, latitude) points, one per fix with a position,
    // and for each point the play position of its fix.
    struct Route {
        std::vector<std::pair<double, double>> lngLat;
        std::vector<double> positions;
    };
    static Route routeOf(const ZLVBlackBoxData& data);

private:
    Fields m_fields;
    GraphView* m_graph;
    ZLVMapView* m_map;
};
