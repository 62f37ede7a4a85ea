#include "ZLVTelemetryReadout.h"

#include "display/GraphView.h"
#include "display/ZLVMapView.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTelemetryCursor.h"

#include <QLineEdit>

#include <cmath>

ZLVTelemetryReadout::ZLVTelemetryReadout(Fields fields, GraphView* graph, ZLVMapView* map)
    : m_fields(fields)
    , m_graph(graph)
    , m_map(map)
{
}

void ZLVTelemetryReadout::updateGsensorUIByPlayPositon(const ZLVBlackBoxData& data, double playPosition,
                                                        double playerPosition)
{
    m_graph->updateTimePosition(playerPosition);
    const ZLVTelemetryCursor cursor(data);
    const std::optional<std::size_t> index = cursor.gsensorIndex(playPosition);
    if (!index)
        return;
    const ZLVGSensor& sample = data.m_GSensors()[*index];
    m_fields.gsensorX->setText(QString::fromStdString(ZLVTelemetryCursor::axisText('X', sample.x())));
    m_fields.gsensorY->setText(QString::fromStdString(ZLVTelemetryCursor::axisText('Y', sample.y())));
    m_fields.gsensorZ->setText(QString::fromStdString(ZLVTelemetryCursor::axisText('Z', sample.z())));
}

void ZLVTelemetryReadout::updateGpsUIByPlayPosition(const ZLVBlackBoxData& data, double playPosition)
{
    const ZLVTelemetryCursor cursor(data);

    // Map and speed.
    const std::optional<std::size_t> record = cursor.recordIndex(playPosition);
    if (!record) {
        m_map->debug(QStringLiteral("GPS Data Count=Zero"));
    } else if (const std::optional<std::size_t> fixIndex = cursor.mapFixIndex(playPosition)) {
        const ZLVGpsData& fix = data.m_NMEAs()[*fixIndex];
        const ZLVGeoPosition degrees = ZLVTelemetryCursor::signedDegrees(fix);
        m_map->setLatLag(degrees.longitude, degrees.latitude);
        const char unit = data.m_vGpsData()[*record].data().unit;
        const ZLVSpeedReading speed = ZLVTelemetryCursor::speed(fix, ZLVTelemetryCursor::speedUnitFor(unit));
        m_fields.speed->setText(QString::fromStdString(speed.text()));
    }

    // HDOP and satellites.
    const std::optional<std::size_t> status = cursor.statusFixIndex(playPosition);
    if (!status) {
        m_fields.speed->setText(QStringLiteral("- Km/h"));
        m_fields.hdop->setText(QStringLiteral("-.-"));
        m_fields.satellites->setText(QStringLiteral("-"));
        return;
    }
    const ZLVGpsData& fix = data.m_NMEAs()[*status];
    m_fields.hdop->setText(QString::asprintf("%.1f", fix.HDOP()));
    m_fields.satellites->setText(QString::asprintf("%d", static_cast<int>(fix.SatelliteUsedCount())));
}

ZLVTelemetryReadout::Route ZLVTelemetryReadout::routeOf(const ZLVBlackBoxData& data)
{
    Route route;
    const auto& fixes = data.m_NMEAs();
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        const ZLVGeoPosition degrees = ZLVTelemetryCursor::signedDegrees(fixes[i]);
        if (degrees.latitude == 0 || degrees.longitude == 0 || !std::isfinite(degrees.latitude)
            || !std::isfinite(degrees.longitude))
            continue;
        route.lngLat.emplace_back(degrees.longitude, degrees.latitude);
        route.positions.push_back(ZLVTelemetryCursor::positionOfRecord(i, fixes.size()));
    }
    return route;
}
