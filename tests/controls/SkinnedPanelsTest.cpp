// The image-skinned panels: the nine-part layer's cuts and frames, the three-part bar and the info
// button's bezel, the colour views; checked on their geometry and on the pixels they draw.
#include "controls/CustomBackgroundBox.h"
#include "controls/NinePartLayer.h"
#include "controls/TKColorBackgroundView.h"
#include "controls/TKImageButtonCell.h"
#include "controls/TKThreePartImageView.h"

#include <QPainter>
#include <QTest>

namespace {

// An image whose nine blocks each have their own colour, so a drawn part shows where it came from.
QImage gridImage(int width, int height)
{
    // The block index comes from whole-number division: in a 30-wide image, columns 0 to 9 give 0,
    // 10 to 19 give 1 and 20 to 29 give 2. Red grows with the column and green with the row.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 + 60 * (x * 3 / width), 40 + 60 * (y * 3 / height), 200));
    return image;
}

// The same formula as in gridImage, taken from the block's index, so the two must change together.
// Row 1, column 2 is qRgb(160, 100, 200).
QRgb blockColour(int row, int column)
{
    return qRgb(40 + 60 * column, 40 + 60 * row, 200);
}

} // namespace

class SkinnedPanelsTest : public QObject {
    Q_OBJECT

private slots:
    void partFrames_data()
    {
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<QList<QRectF>>("parts"); // row by row from the top, left to right
        // Corners 10 x 10, centre 80 x 30, edges 80 x 10 (top, bottom) and 10 x 30 (left, right).
        QTest::newRow("30 x 30 image in 100 x 50")
            << QSize(30, 30) << QSizeF(100, 50)
            << QList<QRectF>{QRectF(0, 0, 10, 10), QRectF(10, 0, 80, 10), QRectF(90, 0, 10, 10),
                             QRectF(0, 10, 10, 30), QRectF(10, 10, 80, 30), QRectF(90, 10, 10, 30),
                             QRectF(0, 40, 10, 10), QRectF(10, 40, 80, 10), QRectF(90, 40, 10, 10)};
        // A block height that is not whole: the first row is cut down, the middle row starts at
        // the next whole point.
        QTest::newRow("31 x 31 image in 100 x 50")
            << QSize(31, 31) << QSizeF(100, 50)
            << QList<QRectF>{QRectF(0, 0, 31.f / 3, 10), QRectF(31.f / 3, 0, 100 - 62.f / 3, 10),
                             QRectF(100 - 31.f / 3, 0, 31.f / 3, 10),
                             QRectF(0, 11, 31.f / 3, 50 - 62.f / 3), QRectF(31.f / 3, 11, 100 - 62.f / 3, 50 - 62.f / 3),
                             QRectF(100 - 31.f / 3, 11, 31.f / 3, 50 - 62.f / 3),
                             QRectF(0, 50 - 31.f / 3, 31.f / 3, 31.f / 3),
                             QRectF(31.f / 3, 50 - 31.f / 3, 100 - 62.f / 3, 31.f / 3),
                             QRectF(100 - 31.f / 3, 50 - 31.f / 3, 31.f / 3, 31.f / 3)};
    }

    void partFrames()
    {
        QFETCH(QSize, imageSize);
        QFETCH(QSizeF, frame);
        QFETCH(QList<QRectF>, parts);
        NinePartLayer layer = NinePartLayer::layerWithImage(gridImage(imageSize.width(), imageSize.height()));
        // The layer is placed away from the origin, yet the expected parts start at 0, 0: part
        // frames are relative to the layer and not to its parent.
        layer.setFrame(QRectF(QPointF(5, 7), frame));
        // The block size keeps its fraction: 31 / 3 stays 10.33 and is not rounded to whole
        // pixels.
        QCOMPARE(layer.blockSize(), QSizeF(imageSize.width() / 3.0, imageSize.height() / 3.0));
        // Checked before the loop, since a failed comparison leaves the function and so protects
        // the indexing below.
        QCOMPARE(layer.partFrames().size(), std::size_t(9));
        for (std::size_t part = 0; part < 9; ++part) {
            const QRectF got = layer.partFrames()[part];
            const QRectF& wanted = parts[static_cast<int>(part)];
            // The expected thirds are computed in float but stored as double, so they differ
            // slightly from exact thirds; the tolerance absorbs that.
            QVERIFY2(qAbs(got.x() - wanted.x()) < 1e-4 && qAbs(got.y() - wanted.y()) < 1e-4
                         && qAbs(got.width() - wanted.width()) < 1e-4 && qAbs(got.height() - wanted.height()) < 1e-4,
                     qPrintable(QStringLiteral("part %1").arg(part)));
        }
    }

