// The separate map window: built on first use with the map page, placed beside another window,
// and moving the marker with latitude and longitude in the page's order.
#include "MapPageProbe.h"

#include "display/ZLVMapView.h"
#include "display/ZLVMapWindowController.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// Runs the controller against real windows and the real page. Each case makes a controller of its
// own, because the window is built lazily and kept, and a shared one would carry its state into
// the next case. Cases that need the page wait for pageLoaded, up to kPagePatience, then read the
// marker back out of the page with markerPosition. Window positions are compared as frame
// geometry, decorations included, inside the screen's available area.
class ZLVMapWindowControllerTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsBuiltOnFirstUseAndLoadsTheEnglishPage()
    {
        ZLVMapWindowController controller;
        QVERIFY(!controller.isWindowLoaded());
        // Has to be registered before window() builds the window, since the frame line is logged
        // during that call. Qt Test also fails the case if no matching message arrives, so this
        // line checks the log text. Only the origin may be negative.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^\\{\\{-?\\d+, -?\\d+\\}, \\{\\d+, \\d+\\}\\}$")));
        QWidget* window = controller.window();
        QVERIFY(controller.isWindowLoaded());
        QVERIFY(window->isWindow());
        // A second call must hand back the same window, not build another.
        QCOMPARE(controller.window(), window);
        ZLVMapView* map = ZLVMapView::of(controller.mapWebView());
        QVERIFY(window->isAncestorOf(map));
        // The spy can be attached this late because the load result is delivered through the event
        // loop, which first runs in the wait below.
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

    // Beside the window, tops level: on its right where the screen has room, else on its left;
    // the whole frame inside the screen's available area either way.
    void moveWindowRightByPlacesItBesideInsideTheScreen_data()
    {
        QTest::addColumn<int>("placement");
        QTest::newRow("room on the right") << 0;
        QTest::newRow("no room on the right: on the left") << 1;
        QTest::newRow("window partly off the left: kept inside") << 2;
        QTest::newRow("window at the bottom: raised inside") << 3;
    }

    void moveWindowRightByPlacesItBesideInsideTheScreen()
    {
        QFETCH(int, placement);
        ZLVMapWindowController controller;
        controller.showWindow();
        QWidget* window = controller.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect area = window->screen()->availableGeometry();
        const QSize size = window->frameGeometry().size();
        // The first frame ends at left + 20 + 100, so the map window needs 120 pixels plus its own
        // width to fit on the right.
        QVERIFY2(size.width() + 120 <= area.width() && size.height() < area.height(), "the map window fits beside a frame");
        // QRect::right() is left + width - 1, hence the + 1: in an area 1920 wide starting at 0,
        // the second frame starts at 1820 and touches the right edge. The entries follow the order
        // of the data rows.
        const QRect frames[] = {
            QRect(area.left() + 20, area.top() + 30, 100, 80),
            QRect(area.right() + 1 - 100, area.top() + 30, 100, 80),
            QRect(area.left() - 300, area.top() + 30, 100, 80),
            QRect(area.left() + 20, area.bottom() - 10, 100, 80),
        };
        const QPoint topLefts[] = {
            QPoint(area.left() + 120, area.top() + 30),
            QPoint(area.right() + 1 - 100 - size.width(), area.top() + 30),
            QPoint(area.left(), area.top() + 30),
            QPoint(area.left() + 120, area.bottom() + 1 - size.height()),
        };
        controller.moveWindowRightBy(frames[placement]);
        // Retried because the window system may apply a move some time after the call returns.
        QTRY_COMPARE(window->frameGeometry().topLeft(), topLefts[placement]);
        QCOMPARE(window->frameGeometry().size(), size);
        QVERIFY(area.contains(window->frameGeometry()));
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
        // Called before the event loop has run, so the page cannot have loaded and the position
        // has to be kept for it.
        controller.updateMapLat(latitude, longitude);
        QSignalSpy loaded(map, &ZLVMapView::pageLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kPagePatience);
        QTRY_COMPARE_WITH_TIMEOUT(markerPosition(map->page()), (QList<double>{latitude, longitude}), kPagePatience);
        // This update meets a loaded page. The two offsets differ in size and sign, so a stale or
        // swapped coordinate cannot pass.
        controller.updateMapLat(latitude + 0.25, longitude - 0.5);
        QTRY_COMPARE_WITH_TIMEOUT(markerPosition(map->page()), (QList<double>{latitude + 0.25, longitude - 0.5}),
                                  kPagePatience);
    }
};

int main(int argc, char** argv)
{
    // Qt requires this attribute to be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // The window's frame line is checked: its category is on.
    QLoggingCategory::setFilterRules(QStringLiteral("zelvo.*.info=true"));
    ZLVMapWindowControllerTest test;
    // qExec returns the number of failed cases, so the process exits with 0 only when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "ZLVMapWindowControllerTest.moc"
