// The acceleration graph drawn into images and read back in pixels. View units have y up; a
// filled rectangle whose lower edge sits at unit height y covers image row H - 1 - y, and a
// one-unit line drawn at unit height y is centred on the boundary H - y (rows H - y - 1 and H - y).
#include "display/GraphView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <set>

namespace {

using Samples = GraphView::Samples;

const QColor kGrid = QColor::fromRgbF(0.8f, 0.8f, 0.8f);
const QColor kCurveColours[] = {Qt::red, Qt::green, Qt::blue};

std::shared_ptr<const Samples> samples(Samples values) { return std::make_shared<const Samples>(std::move(values)); }

// The window the graph sits in: its background moves the window, so it counts the presses that
// reach it.
class PressCountingWindow : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// The view drawn over opaque black, without the window background that would hide what the
// view itself does not paint.
QImage renderOf(GraphView& view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How much of `colour` a pixel holds over what was under it (0 nothing, 1 fully), from the
// projection of the change onto the colour's direction: exact for antialiased edges.
double coverage(const QImage& image, const QImage& under, int x, int y, const QColor& colour)
{
    const QColor now = image.pixelColor(x, y);
    const QColor before = under.pixelColor(x, y);
    const double d[3] = {double(colour.red() - before.red()), double(colour.green() - before.green()),
                         double(colour.blue() - before.blue())};
    const double p[3] = {double(now.red() - before.red()), double(now.green() - before.green()),
                         double(now.blue() - before.blue())};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (length == 0)
        return 0;
    return std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length, 0.0, 1.0);
}

// Amount and centre of a colour along one column (rows) or one row (columns), over a window.
struct Profile {
    double total = 0;
    double centre = std::numeric_limits<double>::quiet_NaN();
};

Profile columnProfile(const QImage& image, const QImage& under, int x, int fromRow, int toRow, const QColor& colour)
{
    Profile profile;
    double weighted = 0;
    for (int y = std::max(fromRow, 0); y <= std::min(toRow, image.height() - 1); ++y) {
        const double c = coverage(image, under, x, y, colour);
        profile.total += c;
        weighted += c * y;
    }
    if (profile.total > 0)
        profile.centre = weighted / profile.total;
    return profile;
}

Profile rowProfile(const QImage& image, const QImage& under, int y, int fromColumn, int toColumn, const QColor& colour)
{
    Profile profile;
    double weighted = 0;
    for (int x = std::max(fromColumn, 0); x <= std::min(toColumn, image.width() - 1); ++x) {
        const double c = coverage(image, under, x, y, colour);
        profile.total += c;
        weighted += c * x;
    }
    if (profile.total > 0)
        profile.centre = weighted / profile.total;
    return profile;
}

// The geometry every check derives its expectations from, in view units.
struct Geometry {
    int width;
    int height;
    double areaWidth() const { return width - 40.0; }
    double areaHeight() const { return height - 16.0; }
    double q() const { return areaHeight() / 4; }
    double zero() const { return 8 + areaHeight() / 2; }
    // Centre row of a filled one-unit rectangle with its lower edge at unit height y.
    double rectRow(double y) const { return height - 1 - y; }
    // Centre row of a one-unit line drawn at unit height y.
    double lineRow(double y) const { return height - y - 0.5; }
};

class Rig {
public:
    explicit Rig(QSize size)
        : geometry {size.width(), size.height()}
    {
        view.resize(size);
        empty = renderOf(view);
    }

    GraphView view;
    Geometry geometry;
    QImage empty; // grid and labels only
};

} // namespace

Q_DECLARE_METATYPE(ZLVGSensor)