    void cutsTheImageIntoItsNineBlocks()
    {
        NinePartLayer layer;
        // Without an image there are no parts at all, rather than nine empty ones.
        QVERIFY(layer.layers().empty());
        layer.setImage(gridImage(30, 30));
        QCOMPARE(layer.layers().size(), std::size_t(9));
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QImage& block = layer.images(row)[static_cast<std::size_t>(column)];
                QCOMPARE(block.size(), QSize(10, 10));
                QCOMPARE(block.pixel(5, 5), blockColour(row, column));
                // The same block is reachable in two ways, by row and in the flat list, which runs
                // row by row: row 1, column 2 is entry 5.
                QCOMPARE(layer.layers()[static_cast<std::size_t>(row * 3 + column)], block);
            }
        }
        // A new image replaces the parts; none leaves the layer empty.
        layer.setImage(gridImage(60, 30));
        QCOMPARE(layer.layers().size(), std::size_t(9));
        // Sides of 60 and 30 are cut separately, so blocks need not be square.
        QCOMPARE(layer.layers().front().size(), QSize(20, 10));
        layer.setImage(QImage());
        QVERIFY(layer.layers().empty());
        // The frames go together with the images, so code that walks both lists never finds one
        // without the other.
        QVERIFY(layer.partFrames().empty());
    }

    // Drawn into a picture: corners at their own size, the centre stretched over the middle.
    void paintsEachBlockWhereItGoes()
    {
        NinePartLayer layer = NinePartLayer::layerWithImage(gridImage(30, 30));
        layer.setFrame(QRectF(0, 0, 100, 50));
        QImage canvas(100, 50, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        layer.paint(painter);
        painter.end();
        // Several points sit at or near the seams: (9, 9) is the last pixel of the top left
        // corner, while (11, 11) and (88, 38) lie one pixel inside the centre, which covers 10 to
        // 89 across and 10 to 39 down. Since each block has one colour, stretching it leaves that
        // colour unchanged.
        const struct { QPoint at; int row; int column; } probes[] = {
            {{1, 1}, 0, 0}, {{9, 9}, 0, 0}, {{50, 5}, 0, 1}, {{98, 1}, 0, 2}, {{11, 11}, 1, 1},
            {{50, 25}, 1, 1}, {{88, 38}, 1, 1}, {{5, 25}, 1, 0}, {{95, 25}, 1, 2}, {{1, 48}, 2, 0},
            {{50, 45}, 2, 1}, {{98, 48}, 2, 2},
        };
        for (const auto& probe : probes)
            QVERIFY2(canvas.pixel(probe.at) == blockColour(probe.row, probe.column),
                     qPrintable(QStringLiteral("(%1, %2)").arg(probe.at.x()).arg(probe.at.y())));
    }

    void threePartBar_data()
    {
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<QList<QRectF>>("parts");
        // The middle gets what the two 8-wide caps leave: 100 - 16 = 84. In the offset row it is
        // 50 - 16 = 34, starting at 10 + 8 = 18, and the right cap starts at 60 - 8 = 52.
        QTest::newRow("wide bar") << QRectF(0, 0, 100, 36)
                                  << QList<QRectF>{QRectF(0, 0, 8, 36), QRectF(8, 0, 84, 36), QRectF(92, 0, 8, 36)};
        QTest::newRow("offset") << QRectF(10, 5, 50, 20)
                                << QList<QRectF>{QRectF(10, 5, 8, 20), QRectF(18, 5, 34, 20), QRectF(52, 5, 8, 20)};
        // Narrower than both caps: each cap gets its share, nothing overlaps.
        QTest::newRow("narrower than the caps") << QRectF(0, 0, 10, 36)
                                                << QList<QRectF>{QRectF(0, 0, 5, 36), QRectF(5, 0, 0, 36), QRectF(5, 0, 5, 36)};
    }

    void threePartBar()
    {
        QFETCH(QRectF, bounds);
        QFETCH(QList<QRectF>, parts);
        // The layout is a static function of the bounds and the cap widths, so it can be checked
        // without a view or images.
        const auto got = TKThreePartImageView::partRects(bounds, 8, 8);
        for (int part = 0; part < 3; ++part)
            QCOMPARE(got[static_cast<std::size_t>(part)], parts[part]);
    }

    void threePartViewDrawsItsImages()
    {
        // The middle image is only 4 wide but has 84 columns to fill; the probes at 50 and 91 show
        // that it reaches right up to the right cap.
        QPixmap left(8, 36), middle(4, 36), right(8, 36);
        left.fill(Qt::red);
        middle.fill(Qt::green);
        right.fill(Qt::blue);
        TKThreePartImageView view;
        view.resize(100, 36);
        view.setImagesLeft(left, middle, right);
        // grab renders the widget without showing it on a screen.
        const QImage shot = view.grab().toImage();
        QCOMPARE(shot.pixel(2, 18), QColor(Qt::red).rgb());
        QCOMPARE(shot.pixel(50, 18), QColor(Qt::green).rgb());
        QCOMPARE(shot.pixel(91, 18), QColor(Qt::green).rgb());
        QCOMPARE(shot.pixel(97, 18), QColor(Qt::blue).rgb());
    }

    void bezelFollowsTheCellState()
    {
        TKImageButtonCell cell;
        const QStringList pressed{"bg_bt_info_left_pressed.png", "bg_bt_info_center_pressed.png",
                                  "bg_bt_info_right_pressed.png"};
        const QStringList plain{"bg_bt_info_left.png", "bg_bt_info_center.png", "bg_bt_info_right.png"};
        // The plain set belongs to the "on" state, the pressed set to "off".
        QCOMPARE(cell.bezelImageNames(), pressed);
        cell.setOn(true);
        QCOMPARE(cell.bezelImageNames(), plain);
        // Static, so the highlight does not depend on any cell's state.
        QCOMPARE(TKImageButtonCell::highlightImageNames(), pressed);

        // Drawn: "off" and the highlight give the same picture, "on" another; no highlight draws nothing.
        const auto draw = [](const std::function<void(QPainter&, const QRectF&)>& paint) {
            QImage canvas(80, 24, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            paint(painter, QRectF(0, 0, 80, 24));
            return canvas;
        };
        // The cell is still "on" from the name checks above; the order of these lines decides
        // which state each picture shows.
        const QImage on = draw([&](QPainter& p, const QRectF& r) { cell.drawBezelWithFrame(p, r); });
        cell.setOn(false);
        const QImage off = draw([&](QPainter& p, const QRectF& r) { cell.drawBezelWithFrame(p, r); });
        const QImage held = draw([](QPainter& p, const QRectF& r) { TKImageButtonCell::highlight(true, p, r); });
        const QImage notHeld = draw([](QPainter& p, const QRectF& r) { TKImageButtonCell::highlight(false, p, r); });
        QVERIFY(on != off);
        QCOMPARE(off, held);
        // Shows that the images were found and drawn. If they failed to load, "off" and the
        // highlight would also be equal, both empty.
        QCOMPARE(qAlpha(on.pixel(40, 12)), 255);
        QCOMPARE(qAlpha(notHeld.pixel(40, 12)), 0);
    }

    void colourViews()
    {
        TKColorBackgroundView view;
        view.resize(20, 20);
        // Only says what the colour is not, because the background without a colour comes from the
        // style and palette.
        QVERIFY(view.grab().toImage().pixelColor(10, 10) != QColor(Qt::magenta));
        view.setBackgroundColor(QColor(Qt::magenta));
        QCOMPARE(view.grab().toImage().pixelColor(10, 10), QColor(Qt::magenta));
        // An empty optional takes the fill away again, which is different from setting some
        // colour.
        view.setBackgroundColor(std::nullopt);
        QVERIFY(view.grab().toImage().pixelColor(10, 10) != QColor(Qt::magenta));

        CustomBackgroundBox box;
        // Gives the box a visible frame, so the corner points below lie on it and would show it if
        // the fill stopped short.
        box.setFrameShape(QFrame::Box);
        box.resize(20, 20);
        const QImage shot = box.grab().toImage();
        // The fill covers the box's own frame too.
        for (const QPoint at : {QPoint(0, 0), QPoint(10, 10), QPoint(19, 19)}) {
            const QColor colour = shot.pixelColor(at);
            // Each channel may be off by one, which leaves room for rounding when the colour is
            // converted.
            QVERIFY(qAbs(colour.red() - 106) <= 1 && qAbs(colour.green() - 95) <= 1 && qAbs(colour.blue() - 91) <= 1);
        }
    }
};

// Creates the QApplication that the widgets and pixmaps in these tests need.
QTEST_MAIN(SkinnedPanelsTest)
#include "SkinnedPanelsTest.moc"
