// The eco-drive axis: 22 ticks starting at x = 8, spaced (width + 32) / 22 apart, long ones
// (y 3, 8 high) at 0, 10 and 21 and short ones (y 5, 5 high) elsewhere, cut off at the right edge;
// the background colour behind them and the tick colour.

#include "controls/EcoSliderAxisView.h"

#include <QTest>

namespace {

const QColor kTicks(Qt::red);
const QColor kBackground(Qt::blue);
constexpr int kHeight = 14;

QImage drawn(EcoSliderAxisView& view, int width)
{
    view.resize(width, kHeight);
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The rows of column x that hold the colour.
QList<int> rowsOf(const QImage& image, int x, const QColor& colour)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == colour)
            rows.append(y);
    return rows;
}

QList<int> span(int first, int count)
{
    QList<int> rows;
    for (int y = first; y < first + count; ++y)
        rows.append(y);
    return rows;
}

} // namespace

class EcoSliderAxisViewTest : public QObject {
    Q_OBJECT
private slots:
    void ticksStandWhereTheWidthPutsThem_data();
    void ticksStandWhereTheWidthPutsThem();
    void backgroundAndTickColours();
};

void EcoSliderAxisViewTest::ticksStandWhereTheWidthPutsThem_data()
{
    // Widths whose spacing is a whole number, so that each tick covers exactly one column.
    QTest::addColumn<int>("width");
    QTest::newRow("188 wide, 10 apart: ticks past 17 are cut off") << 188;
    QTest::newRow("496 wide, 24 apart: only the last tick is cut off") << 496;
}

void EcoSliderAxisViewTest::ticksStandWhereTheWidthPutsThem()
{
    QFETCH(int, width);
    EcoSliderAxisView view;
    view.setTickColor(kTicks);
    const QImage image = drawn(view, width);

    const int step = (width + 32) / 22;
    QList<int> tickColumns;
    for (int index = 0; index < EcoSliderAxisView::kTickCount; ++index) {
        const int x = 8 + index * step;
        if (x >= width)
            continue;
        tickColumns.append(x);
        const bool isLong = index == 0 || index == 10 || index == 21;
        QCOMPARE(rowsOf(image, x, kTicks), isLong ? span(3, 8) : span(5, 5));
    }
    // Nothing anywhere else.
    for (int x = 0; x < width; ++x)
        if (!tickColumns.contains(x))
            QVERIFY2(rowsOf(image, x, kTicks).isEmpty(), qPrintable(QString::number(x)));
}

void EcoSliderAxisViewTest::backgroundAndTickColours()
{
    EcoSliderAxisView view;
    // By default no background, and ticks in the palette's text colour.
    QImage image = drawn(view, 188);
    QCOMPARE(image.pixelColor(9, 6).alpha(), 0);
    QCOMPARE(image.pixelColor(8, 6), view.palette().color(QPalette::WindowText));

    view.setBackgroundColor(kBackground);
    view.setTickColor(kTicks);
    image = drawn(view, 188);
    QCOMPARE(image.pixelColor(9, 6), kBackground);
    QCOMPARE(image.pixelColor(8, 6), kTicks);
    QCOMPARE(image.pixelColor(8, 0), kBackground);
}

QTEST_MAIN(EcoSliderAxisViewTest)
#include "EcoSliderAxisViewTest.moc"
