// The readout's texts at a play position, from telemetry built in memory, and the route it sends.
#include "display/GraphView.h"
#include "display/ZLVMapView.h"
#include "display/ZLVTelemetryReadout.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Builds telemetry in memory, feeds it to the readout at a play position and compares the texts
// left in the line edits and the position of the graph's bar. The values grow with their index, so
// a text tells which record or fix was picked. The route cases need no widgets: they call the
// static routeOf on the data alone. Widgets and readout are members shared by the cases, so text
// stays from one case to the next and a case that relies on earlier text must set it itself.
ZLVGpsData fix(double knots, double hdop, uint32_t satellites, double latitude = 3730.5, double longitude = 12700.0)
{
    ZLVGpsData gps;
    gps.setSpeedOverGround(knots);
    gps.setHDOP(hdop);
    gps.setSatelliteUsedCount(satellites);
    // Coordinates are degrees times 100 plus minutes: 3730.5 is 37 degrees 30.5 minutes, or 37 +
    // 30.5 / 60 = 37.508333, the value the route case expects.
    gps.setLatitude(latitude);
    gps.setLongitude(longitude);
    return gps;
}

ZLVAviGpsData block(char unit)
{
    ZLVAviGpsData raw;
    ZLVAviGpsData::Data data;
    data.unit = unit;
    raw.setData(data);
    return raw;
}

// Records carry the unit; fix k has k + 1 satellites and HDOP k / 10, at 10 x k knots.
ZLVBlackBoxData telemetry(const std::vector<char>& units, int fixes)
{
    ZLVBlackBoxData data;
    std::vector<ZLVAviGpsData> blocks;
    std::vector<ZLVGSensor> samples;
    // There is one sample for each record, while the number of fixes is independent, which lets
    // the rows have more, fewer or no fixes.
    for (size_t i = 0; i < units.size(); ++i) {
        blocks.push_back(block(units[i]));
        samples.emplace_back(0.25f * static_cast<float>(i), -0.004f, 0.0f);
    }
    std::vector<ZLVGpsData> list;
    for (int k = 0; k < fixes; ++k)
        list.push_back(fix(10.0 * k, k / 10.0, static_cast<uint32_t>(k + 1)));
    data.setM_vGpsData(blocks);
    data.setM_GSensors(samples);
    data.setM_NMEAs(list);
    return data;
}

} // namespace

class ZLVTelemetryReadoutTest : public QObject {
    Q_OBJECT

    QLineEdit x, y, z, speed, hdop, satellites;
    GraphView graph;
    ZLVMapView map;
    // Must stay below the widgets: members are built in declaration order and destroyed in
    // reverse, so the readout never outlives what it points to.
    ZLVTelemetryReadout readout{{&x, &y, &z, &speed, &hdop, &satellites}, &graph, &map};

    void update(const ZLVBlackBoxData& data, double position)
    {
        readout.updateGsensorUIByPlayPositon(data, position, position);
        readout.updateGpsUIByPlayPosition(data, position);
    }

private slots:
    // An index is the position times the count, cut to a whole number: at 0.5, 3 records give
    // record 1 and 6 fixes give fix 3. The speed takes the record's index into the fixes, here fix
    // 1 at 10 knots, which is 18.52 km/h and shows as 18.
    void showsThePickedEntries_data()
    {
        QTest::addColumn<std::vector<char>>("units");
        QTest::addColumn<int>("fixes");
        QTest::addColumn<double>("position");
        QTest::addColumn<QString>("xText");
        QTest::addColumn<QString>("speedText");
        QTest::addColumn<QString>("hdopText");
        QTest::addColumn<QString>("satellitesText");

        // Two sentences a record: record 1 gives the unit, fix 1 the speed, fix 3 HDOP and satellites.
        QTest::newRow("two fixes a record") << std::vector<char>{'9', '9', '9'} << 6 << 0.5
                                            << "X=+0.25" << "18 Km/h" << "0.3" << "4";
        // 10 knots is 11.5 miles an hour; the fraction is cut, not rounded.
        QTest::newRow("miles unless the unit is 9") << std::vector<char>{'0', '0'} << 2 << 0.75
                                                     << "X=+0.25" << "11 Mi/h" << "0.1" << "2";
        QTest::newRow("start shows the first entries") << std::vector<char>{'9', '9'} << 2 << 0.0
                                                        << "X=0.00" << "0 Km/h" << "0.0" << "1";
        // 1.0 x 4 is 4, one past the last index, so it has to be held at 3: 30 knots, 55.56 km/h,
        // shown as 55.
        QTest::newRow("the end shows the last entries") << std::vector<char>{'9', '9', '9', '9'} << 4 << 1.0
                                                         << "X=+0.75" << "55 Km/h" << "0.3" << "4";
        // Fewer fixes than records: the map and speed take the last fix rather than read past it.
        QTest::newRow("fewer fixes than records") << std::vector<char>{'9', '9', '9', '9'} << 2 << 0.9
                                                  << "X=+0.75" << "18 Km/h" << "0.1" << "2";
        // The unit comes from the record, so it still shows when there is no fix to give a number.
        QTest::newRow("no fixes") << std::vector<char>{'9', '9'} << 0 << 0.5
                                  << "X=+0.25" << "- Km/h" << "-.-" << "-";
    }

