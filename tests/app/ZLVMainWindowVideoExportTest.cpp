// "Export video..." from the main window: Ctrl+Shift+E opens the video export window over the
// moment played, offering the marked range only once one is marked and the whole trip only while
// the list shows trips; the trip renders through the real module with every frame of its moments.
#include "MainWindowRig.h"

#include "app/ZLVAppDelegate.h"
#include "app/ZLVTripListController.h"
#include "controls/ZLVStrings.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "render/window/ZLVVideoExportController.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// One drive of two moments, the second starting where the first ends.
const MomentFixture kMoments[] = {
    {"always", "2024-03-07 12:00:00", 3, "front,rear", false},
    {"always", "2024-03-07 12:00:03", 3, "front,rear", false},
};
// Two moments of 3 s at this rate make the 2 * 3 * 30 = 180 frames that the trip's export has to
// report.
constexpr int kFps = 30;
// An upper limit, not a delay: the wait ends as soon as the export reports its end, and only a
// render longer than three minutes fails on it.
constexpr int kRenderWaitMs = 180000;

} // namespace

// The card is generated once and read by all the tests, while each test gets a main window of its
// own, so the trip mode or export window of one test does not reach the next.
class ZLVMainWindowVideoExportTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_card;
    QTemporaryDir m_cacheHome;
    std::unique_ptr<MainWindowRig> m_rig;

    // The key event is handled before keyClick returns, so the window can be looked up at once.
    // Null means that the shortcut opened none.
    ZLVVideoExportController* openExport()
    {
        QTest::keyClick(&m_rig->window(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        return m_rig->window().findChild<ZLVVideoExportController*>(QStringLiteral("videoExportWindow"));
    }

    // The span's enum value doubles as its row in the combo box, so the two orders have to agree.
    // A span that is not offered keeps its row, disabled, which is why the item is asked and not
    // the row count.
    static bool offered(ZLVVideoExportController& window, ZLVVideoExportController::Span span)
    {
        auto* combo = window.findChild<QComboBox*>(QStringLiteral("videoSpan"));
        return qobject_cast<QStandardItemModel*>(combo->model())->item(static_cast<int>(span))->isEnabled();
    }

    // Takes an index of the list, not a table row, so it names the same recording when trip
    // headers take up rows.
    bool playFirst()
    {
        return m_rig->engine().playAtIndex(0) && m_rig->waitUntilPlaying();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_cacheHome.isValid());
        qputenv("XDG_CACHE_HOME", m_cacheHome.path().toUtf8());
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QVERIFY(m_card.isValid());
        const QString error = MainWindowRig::makeMoments(m_card.path(), kMoments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        m_rig = std::make_unique<MainWindowRig>();
        QVERIFY(m_rig->openFolder(m_card.path()));
        m_rig->window().activateWindow();
    }

    void cleanup()
    {
        // The window goes first, then the chooser. The chooser is static and outlives the window,
        // and the one set by the trip test refers to a local directory that is gone by now.
        m_rig.reset();
        ZLVVideoExportController::setFileChooser({});
    }

    void theHeadBarButtonHasANameAndATooltip()
    {
        auto* button = m_rig->control<QToolButton>("exportVideoButton");
        QVERIFY(button);
        QCOMPARE(button->accessibleName(), ZLVStrings::text("video_export.button"));
        QVERIFY(!button->toolTip().isEmpty());
    }

    void nothingPlayedOpensNoWindow()
    {
        QVERIFY(!openExport());
        QTRY_VERIFY(m_rig->shownWarning());
    }

    void theMomentPlayedWithoutTripsOrRange()
    {
        QVERIFY(playFirst());
        ZLVVideoExportController* window = openExport();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->span(), ZLVVideoExportController::Span::WholeMoment);
        QVERIFY(!offered(*window, ZLVVideoExportController::Span::MarkedRange));
        QVERIFY(!offered(*window, ZLVVideoExportController::Span::WholeTrip));
    }

    void theTripOfTheListRendersWhole()
    {
        // Watching starts before the mode is switched on, so a listing that comes quickly is still
        // counted.
        QSignalSpy listed(m_rig->delegate().tripList(), &ZLVTripListController::tripsListed);
        m_rig->delegate().tripList()->setTripsShown(true);
        QTRY_VERIFY_WITH_TIMEOUT(listed.count() >= 1, MainWindowRig::kPatience);
        QVERIFY(playFirst());
        ZLVVideoExportController* window = openExport();
        QVERIFY(window);
        QVERIFY(offered(*window, ZLVVideoExportController::Span::WholeTrip));
        QTemporaryDir output;
        // Stands in for the file dialog, which would otherwise wait for a user.
        ZLVVideoExportController::setFileChooser([&](QWidget*, const QString&) { return output.filePath("trip.mp4"); });
        // Row 2 is the whole trip, the row just found enabled. With one moment alone the count
        // below would be 90 frames, not 180.
        window->findChild<QComboBox*>(QStringLiteral("videoSpan"))->setCurrentIndex(2);
        window->findChild<QComboBox*>(QStringLiteral("videoSize"))->setCurrentIndex(2);
        QSignalSpy finished(window, &ZLVVideoExportController::finished);
        window->findChild<QPushButton*>(QStringLiteral("videoExport"))->click();
        // Counts only a signal that arrives during the wait, so the export has to end after the
        // click has returned.
        QVERIFY(finished.wait(kRenderWaitMs));
        QCOMPARE(window->result()->status, ZLVVideoExport::Status::Done);
        QCOMPARE(window->result()->frames, std::int64_t(2 * 3 * kFps));
        QVERIFY(QFileInfo(output.filePath("trip.mp4")).isFile());
    }
};

QTEST_MAIN(ZLVMainWindowVideoExportTest)
#include "ZLVMainWindowVideoExportTest.moc"
