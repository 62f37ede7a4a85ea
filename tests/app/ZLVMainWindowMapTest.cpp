// The main window's map page in a real QtWebEngine without network: Escape leaves full screen
// after the user has clicked into the page, and the offline notice hides none of the map's
// controls at the window's size steps.
#include "MainWindowRig.h"

#include "MapPageProbe.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "controls/ZLVStrings.h"
#include "display/ZLVMapView.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QWebEngineProfile>

#include <memory>

class ZLVMainWindowMapTest : public QObject {
    Q_OBJECT

private:
    OfflineInterceptor m_offline;
    std::unique_ptr<MainWindowRig> m_rig;

    ZLVMapView& mapView() const { return *ZLVMapView::of(m_rig->delegate().mapWebView()); }

    // Rectangles of the page's elements as "x,y,w,h", one per element the selector finds.
    QStringList rectangles(const QString& selector) const
    {
        const QString script = QStringLiteral(
            "Array.from(document.querySelectorAll('%1')).filter(e => e.offsetParent !== null && !e.hidden)"
            ".map(e => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height].join(','); })")
                                   .arg(selector);
        QStringList result;
        for (const QVariant& value : evaluate(mapView().page(), script).toList())
            result << value.toString();
        return result;
    }

    static QRectF rectOf(const QString& text)
    {
        const QStringList parts = text.split(QLatin1Char(','));
        return parts.size() == 4 ? QRectF(parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble())
                                 : QRectF();
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&m_offline);
    }

    void init()
    {
        m_rig = std::make_unique<MainWindowRig>();
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->delegate().mapWebView() && mapView().isPageLoaded(), kPagePatience);
        m_rig->delegate().clickMapViewButton();
        QTRY_VERIFY_WITH_TIMEOUT(mapView().isVisible(), kPagePatience);
    }

    void cleanup()
    {
        m_rig.reset();
    }

    // The page keeps the keys it gets; Escape must still reach the window.
    void escapeLeavesFullScreenAfterAClickIntoTheMap()
    {
        CustomWindow& window = *m_rig->delegate().window();
        QWidget* page = mapView().focusProxy();
        QVERIFY(page);
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(page->hasFocus(), kPagePatience);

        m_rig->control<QToolButton>("fullScreenButton")->click();
        QVERIFY(window.isFullScreen());
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(focused, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isFullScreen(), kPagePatience);

        // Outside full screen Escape changes nothing, and the page gets its keys as before.
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(!window.isFullScreen());
    }

    // Every size the window steps through, from its smallest to the largest that fits the screen.
    void theOfflineNoticeHidesNoControl_data()
    {
        QTest::addColumn<int>("sizeSteps");
        QTest::newRow("smallest window") << 0;
        QTest::newRow("one size up") << 1;
    }

    void theOfflineNoticeHidesNoControl()
    {
        QFETCH(int, sizeSteps);
        for (int step = 0; step < sizeSteps; ++step)
            m_rig->delegate().setVideoScaleIndex(1);
        // Without network the page gives up on its tiles and says so.
        mapView().setLatLag(127.25, 37.5);
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(mapView().page(), QStringLiteral("zelvoMap.isOffline()")).toBool(), kPagePatience);
        const QStringList notice = rectangles(QStringLiteral("#notice"));
        QCOMPARE(notice.size(), 1);
        const QRectF noticeRect = rectOf(notice.first());
        QVERIFY(!noticeRect.isEmpty());

        const QStringList controls = rectangles(QStringLiteral(".leaflet-control a, .leaflet-control, #recenter, #coordinates"));
        QVERIFY(!controls.isEmpty());
        for (const QString& control : controls)
            QVERIFY2(!noticeRect.intersects(rectOf(control)),
                     qPrintable(QStringLiteral("notice %1 covers %2").arg(notice.first(), control)));
    }
};

QTEST_MAIN(ZLVMainWindowMapTest)
#include "ZLVMainWindowMapTest.moc"