    void showsThePickedEntries()
    {
        QFETCH(std::vector<char>, units);
        QFETCH(int, fixes);
        QFETCH(double, position);
        update(telemetry(units, fixes), position);
        QTEST(x.text(), "xText");
        // The sample's -0.004 rounds to zero but keeps its minus sign, while a true zero has no
        // sign.
        QCOMPARE(y.text(), QStringLiteral("Y=-0.00"));
        QCOMPARE(z.text(), QStringLiteral("Z=0.00"));
        QTEST(speed.text(), "speedText");
        QTEST(hdop.text(), "hdopText");
        QTEST(satellites.text(), "satellitesText");
        QCOMPARE(graph.timePosition(), position);
    }

    void withoutSamplesTheFieldsKeepTheirTextButTheBarMoves()
    {
        // Set here because an earlier case may have left other text in the shared field.
        x.setText(QStringLiteral("X=+0.00"));
        const ZLVBlackBoxData empty;
        update(empty, 0.4);
        QCOMPARE(x.text(), QStringLiteral("X=+0.00"));
        // Without a record there is no unit to read, and the text falls back to Km/h.
        QCOMPARE(speed.text(), QStringLiteral("- Km/h"));
        QCOMPARE(hdop.text(), QStringLiteral("-.-"));
        QCOMPARE(satellites.text(), QStringLiteral("-"));
        QCOMPARE(graph.timePosition(), 0.4);
    }

    void routeSkipsFixesWithoutAPosition()
    {
        ZLVBlackBoxData data;
        // One zero coordinate is enough to drop a fix, as the third shows; zero satellites or HDOP
        // is not.
        data.setM_NMEAs({fix(0, 0, 0, 0, 0), fix(0, 0, 0, 3730.5, 12700.0), fix(0, 0, 0, 0, 12700.0),
                         fix(0, 0, 0, 3730.6, 12700.1)});
        const ZLVTelemetryReadout::Route route = ZLVTelemetryReadout::routeOf(data);
        QCOMPARE(route.lngLat.size(), size_t(2));
        QCOMPARE(route.lngLat[0].first, 127.0);
        QVERIFY(qAbs(route.lngLat[0].second - 37.508333333) < 1e-6);
        // Each point seeks to the middle of its fix's share of the recording.
        QCOMPARE(route.positions, (std::vector<double>{0.375, 0.875}));
    }

    // A fix the car cannot have given (a hemisphere letter flipped, 4 degrees in a second) is no
    // point of the route; the fixes around it stay.
    void routeLeavesOutFixesNoCarCanHaveGiven()
    {
        ZLVGpsData flipped = fix(0, 0, 0, 3730.52, 12700.0);
        flipped.setNS('S');
        ZLVBlackBoxData data;
        // The good fixes move 0.01 minutes at a time. The fix after the two bad ones lies 4
        // degrees from its direct predecessor and must still be kept, so comparing neighbours
        // alone would not be enough.
        data.setM_NMEAs({fix(0, 0, 0, 3730.50, 12700.0), fix(0, 0, 0, 3730.51, 12700.0), flipped,
                         fix(0, 0, 0, 3330.53, 12700.0), fix(0, 0, 0, 3730.54, 12700.0), fix(0, 0, 0, 3730.55, 12700.0)});
        const ZLVTelemetryReadout::Route route = ZLVTelemetryReadout::routeOf(data);
        // Fix k of six sits at (2k + 1) / 12; the gap at 5 and 7 is the two fixes left out.
        QCOMPARE(route.positions, (std::vector<double>{1.0 / 12, 3.0 / 12, 9.0 / 12, 11.0 / 12}));
    }
};

// Creates the application before the test object, whose widget members need it.
QTEST_MAIN(ZLVTelemetryReadoutTest)
#include "ZLVTelemetryReadoutTest.moc"
