// The main window's arrangement in both modes: where each area goes for a given content size.
#include "app/ZLVWindowLayout.h"

#include <QTest>

namespace {

// Expected areas of the left column, measured from the top left corner of bodyLeft, not of the
// window. They stack with a gap of 4 between them: in the smallest window the video ends at 372,
// so the next area starts at 376.
struct LeftColumn {
    QRect video;
    QRect gsensor;
    QRect mediaControl;
};

// Expected areas of the right column. The first three are measured from bodyRight and stack
// without gaps: 32 + 300 + 250 = 582, its full height. The two map areas start again at 0 and
// together are exactly as high as mediaList, 243 + 57 = 300.
struct RightColumn {
    QRect sideButtons;
    QRect mediaList;
    QRect subVideo;
    QRect mapTop;
    QRect mapBottom;
};

} // namespace

// Test data columns carry their values through Qt's meta-type system, which has to know both
// structs. The macro specialises a Qt template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(LeftColumn)
Q_DECLARE_METATYPE(RightColumn)

class ZLVWindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Supplies the rows for windowArrangement(). Each row must stream its values in the order of
    // the columns, with the types declared here.
    void windowArrangement_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QRect>("body");
        QTest::addColumn<QRect>("bodyLeft");
        QTest::addColumn<QRect>("bodyRight");
        QTest::addColumn<LeftColumn>("left");
        QTest::addColumn<RightColumn>("right");

        // 1020 - 10 - 10 - 334 - 10 = 656 wide; 640 - 50 - 8 - 4 - 130 - 4 - 72 = 372 high.
        QTest::newRow("smallest window")
            << QSize(1020, 640) << QRect(0, 50, 1020, 590) << QRect(10, 0, 656, 582) << QRect(676, 0, 334, 582)
            << LeftColumn{QRect(0, 0, 656, 372), QRect(0, 376, 656, 130), QRect(0, 510, 656, 72)}
            << RightColumn{QRect(0, 0, 334, 32), QRect(0, 32, 334, 300), QRect(0, 332, 334, 250),
                           QRect(0, 0, 334, 243), QRect(0, 243, 334, 57)};
        // Only the main video and the recording list grow with the window.
        QTest::newRow("one size step up")
            << QSize(1224, 768) << QRect(0, 50, 1224, 718) << QRect(10, 0, 860, 710) << QRect(880, 0, 334, 710)
            << LeftColumn{QRect(0, 0, 860, 500), QRect(0, 504, 860, 130), QRect(0, 638, 860, 72)}
            << RightColumn{QRect(0, 0, 334, 32), QRect(0, 32, 334, 428), QRect(0, 460, 334, 250),
                           QRect(0, 0, 334, 371), QRect(0, 371, 334, 57)};
        // The fixed parts stay as in the smallest window: 1920 - 364 = 1556 wide and 1080 - 268 =
        // 812 high for the video, 1022 - 32 - 250 = 740 for the list, and 740 - 57 = 683 for
        // mapTop.
        QTest::newRow("large screen")
            << QSize(1920, 1080) << QRect(0, 50, 1920, 1030) << QRect(10, 0, 1556, 1022) << QRect(1576, 0, 334, 1022)
            << LeftColumn{QRect(0, 0, 1556, 812), QRect(0, 816, 1556, 130), QRect(0, 950, 1556, 72)}
            << RightColumn{QRect(0, 0, 334, 32), QRect(0, 32, 334, 740), QRect(0, 772, 334, 250),
                           QRect(0, 0, 334, 683), QRect(0, 683, 334, 57)};
    }

    void windowArrangement()
    {
        QFETCH(QSize, content);
        QFETCH(QRect, body);
        QFETCH(QRect, bodyLeft);
        QFETCH(QRect, bodyRight);
        QFETCH(LeftColumn, left);
        QFETCH(RightColumn, right);

        const ZLVWindowLayout layout = ZLVWindowLayout::arrange(content, false);
        // The head has no column of its own, because it follows from the content alone: full width
        // and 50 high.
        QCOMPARE(layout.head, QRect(0, 0, content.width(), 50));
        QCOMPARE(layout.body, body);
        QCOMPARE(layout.bodyLeft, bodyLeft);
        QCOMPARE(layout.bodyRight, bodyRight);
        QCOMPARE(layout.video, left.video);
        QCOMPARE(layout.gsensor, left.gsensor);
        QCOMPARE(layout.mediaControl, left.mediaControl);
        QCOMPARE(layout.sideButtons, right.sideButtons);
        QCOMPARE(layout.mediaList, right.mediaList);
        QCOMPARE(layout.subVideo, right.subVideo);
        QCOMPARE(layout.mapTop, right.mapTop);
        QCOMPARE(layout.mapBottom, right.mapBottom);
        QVERIFY(layout.mediaControlForFullScreen.isEmpty());

        // Both columns end 8 above the window's bottom edge; the right one 10 before its right edge.
        QCOMPARE(layout.body.top() + layout.mediaControl.bottom(), content.height() - 1 - 8);
        // QRect::bottom() is the last row inside the rectangle, hence the - 1. With 640 high
        // content, 50 + 581 = 631 = 640 - 1 - 8.
        QCOMPARE(layout.body.top() + layout.subVideo.bottom(), content.height() - 1 - 8);
        QCOMPARE(layout.bodyRight.right(), content.width() - 1 - 10);
    }

    void fullScreenArrangement_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QRect>("video");
        QTest::addColumn<QRect>("bar");

        // The video takes everything but the 36-high bar and the 2 below it; the bar stops 2 short
        // of the right edge.
        QTest::newRow("1440x900") << QSize(1440, 900) << QRect(0, 0, 1440, 862) << QRect(0, 862, 1438, 36);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QRect(0, 0, 1920, 1042) << QRect(0, 1042, 1918, 36);
    }

    void fullScreenArrangement()
    {
        QFETCH(QSize, content);
        QFETCH(QRect, video);
        QFETCH(QRect, bar);

        const ZLVWindowLayout layout = ZLVWindowLayout::arrange(content, true);
        QCOMPARE(layout.body, QRect(QPoint(0, 0), content));
        // The body's left part gives up the 2 lowest rows, so it ends where the bar ends: 862 + 36
        // = 898 = 900 - 2. The clamp mirrors the rule that no height falls below 0.
        QCOMPARE(layout.bodyLeft, QRect(0, 0, content.width(), std::max(0, content.height() - 2)));
        QCOMPARE(layout.video, video);
        QCOMPARE(layout.mediaControlForFullScreen, bar);

        // The head bar, the right column and the window-only areas take no space.
        for (const QRect& absent : {layout.head, layout.bodyRight, layout.gsensor, layout.mediaControl,
                                    layout.sideButtons, layout.mediaList, layout.subVideo, layout.mapTop,
                                    layout.mapBottom})
            QVERIFY2(absent.isEmpty(), qPrintable(QStringLiteral("area placed at %1,%2 %3x%4")
                                                      .arg(absent.x()).arg(absent.y()).arg(absent.width()).arg(absent.height())));
    }

    // Subtracting the fixed parts from these sizes would go below zero: at 100x60 the video would
    // get 100 - 364 = -264 by 60 - 268 = -208. Each area must stop at 0 instead, in both modes.
    void tooSmallContentNeverGivesNegativeSizes()
    {
        for (const QSize content : {QSize(0, 0), QSize(100, 60), QSize(300, 200)}) {
            for (bool fullScreen : {false, true}) {
                const ZLVWindowLayout layout = ZLVWindowLayout::arrange(content, fullScreen);
                for (const QRect& area : {layout.head, layout.body, layout.bodyLeft, layout.bodyRight, layout.video,
                                          layout.gsensor, layout.mediaControl, layout.mediaControlForFullScreen,
                                          layout.sideButtons, layout.mediaList, layout.subVideo, layout.mapTop,
                                          layout.mapBottom})
                    QVERIFY(area.width() >= 0 && area.height() >= 0);
            }
        }
    }
};

// The arrangement is plain arithmetic on sizes and rectangles, so the test runs without an
// application object or a display.
QTEST_APPLESS_MAIN(ZLVWindowLayoutTest)
#include "ZLVWindowLayoutTest.moc"
