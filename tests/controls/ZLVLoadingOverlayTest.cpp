// The loading overlay's bar: busy until the share is known, the time remaining under it counted
// from when the overlay showed (not from when it last closed), and off the application's icon
// once dismissed.

#include "controls/PMProgressIndicator.h"
#include "controls/PMProgressIndicatorController.h"
#include "controls/ZLVLoadingOverlay.h"
#include "controls/ZLVStrings.h"

#include <QApplication>
#include <QTest>

class ZLVLoadingOverlayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
    }

    void estimateStartsWhenTheOverlayShows()
    {
        QWidget window;
        window.resize(400, 300);
        ZLVLoadingOverlay overlay(&window);
        auto* bar = overlay.findChild<PMProgressIndicator*>(QStringLiteral("progressIndicator"));
        QVERIFY(bar);
        double now = 0.0;
        bar->setClock([&now] { return now; });
        PMProgressIndicatorController* controller = PMProgressIndicatorController::sharedInstance();

        // Each round: shown at `shownAt`, 10 % at once and 20 % two seconds later, which leaves
        // eight seconds whatever happened before the overlay showed.
        for (double shownAt : {0.0, 100.0}) {
            now = shownAt;
            overlay.showWithTitle(QStringLiteral("Loading..."));
            QVERIFY(bar->isIndeterminate());
            QCOMPARE(bar->maximum(), 0);
            QCOMPARE(overlay.progressText(), QString());
            overlay.setProgress(10);
            QVERIFY(!bar->isIndeterminate());
            QCOMPARE(bar->value(), 10);
            QVERIFY(controller->isListed(bar));
            now = shownAt + 2.0;
            overlay.setProgress(20);
            QCOMPARE(overlay.progressText(), QStringLiteral("About ten seconds remaining"));

            now = shownAt + 3.0;
            overlay.dismiss();
            QVERIFY(!controller->isListed(bar));
            QCOMPARE(overlay.progressText(), QString());
        }
    }
};

QTEST_MAIN(ZLVLoadingOverlayTest)
#include "ZLVLoadingOverlayTest.moc"
