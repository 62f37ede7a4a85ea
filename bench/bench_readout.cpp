// One telemetry readout update against a bare repaint of the same window, offscreen. An update
// moves the graph's time bar, fills the six readout fields through ZLVTelemetryCursor and
// repaints; the bare repaint draws the unchanged window. Both run alternately in the same
// process, so the ratio of their times is the figure, not the absolute milliseconds. The graph is
// drawn from 1,000 samples (about three minutes of recording) and again from 100,000, to show
// that its cost follows the view's width, not the sample count.
#include "BenchFigures.h"
#include "display/GraphView.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTelemetryCursor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kUpdatesPerRound = 200;
constexpr int kRounds = 7;

// Telemetry as a recording carries it: one acceleration sample, one raw GPS block and one fix
// per record.
ZLVBlackBoxData telemetry(int records)
{
    std::vector<ZLVGSensor> samples;
    std::vector<ZLVAviGpsData> blocks;
    std::vector<ZLVGpsData> fixes;
    ZLVAviGpsData::Data block;
    block.unit = '9';
    for (int i = 0; i < records; ++i) {
        // The same waves whatever the count, so that both graphs draw the same picture.
        const double t = 50.0 * i / records;
        samples.emplace_back(float(std::sin(t)), float(std::cos(t * 0.7)) * 0.5f, 1.0f + float(std::sin(t * 3)) * 0.2f);
        blocks.emplace_back().setData(block);
        ZLVGpsData fix;
        fix.setLatitude(3730.0 + i * 0.001);
        fix.setNS('N');
        fix.setLongitude(12700.0 + i * 0.001);
        fix.setEW('E');
        fix.setSpeedOverGround(20 + i % 40);
        fix.setHDOP(0.9);
        fix.setSatelliteUsedCount(9);
        fixes.push_back(fix);
    }
    ZLVBlackBoxData data;
    data.setM_GSensors(std::move(samples));
    data.setM_vGpsData(std::move(blocks));
    data.setM_NMEAs(std::move(fixes));
    return data;
}

// The readout's part of the main window: the graph beside the six text fields.
class ReadoutWindow : public QWidget {
public:
    ReadoutWindow()
    {
        auto* layout = new QHBoxLayout(this);
        graph = new GraphView(this);
        graph->setMinimumSize(400, 130);
        layout->addWidget(graph, 3);
        auto* fieldColumn = new QVBoxLayout;
        for (QLineEdit*& field : fields) {
            field = new QLineEdit(this);
            field->setReadOnly(true);
            fieldColumn->addWidget(field);
        }
        layout->addLayout(fieldColumn, 1);
        resize(640, 200);
        setStyleSheet(QStringLiteral("background: #202020; color: white;"));
    }

    GraphView* graph;
    std::array<QLineEdit*, 6> fields {};
};

void showReadout(ReadoutWindow& window, const ZLVBlackBoxData& data, double position)
{
    window.graph->updateTimePosition(position);
    const ZLVTelemetryCursor cursor(data);
    const ZLVGSensor& sample = data.m_GSensors()[*cursor.gsensorIndex(position)];
    window.fields[0]->setText(QString::fromStdString(ZLVTelemetryCursor::axisText('X', sample.x())));
    window.fields[1]->setText(QString::fromStdString(ZLVTelemetryCursor::axisText('Y', sample.y())));
    window.fields[2]->setText(QString::fromStdString(ZLVTelemetryCursor::axisText('Z', sample.z())));
    const ZLVGpsData& mapFix = data.m_NMEAs()[*cursor.mapFixIndex(position)];
    const char unit = data.m_vGpsData()[*cursor.recordIndex(position)].data().unit;
    const ZLVSpeedReading speed = ZLVTelemetryCursor::speed(mapFix, ZLVTelemetryCursor::speedUnitFor(unit));
    window.fields[3]->setText(QString::fromStdString(speed.text()));
    const ZLVGpsData& statusFix = data.m_NMEAs()[*cursor.statusFixIndex(position)];
    window.fields[4]->setText(QString::asprintf("%.1f", statusFix.HDOP()));
    window.fields[5]->setText(QString::asprintf("%d", int(statusFix.SatelliteUsedCount())));
}

double millisecondsPer(int count, const std::function<void(int)>& step)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        step(i);
    return double(timer.nsecsElapsed()) / 1e6 / count;
}

void measure(int records)
{
    const ZLVBlackBoxData data = telemetry(records);
    ReadoutWindow window;
    window.show();
    window.graph->setGraphData(std::make_shared<const GraphView::Samples>(data.m_GSensors()));
    showReadout(window, data, 0.5);
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    const auto repaint = [&] { window.render(&image); };

    std::vector<double> bare;
    std::vector<double> update;
    for (int round = 0; round < kRounds; ++round) {
        bare.push_back(millisecondsPer(kUpdatesPerRound, [&](int) { repaint(); }));
        update.push_back(millisecondsPer(kUpdatesPerRound, [&](int i) {
            showReadout(window, data, double(i) / kUpdatesPerRound);
            repaint();
        }));
    }
    const double bareMs = bench::median(bare);
    const double updateMs = bench::median(update);
    std::printf("%7d samples: bare repaint %.3f ms, readout update %.3f ms, ratio %.2f\n", records, bareMs, updateMs,
                updateMs / bareMs);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::printf("Readout update (time bar, six fields, repaint) against a bare repaint of the same window,\n"
                "median of %d rounds of %d updates each:\n", kRounds, kUpdatesPerRound);
    for (const int records : {1000, 100000})
        measure(records);
    return 0;
}
