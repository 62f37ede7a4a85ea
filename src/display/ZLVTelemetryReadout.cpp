/*
 * Turns a play position into what the readout shows, and a whole recording into a route for the
 * map. The two update methods look up a sample or fix through a ZLVTelemetryCursor built afresh
 * for each call, then write to the widgets given at construction. routeOf needs no object: it
 * times the fixes with secondsOfFixes, drops those without a position and lets ZLVRouteJumps
 * choose among the rest. addGpsCaptions rebuilds the layout around the GPS fields; a second run on
 * the same layout would add second captions.
 */
#include "ZLVTelemetryReadout.h"

#include "controls/ZLVStrings.h"
#include "display/GraphView.h"
#include "display/ZLVMapDisplay.h"
#include "library/ZLVRouteJumps.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTelemetryCursor.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// The box layout, at any depth, that holds the widget itself.
QBoxLayout* boxHolding(QLayout& layout, QWidget* widget)
{
    if (auto* box = qobject_cast<QBoxLayout*>(&layout); box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < layout.count(); ++i) {
        // Only items that are layouts are searched further. A field inside a container widget or
        // directly in a grid gives null, and addGpsCaptions then leaves out its caption.
        if (QLayout* inner = layout.itemAt(i)->layout()) {
            if (QBoxLayout* found = boxHolding(*inner, widget))
                return found;
        }
    }
    return nullptr;
}

} // namespace

void ZLVTelemetryReadout::addGpsCaptions(QLayout& readoutLayout, const Fields& fields)
{
    const struct {
        QLineEdit* field;
        const char* captionKey;
        const char* toolTipKey;
        const char* name;
    } captions[] = {
        {fields.speed, "viewer.speed_caption", "viewer.speed", "speedCaption"},
        {fields.hdop, "viewer.hdop_caption", "viewer.hdop", "hdopCaption"},
        {fields.satellites, "viewer.satellites_caption", "viewer.satellites", "satellitesCaption"},
    };
    for (const auto& entry : captions) {
        QBoxLayout* row = boxHolding(readoutLayout, entry.field);
        if (!row)
            continue;
        auto* caption = new QLabel(ZLVStrings::text(entry.captionKey));
        caption->setObjectName(QLatin1String(entry.name));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setToolTip(ZLVStrings::text(entry.toolTipKey));
        caption->setBuddy(entry.field);
        // The field and its caption become one column in the field's place.
        const int index = row->indexOf(entry.field);
        // The index has to be read before this removal. In a row of A, field, B the field has
        // index 1; B then slides to 1, and inserting the column at 1 pushes B back to 2.
        row->removeWidget(entry.field);
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(1);
        column->addWidget(entry.field);
        column->addWidget(caption);
        row->insertLayout(index, column);
    }
}

ZLVTelemetryReadout::ZLVTelemetryReadout(Fields fields, GraphView* graph, ZLVMapDisplay* map)
    : m_fields(fields)
    , m_graph(graph)
    , m_map(map)
{
}

void ZLVTelemetryReadout::updateGsensorUIByPlayPositon(const ZLVBlackBoxData& data, double playPosition,
                                                        double playerPosition)
{
    // Comes before the lookup, so the time bar moves even when no sample is found; the three texts
    // then keep their last values.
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
    // Without a record only the map is told. With a record but no map fix, this step changes
    // neither marker nor speed.
    if (!record) {
        if (m_map)
            m_map->debug(QStringLiteral("GPS Data Count=Zero"));
    } else if (const std::optional<std::size_t> fixIndex = cursor.mapFixIndex(playPosition)) {
        const ZLVGpsData& fix = data.m_NMEAs()[*fixIndex];
        // A fix without a position leaves the marker where it was rather than sending it to 0,0.
        const std::optional<ZLVGeoPosition> degrees = ZLVTelemetryCursor::signedDegrees(fix);
        // Longitude is passed first, the same order as the pairs in routeOf.
        if (m_map && degrees)
            m_map->setLatLag(degrees->longitude, degrees->latitude);
        m_fields.speed->setText(QString::fromStdString(cursor.speedAt(playPosition)->text()));
    }

    // HDOP and satellites.
    const std::optional<std::size_t> status = cursor.statusFixIndex(playPosition);
    // Looked up after the map fix and separately from it, so the dash set here also replaces a
    // speed written just above.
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

namespace {

// Seconds into the recording of each fix: the camera writes a record a second, and m_NMEAEnds
// says which record gave each fix; without it, a fix a second.
std::vector<double> secondsOfFixes(const ZLVBlackBoxData& data)
{
    const std::size_t count = data.m_NMEAs().size();
    std::vector<double> seconds(count);
    std::size_t record = 0;
    const std::vector<std::size_t>& ends = data.m_NMEAEnds();
    for (std::size_t fix = 0; fix < count; ++fix) {
        // Each end is one past the record's last fix, and record only moves forward, so the ends
        // must not decrease. With ends {2, 2, 5}, fixes 0 and 1 get second 0, record 1 gave none
        // and is passed over, and fixes 2 to 4 get second 2. A fix beyond the last end falls back
        // to its own index.
        while (record < ends.size() && ends[record] <= fix)
            ++record;
        seconds[fix] = static_cast<double>(record < ends.size() ? record : fix);
    }
    return seconds;
}

} // namespace

ZLVTelemetryReadout::Route ZLVTelemetryReadout::routeOf(const ZLVBlackBoxData& data)
{
    const auto& fixes = data.m_NMEAs();
    const std::vector<double> seconds = secondsOfFixes(data);
    std::vector<ZLVRouteJumps::Fix> placed;
    // Maps an index in placed back to the fix it came from. If fix 1 of four has no position,
    // placed index 1 is fix 2.
    std::vector<std::size_t> fixOfPlaced;
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        if (const std::optional<ZLVGeoPosition> degrees = ZLVTelemetryCursor::signedDegrees(fixes[i])) {
            placed.push_back({*degrees, seconds[i]});
            fixOfPlaced.push_back(i);
        }
    }
    // A fix the car cannot have given would draw the route across the globe and back.
    Route route;
    for (const std::size_t kept : ZLVRouteJumps::keptIndices(placed)) {
        const ZLVGeoPosition& degrees = placed[kept].position;
        route.lngLat.emplace_back(degrees.longitude, degrees.latitude);
        // The position is reckoned over all fixes, not just the placed ones, so gaps do not shift
        // the later points.
        route.positions.push_back(ZLVTelemetryCursor::positionOfRecord(fixOfPlaced[kept], fixes.size()));
    }
    return route;
}