class GraphViewTest : public QObject {
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("240x130") << QSize(240, 130);
        QTest::newRow("400x130") << QSize(400, 130);
        QTest::newRow("whole units per g 240x136") << QSize(240, 136);
        QTest::newRow("odd 321x97") << QSize(321, 97);
    }

    void gridLinesAndAxisSitWhereTheScaleSays_data() { sizes_data(); }

    void gridLinesAndAxisSitWhereTheScaleSays()
    {
        QFETCH(QSize, size);
        Rig rig(size);
        const Geometry& g = rig.geometry;
        const QImage black = [&] { QImage image(size, QImage::Format_ARGB32); image.fill(Qt::black); return image; }();
        const int middleColumn = int(20 + g.areaWidth() / 2);
        for (int k = 0; k <= 4; ++k) {
            const double row = g.rectRow(8 + k * g.q());
            const Profile across = columnProfile(rig.empty, black, middleColumn, int(row) - 4, int(row) + 4, kGrid);
            QVERIFY2(std::abs(across.total - 1) < 0.1 && std::abs(across.centre - row) < 0.1,
                     qPrintable(QStringLiteral("grid line %1: %2 at row %3, expected row %4")
                                    .arg(k).arg(across.total).arg(across.centre).arg(row)));
            // The line spans the area's width: the axis column, then width - 1 more (counted
            // without the axis, which fills its column in both rows of a line between rows).
            double along = 0;
            for (int y = int(row); y <= int(std::ceil(row)); ++y)
                along += rowProfile(rig.empty, black, y, 21, size.width() - 1, kGrid).total;
            // Coverage of a line between rows is stored rounded: allow a hundredth of its length.
            QVERIFY2(std::abs(along - (g.areaWidth() - 1)) < std::max(0.5, g.areaWidth() / 100), qPrintable(QStringLiteral("grid line %1 is %2 long").arg(k).arg(along)));
        }
        // The axis: one unit wide at x = 20, as high as the area; the top grid line lies on top
        // of it, so the column holds one unit more.
        const int between = int(g.rectRow(8 + g.q() / 2));
        const Profile axis = rowProfile(rig.empty, black, between, 19, 23, kGrid);
        QVERIFY(std::abs(axis.total - 1) < 0.05);
        QCOMPARE(axis.centre, 20.0);
        const double column = columnProfile(rig.empty, black, 20, 0, size.height() - 1, kGrid).total;
        QVERIFY2(std::abs(column - (g.areaHeight() + 1)) < 0.5, qPrintable(QString::number(column)));
    }

    // No samples: grid and labels only, whatever the time bar's position.
    void emptyListDrawsNoCurveAndNoBar_data() { sizes_data(); }

    void emptyListDrawsNoCurveAndNoBar()
    {
        QFETCH(QSize, size);
        Rig rig(size);
        rig.view.updateTimePosition(0.5);
        const QImage image = renderOf(rig.view);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 19; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                QVERIFY2(pixel.red() == pixel.green() && pixel.green() == pixel.blue() && pixel.red() <= kGrid.red(),
                         qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(pixel.name())));
            }
        }
    }

    void oneSampleDrawsThreeFlatLinesAtItsValues_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<ZLVGSensor>("sample");
        QTest::addColumn<QList<int>>("gridLines"); // the grid line each component lies on, -1 none
        QTest::newRow("+2, 0, -2 on the top, middle and bottom lines") << QSize(240, 130) << ZLVGSensor(2, 0, -2)
                                                                       << QList<int>{4, 2, 0};
        QTest::newRow("-2, +2, 0 at whole units per g") << QSize(240, 136) << ZLVGSensor(-2, 2, 0) << QList<int>{0, 4, 2};
        QTest::newRow("between lines, wide") << QSize(400, 130) << ZLVGSensor(1.5f, -0.5f, 0.75f) << QList<int>{-1, -1, -1};
        QTest::newRow("+1, -1 odd size") << QSize(321, 97) << ZLVGSensor(1, -1, 0.25f) << QList<int>{3, 1, -1};
    }

    void oneSampleDrawsThreeFlatLinesAtItsValues()
    {
        QFETCH(QSize, size);
        QFETCH(ZLVGSensor, sample);
        QFETCH(QList<int>, gridLines);
        Rig rig(size);
        const Geometry& g = rig.geometry;
        rig.view.setGraphData(samples({sample}));
        rig.view.updateTimePosition(0);
        const QImage image = renderOf(rig.view);
        const float values[] = {sample.x(), sample.y(), sample.z()};
        for (int which = 0; which < 3; ++which) {
            const double row = g.lineRow(values[which] * g.q() + g.zero());
            // Flat across the whole area, past the bar at its left edge.
            for (const int x : {25, int(20 + g.areaWidth() / 2), int(20 + g.areaWidth()) - 1}) {
                const Profile across = columnProfile(image, rig.empty, x, int(row) - 4, int(row) + 4, kCurveColours[which]);
                // Antialiasing spreads a one-unit line to somewhat less than one row's worth.
                QVERIFY2(across.total > 0.6 && across.total < 1.1 && std::abs(across.centre - row) < 0.15,
                         qPrintable(QStringLiteral("component %1 at x %2: %3 at row %4, expected %5")
                                        .arg(which).arg(x).arg(across.total).arg(across.centre).arg(row)));
                if (gridLines[which] >= 0) {
                    // Within the grid line's one-unit band (the line's centre is its lower edge).
                    const double gridRow = g.rectRow(8 + gridLines[which] * g.q());
                    QVERIFY(std::abs(across.centre - gridRow) <= 0.5 + 0.15);
                }
            }
            const int beyond = int(std::ceil(21 + g.areaWidth())) + 2;
            QCOMPARE(columnProfile(image, rig.empty, beyond, 0, size.height() - 1, kCurveColours[which]).total, 0.0);
        }
    }

    void timeBarLeftEdgeFollowsThePosition_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("position");
        QTest::newRow("middle 240") << QSize(240, 130) << 0.5;
        QTest::newRow("middle 400") << QSize(400, 130) << 0.5;
        QTest::newRow("middle of an odd width") << QSize(241, 130) << 0.5;
        QTest::newRow("start") << QSize(240, 130) << 0.0;
        QTest::newRow("end") << QSize(240, 130) << 1.0;
        QTest::newRow("a quarter") << QSize(400, 97) << 0.25;
    }

    void timeBarLeftEdgeFollowsThePosition()
    {
        QFETCH(QSize, size);
        QFETCH(double, position);
        Rig rig(size);
        const Geometry& g = rig.geometry;
        rig.view.setGraphData(samples({ZLVGSensor(0, 0, 0)}));
        rig.view.updateTimePosition(position);
        const QImage image = renderOf(rig.view);
        const double left = 20 + g.areaWidth() * position;
        // Halfway between the zero line and the next grid line nothing else is drawn.
        const int row = int(g.rectRow(g.zero() + g.q() / 2));
        const Profile bar = rowProfile(image, rig.empty, row, int(left) - 4, int(left) + 6, Qt::white);
        QVERIFY2(std::abs(bar.total - 2) < 0.1 && std::abs(bar.centre - (left + 0.5)) < 0.1,
                 qPrintable(QStringLiteral("%1 wide, centred at %2, left edge expected at %3").arg(bar.total).arg(bar.centre).arg(left)));
        const Profile height = columnProfile(image, rig.empty, int(std::ceil(left)), 0, size.height() - 1, Qt::white);
        QVERIFY(std::abs(height.total - g.areaHeight()) < 1.0);
    }

    void curveHasOnePointPerTenthOfAUnit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("sampleCount");
        QTest::newRow("one sample repeats") << 240 << 1;
        QTest::newRow("fewer samples than points") << 240 << 10;
        QTest::newRow("more samples than points") << 240 << 5000;
        QTest::newRow("wide, 1000 samples") << 400 << 1000;
    }

    void curveHasOnePointPerTenthOfAUnit()
    {
        QFETCH(int, width);
        QFETCH(int, sampleCount);
        Rig rig(QSize(width, 130));
        const Geometry& g = rig.geometry;
        // x climbs with the sample index so that each point tells which sample it shows.
        Samples values;
        for (int i = 0; i < sampleCount; ++i)
            values.emplace_back(float(i) / float(sampleCount), 1.0f, -1.0f);
        rig.view.setGraphData(samples(values));
        const auto indexOf = [&](const QPointF& point) { return int(std::lround((point.y() - g.zero()) / g.q() * sampleCount)); };

        const std::vector<QPointF> points = rig.view.curvePoints(0);
        const size_t expectedCount = size_t(g.areaWidth() * 10 + 1);
        QCOMPARE(points.size(), expectedCount);
        QCOMPARE(points.front().x(), 21.0);
        QVERIFY(std::abs(points.back().x() - (21 + g.areaWidth())) < 1e-9);
        std::set<int> shown;
        for (size_t t = 0; t < points.size(); ++t) {
            QVERIFY(std::abs(points[t].x() - (21 + 0.1 * double(t))) < 1e-9);
            const int index = indexOf(points[t]);
            QCOMPARE(index, int(double(sampleCount) / double(expectedCount) * double(t)));
            shown.insert(index);
        }
        // Every sample is shown when they are fewer than the points; otherwise one per point.
        QCOMPARE(shown.size(), std::min(size_t(sampleCount), expectedCount));
        for (const QPointF& point : rig.view.curvePoints(1))
            QCOMPARE(point.y(), g.zero() + g.q());
        for (const QPointF& point : rig.view.curvePoints(2))
            QCOMPARE(point.y(), g.zero() - g.q());
    }

    // Values a damaged recording can hold, and views too small for a graph area, draw without harm.
    void hostileValuesAndTinyViewsDraw_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<ZLVGSensor>("sample");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow("not a number") << QSize(240, 130) << ZLVGSensor(nan, 0, 1);
        QTest::newRow("infinite") << QSize(240, 130) << ZLVGSensor(inf, -inf, 0);
        QTest::newRow("huge") << QSize(240, 130) << ZLVGSensor(3e38f, -3e38f, 40000);
        QTest::newRow("narrower than the margins") << QSize(30, 130) << ZLVGSensor(1, 0, -1);
        QTest::newRow("lower than the margins") << QSize(240, 10) << ZLVGSensor(1, 0, -1);
    }

    void hostileValuesAndTinyViewsDraw()
    {
        QFETCH(QSize, size);
        QFETCH(ZLVGSensor, sample);
        Rig rig(size);
        rig.view.setGraphData(samples({sample, ZLVGSensor(0, 0, 0)}));
        rig.view.updateTimePosition(0.5);
        const QImage image = renderOf(rig.view);
        QCOMPARE(image.size(), size);
        const size_t pointCount = size_t(std::max(rig.geometry.areaWidth() * 10 + 1, 1.0));
        QCOMPARE(rig.view.curvePoints(0).size(), pointCount);
    }

    void clickAsksToSeekToTheFractionOfTheArea_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("hasSamples");
        QTest::addColumn<double>("position"); // -1: no request
        QTest::newRow("left edge") << 20 << Qt::LeftButton << true << 0.0;
        QTest::newRow("middle") << 120 << Qt::LeftButton << true << 0.5;
        QTest::newRow("three quarters") << 170 << Qt::LeftButton << true << 0.75;
        QTest::newRow("right edge") << 220 << Qt::LeftButton << true << 1.0;
        QTest::newRow("in the left margin") << 10 << Qt::LeftButton << true << -1.0;
        QTest::newRow("in the right margin") << 230 << Qt::LeftButton << true << -1.0;
        QTest::newRow("right button") << 120 << Qt::RightButton << true << -1.0;
        QTest::newRow("nothing to seek in") << 120 << Qt::LeftButton << false << -1.0;
    }

    void clickAsksToSeekToTheFractionOfTheArea()
    {
        QFETCH(int, x);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, hasSamples);
        QFETCH(double, position);
        PressCountingWindow window;
        GraphView view(&window);
        window.resize(240, 130);
        view.resize(240, 130);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (hasSamples)
            view.setGraphData(samples({ZLVGSensor(0.5f, 0, 0), ZLVGSensor(1, 0, 0)}));
        QSignalSpy seek(&view, &GraphView::seekRequested);
        QTest::mouseClick(&view, button, Qt::NoModifier, QPoint(x, 65));
        // A left click is the graph's own, also where it asks for nothing: it never reaches the
        // window's background, which would start moving the window.
        QCOMPARE(window.presses, button == Qt::LeftButton ? 0 : 1);
        if (position < 0) {
            QCOMPARE(seek.count(), 0);
        } else {
            QCOMPARE(seek.count(), 1);
            QCOMPARE(seek.first().first().toDouble(), position);
        }
    }

    // Hovering shows the values under the mouse with data, draws nothing without, and leaving
    // clears it.
    void hoverShowsValuesOnlyWithData_data()
    {
        QTest::addColumn<bool>("hasSamples");
        QTest::addColumn<qint64>("durationMs");
        QTest::newRow("no samples") << false << qint64(0);
        QTest::newRow("samples") << true << qint64(0);
        QTest::newRow("samples and a length") << true << qint64(61000);
    }

    void hoverShowsValuesOnlyWithData()
    {
        QFETCH(bool, hasSamples);
        QFETCH(qint64, durationMs);
        GraphView view;
        view.resize(240, 130);
        view.setDurationMs(durationMs);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (hasSamples)
            view.setGraphData(samples({ZLVGSensor(0.5f, -0.25f, 1), ZLVGSensor(1, 0, 0)}));
        const QImage still = renderOf(view);
        for (const int x : {0, 20, 120, 220, 239}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 65), view.mapToGlobal(QPointF(x, 65)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&view, &move);
            const bool inArea = x >= 20 && x <= 220;
            QCOMPARE(renderOf(view) != still, hasSamples && inArea);
        }
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&view, &leave);
        QCOMPARE(renderOf(view), still);
    }
};

QTEST_MAIN(GraphViewTest)
#include "GraphViewTest.moc"
