// The separate map window: built on first use with the map page, placed beside another window,
// and moving the marker with latitude and longitude in the page's order.
#include "MapPageProbe.h"

#include "display/ZLVMapView.h"
#include "display/ZLVMapWindowController.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

class ZLVMapWindowControllerTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsBuiltOnFirstUseAndLoadsTheEnglishPage()
    {
        ZLVMapWindowController controller;
        QVERIFY(!controller.isWindowLoaded());
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^\\{\\{-?\\d+, -?\\d+\\}, \\{\\d+, \\d+\\}\\}$")));
        QWidget* window = controller.window();
        QVERIFY(controller.isWindowLoaded());
        QVERIFY(window->isWindow());
        QCOMPARE(controller.window(), window);
        ZLVMapView* map = ZLVMapView::of(controller.mapWebView());
        QVERIFY(window->isAncestorOf(map));
        QSignalSpy loaded(map, &ZLVMapView::pageLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kPagePatience);
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(map->url(), QUrl(QStringLiteral("qrc:/map/map2_eng.htm")));
    }

    void frameTextIsOriginThenSize()
    {
        QCOMPARE(ZLVMapWindowController::frameText(QRect(10, 20, 300, 400)), QStringLiteral("{{10, 20}, {300, 400}}"));
        QCOMPARE(ZLVMapWindowController::frameText(QRect(-5, 0, 1, 2)), QStringLiteral("{{-5, 0}, {1, 2}}"));
    }

    void moveWindowRightByPutsItsLeftEdgeOnTheRightEdgeTopsLevel_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("a settings window") << QRect(100, 50, 640, 480) << QPoint(740, 50);
        QTest::newRow("at the origin") << QRect(0, 0, 1, 1) << QPoint(1, 0);
        QTest::newRow("partly off the left of the screen") << QRect(-300, 20, 200, 100) << QPoint(-100, 20);
        QTest::newRow("taller than the map") << QRect(30, 10, 500, 1200) << QPoint(530, 10);
    }

    void moveWindowRightByPutsItsLeftEdgeOnTheRightEdgeTopsLevel()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, topLeft);
        ZLVMapWindowController controller;
        controller.showWindow();
        QWidget* window = controller.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize size = window->frameGeometry().size();
        controller.moveWindowRightBy(frame);
        QTRY_COMPARE(window->frameGeometry().topLeft(), topLeft);
        QCOMPARE(window->frameGeometry().size(), size);
    }

    // Held until the page has loaded, then shown; longitude goes first to the page.
    void updateMapLatMovesTheMarker_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("Seoul") << 37.5 << 127.25;
        QTest::newRow("south west") << -33.868820 << -70.093;
    }

    void updateMapLatMovesTheMarker()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        ZLVMapWindowController controller;
        controller.showWindow();
        ZLVMapView* map = ZLVMapView::of(controller.mapWebView());
        controller.updateMapLat(latitude, longitude);
        QSignalSpy loaded(map, &ZLVMapView::pageLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kPagePatience);
        QTRY_COMPARE_WITH_TIMEOUT(markerPosition(map->page()), (QList<double>{latitude, longitude}), kPagePatience);
        controller.updateMapLat(latitude + 0.25, longitude - 0.5);
        QTRY_COMPARE_WITH_TIMEOUT(markerPosition(map->page()), (QList<double>{latitude + 0.25, longitude - 0.5}),
                                  kPagePatience);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // The window's frame line is checked: its category is on.
    QLoggingCategory::setFilterRules(QStringLiteral("zelvo.*.info=true"));
    ZLVMapWindowControllerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZLVMapWindowControllerTest.moc"
