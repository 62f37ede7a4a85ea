#pragma once

#include <QString>

#include <utility>
#include <vector>

class GraphView;
class QLayout;
class QLineEdit;
class ZLVBlackBoxData;
class ZLVMapDisplay;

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

    // `map` may be null (no map module): the marker is then left out.
    ZLVTelemetryReadout(Fields fields, GraphView* graph, ZLVMapDisplay* map);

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

    // Puts a small caption under each GPS field ("Speed", "HDOP", "Satellites") found in the
    // layout, as wide as its field, with the field's long name as its tooltip: the fields
    // themselves show bare numbers.
    static void addGpsCaptions(QLayout& readoutLayout, const Fields& fields);

private:
    Fields m_fields;
    GraphView* m_graph;
    ZLVMapDisplay* m_map;
};
