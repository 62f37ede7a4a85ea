// The hosts of the drive-record pages: the settings window's last tab on a card described by
// ZELVO_VOLUMES_FILE, and the drive-record window that opens a file from outside the viewer.
#include "DriveRecordPageFixture.h"

#include "controls/ZLVLoadingOverlay.h"
#include "controls/ZLVStrings.h"
#include "records/window/ZLVSettingForFlashDataViewController.h"
#include "records/window/ZLVSettingForObdDriveInfoViewController.h"
#include "settings/ZLVSettingFile.h"
#include "settings/window/ZLVSettingController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

// Puts the pages into their two hosts and checks how a read, the loading overlay and the life of
// the window fit together. Settings cases call describeCard first and openSettingsWindow after it,
// because the window loads the card's settings as it opens; the drive-record window needs only a
// path. Reads run on worker threads and report through the event loop, so cases wait for
// flashDataFileLoaded, or close the window before it comes. cleanup ends the workers before it
// removes the card.
class ZLVDriveRecordWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_root;
    // Set by describeCard only, and it keeps the path of a deleted folder afterwards, so a case
    // that uses it must call describeCard first.
    QString m_card;

    // The card as one mounted USB volume holding a settings file.
    void describeCard()
    {
        m_card = m_root->filePath(QStringLiteral("card"));
        // Creates the card's folder along with DrvInfo. A QVERIFY that fails in this helper leaves
        // only the helper; the calling case goes on.
        QVERIFY(QDir().mkpath(m_card + QStringLiteral("/DrvInfo")));
        _FILEDATA record;
        fillDefaultFileData(record);
        // The record is sealed after its last change and before it is written.
        sealFileData(record);
        // The result is false when the write succeeded, hence the negation.
        QVERIFY(!writeSettingFile(record, (m_card + QStringLiteral("/config.bin")).toStdString()));
        const QString description = m_root->filePath(QStringLiteral("volumes.json"));
        QFile file(description);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QJsonObject volume{{"volumeName", "ZELVO"}, {"mountedURL", m_card}, {"deviceFilePath", "sdx1"}};
        // The text may stay in the file's buffer until the object closes at the end of this
        // method, which is still before a window is opened.
        file.write(QJsonDocument(QJsonObject{{"volumes", QJsonArray{volume}}}).toJson());
        qputenv("ZELVO_VOLUMES_FILE", description.toUtf8());
    }

    std::unique_ptr<ZLVSettingController> openSettingsWindow()
    {
        auto window = std::make_unique<ZLVSettingController>();
        // In place before windowDidLoad, so a signal sent during that call is not missed.
        QSignalSpy loaded(window.get(), &ZLVSettingController::settingFileLoaded);
        window->windowDidLoad();
        window->show();
        // A negative index means that no tab has been selected yet. If the load were already over,
        // waiting for its signal would only use up the whole time limit.
        if (window->lastSelectedTabIndex() < 0)
            loaded.wait(kReadPatienceMs);
        // Ends in qFatal because QVERIFY returns without a value, which a method with a result
        // does not allow.
        if (!QTest::qWaitFor([&] { return !window->isLoading(); }, kReadPatienceMs))
            qFatal("the settings window stays covered");
        return window;
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        QStandardPaths::setTestModeEnabled(true);
    }

    void init() { m_root = std::make_unique<QTemporaryDir>(); }

    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        // Otherwise the next case would find a description whose file has just been deleted.
        qunsetenv("ZELVO_VOLUMES_FILE");
        m_root.reset();
    }

    // The last tab reads the card's drive records under the window's overlay, and keeps its page
    // with what it read while the user visits other tabs.
    void theSettingsWindowsLastTabShowsTheCardsDriveRecords()
    {
        describeCard();
        // Placed in the card's DrvInfo folder, where the page has to find it by itself: the case
        // never tells it the path.
        const QString records = sampleFile(m_card + QStringLiteral("/DrvInfo"), kFlashFormat, 30);
        auto window = openSettingsWindow();

        window->changeViewController(ZLVSettingController::kDriveInfoTab);
        auto* page = qobject_cast<ZLVSettingForFlashDataViewController*>(window->targetController());
        QVERIFY(page);
        QCOMPARE(page->flashDataFilePath(), records);
        QCOMPARE(page->windowTitle(), ZLVStrings::text("setting.information"));
        // The read has begun already, but its result arrives through the event loop, which has not
        // run since, so the spy is not too late.
        QSignalSpy loaded(page, &ZLVDriveRecordPageViewController::flashDataFileLoaded);
        QVERIFY(loaded.wait(kReadPatienceMs));
        // The overlay was up for the read; it goes at its next step.
        QVERIFY(window->isLoading());
        QCOMPARE(window->loadingOverlay()->title(), QStringLiteral("Loading..."));
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), kReadPatienceMs);
        QCOMPARE(page->tableView()->model()->rowCount(), 30);

        window->changeViewController(0);
        window->changeViewController(ZLVSettingController::kDriveInfoTab);
        // The same page object comes back, and the signal count of 1 below shows that it did not
        // read again.
        QCOMPARE(window->targetController(), page);
        QCoreApplication::processEvents();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(page->tableView()->model()->rowCount(), 30);
    }

    // DrvInfo exists but is empty, so the page gets an empty path and the alarm is open as soon as
    // the tab has been changed.
    void aCardWithoutDriveRecordsShowsTheAlarm()
    {
        describeCard();
        auto window = openSettingsWindow();
        window->changeViewController(ZLVSettingController::kDriveInfoTab);
        auto* page = qobject_cast<ZLVDriveRecordPageViewController*>(window->targetController());
        QVERIFY(page);
        QVERIFY(page->flashDataFilePath().isEmpty());
        QMessageBox* alert = openAlert(window.get());
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Alarm"));
        QCOMPARE(page->tableView()->model()->rowCount(), 0);
    }

    void aDriveRecordPathOpensThePageOfItsFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pageClass");
        // An empty class name stands for a path that no page handles. The name "drv" without a dot
        // is such a path, while upper case makes no difference.
        QTest::newRow("flash") << "trip.drv" << "ZLVSettingForFlashDataViewController";
        QTest::newRow("flash, upper case") << "TRIP.DRV" << "ZLVSettingForFlashDataViewController";
        QTest::newRow("OBD") << "trip.obd" << "ZLVSettingForObdDriveInfoViewController";
        QTest::newRow("a recording") << "alwa_20240307_150409_F.mp4" << "";
        QTest::newRow("no extension") << "drv" << "";
    }

    void aDriveRecordPathOpensThePageOfItsFormat()
    {
        QFETCH(QString, name);
        QFETCH(QString, pageClass);
        const QString path = m_root->filePath(name);
        // The yes-or-no question and the page maker must agree on every name, so both are checked
        // against the same row.
        QCOMPARE(ZLVDriveRecordWindowController::isDriveRecordPath(path), !pageClass.isEmpty());
        std::unique_ptr<ZLVDriveRecordPageViewController> page(ZLVDriveRecordWindowController::createPageForPath(path));
        QCOMPARE(page ? QString::fromLatin1(page->metaObject()->className()) : QString(), pageClass);
    }

    // As `zelvo-viewer FILE.obd` opens it: the file is read under the window's own overlay.
    void theDriveRecordWindowReadsItsFileUnderItsOverlay()
    {
        const QString path = sampleFile(m_root->path(), kObdFormat, 25);
        // The case does not own the window; the QPointer turns null once the window has been
        // deleted.
        QPointer<ZLVDriveRecordWindowController> window = ZLVDriveRecordWindowController::openFile(path);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->windowTitle().endsWith(QDir::toNativeSeparators(path)));
        ZLVDriveRecordPageViewController* page = window->page();
        QVERIFY(qobject_cast<ZLVSettingForObdDriveInfoViewController*>(page));
        QSignalSpy loaded(page, &ZLVDriveRecordPageViewController::flashDataFileLoaded);
        // A read of 25 records may be over before the overlay is seen, so either state ends the
        // wait, and the overlay is checked only if the read still runs.
        QTRY_VERIFY_WITH_TIMEOUT(window->isLoading() || !loaded.isEmpty(), kReadPatienceMs);
        if (loaded.isEmpty()) {
            QCOMPARE(window->loadingOverlay()->title(), QStringLiteral("Loading..."));
            QVERIFY(!page->isEnabled());
            QVERIFY(loaded.wait(kReadPatienceMs));
        }
        // Here the overlay is gone by the time the signal has been received, while the settings
        // window drops its own a step later.
        QVERIFY(!window->isLoading());
        QVERIFY(page->isEnabled());
        QCOMPARE(page->tableView()->model()->rowCount(), 25);

        window->close();
        QTRY_VERIFY(!window);
    }

    // The window goes while its worker still reads, or before the result has been handed over:
    // the result finds no page and is dropped.
    void closingTheWindowDuringAReadIsSafe()
    {
        // So many records make it likely that the worker is still busy when the window closes.
        const QString path = sampleFile(m_root->path(), kFlashFormat, 100000);
        QPointer<ZLVDriveRecordWindowController> window = ZLVDriveRecordWindowController::openFile(path);
        QVERIFY(window);
        window->page()->loadFlashDataFile();
        QVERIFY(window->isLoading());
        window->close();
        // Delivers only the deferred deletions, so the window is destroyed before a result that
        // may already be queued can reach it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        // The worker ends and anything it posted is delivered only now, when the page no longer
        // exists.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    void closingTheSettingsWindowDuringAReadIsSafe()
    {
        describeCard();
        sampleFile(m_card + QStringLiteral("/DrvInfo"), kFlashFormat, 100000);
        auto window = openSettingsWindow();
        window->changeViewController(ZLVSettingController::kDriveInfoTab);
        auto* page = qobject_cast<ZLVDriveRecordPageViewController*>(window->targetController());
        QVERIFY(page);
        // Asked for directly, so that a read is under way when the window goes.
        page->loadFlashDataFile();
        QVERIFY(window->isLoading());
        // Destroys the window at once, without a close or a deferred deletion, while the worker
        // may still run.
        window.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
};

int main(int argc, char** argv)
{
    // Must come before the application object, which reads it when it is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ZLVDriveRecordWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZLVDriveRecordWindowsTest.moc"
