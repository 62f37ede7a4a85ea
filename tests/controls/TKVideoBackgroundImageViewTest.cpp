// The framed background behind a video: the nine frame images at their places and the camera
// logo centred at its own size.
#include "controls/TKVideoBackgroundImageView.h"
#include "controls/ZLVStrings.h"

#include <QTest>

class TKVideoBackgroundImageViewTest : public QObject {
    Q_OBJECT

    // The smallest rectangle holding every pixel of the colour.
    static QRect boundsOf(const QImage& image, QRgb colour)
    {
        QRect found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    found |= QRect(x, y, 1, 1);
        return found;
    }

private slots:
    void logoRect_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<QRect>("wanted");
        QTest::newRow("120 x 40 logo in 400 x 300") << QSize(400, 300) << QSize(120, 40) << QRect(140, 130, 120, 40);
        QTest::newRow("logo fills the view") << QSize(120, 40) << QSize(120, 40) << QRect(0, 0, 120, 40);
        // Larger than the view: still centred at its own size, reaching out on both sides.
        QTest::newRow("logo larger than the view") << QSize(100, 20) << QSize(120, 40) << QRect(-10, -10, 120, 40);
    }

    void logoRect()
    {
        QFETCH(QSize, view);
        QFETCH(QSize, logo);
        QFETCH(QRect, wanted);
        QCOMPARE(TKVideoBackgroundImageView::logoRect(view, logo), wanted);

        // Where it is really drawn, over the "v1" frame.
        QPixmap logoImage(logo);
        logoImage.fill(QColor(255, 0, 255));
        TKVideoBackgroundImageView background;
        background.setBackgroundNineImageName(QStringLiteral("v1"));
        background.setLogoImage(logoImage);
        background.resize(view);
        QCOMPARE(boundsOf(background.grab().toImage(), qRgb(255, 0, 255)), wanted & QRect(QPoint(0, 0), view));
    }

    void withoutALogoOnlyTheFrameIsDrawn()
    {
        TKVideoBackgroundImageView background;
        background.setBackgroundNineImageName(QStringLiteral("v1"));
        background.resize(400, 300);
        const QImage shot = background.grab().toImage();
        const QImage centre = ZLVStrings::pixmap(QStringLiteral("v1_center_fill")).toImage();
        const QImage corner = ZLVStrings::pixmap(QStringLiteral("v1_top_left_corner")).toImage();
        // The inside is the centre fill; each corner is its image at its own size.
        QCOMPARE(shot.pixel(200, 150), centre.pixel(2, 2));
        QCOMPARE(shot.pixel(6, 6), corner.pixel(6, 6));
        // Outside its rounding the corner is see-through: what lies below shows.
        QCOMPARE(qAlpha(corner.pixel(0, 0)), 0);
        QVERIFY(shot.pixel(0, 0) != centre.pixel(2, 2));
        // The right edge's border line lies on the view's last column.
        QCOMPARE(shot.pixel(399, 150), ZLVStrings::pixmap(QStringLiteral("v1_right_edge_fill")).toImage().pixel(11, 2));
    }
};

QTEST_MAIN(TKVideoBackgroundImageViewTest)
#include "TKVideoBackgroundImageViewTest.moc"
