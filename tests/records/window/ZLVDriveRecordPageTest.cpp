// The flash and the OBD drive-record pages on sample files: the table against the core's texts,
// the export against the command line's, the map for double-clicked rows, and reads that
// overlap or fail.
#include "BuildTree.h"
#include "DriveRecordPageFixture.h"
#include "FileBytes.h"
#include "display/MapPageProbe.h"
#include "records/DriveRecordTestFiles.h"

#include "controls/ZLVStrings.h"
#include "display/ZLVMapView.h"
#include "display/ZLVMapWindowController.h"
#include "records/ZLVDriveRecordFile.h"
#include "telemetry/NMEAToDegrees.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <cmath>

namespace {

// Drives the drive-record pages through their methods and widgets and compares the outcome with
// independent sources: the core's own reading, the command-line program's output and the state of
// the map page. A case writes sample files into its own temporary folder, makes a page for one,
// starts a read and waits for flashDataFileLoaded before it looks at the table. Panels, alerts and
// the map window are then found as they stand on screen. Between cases the worker threads are
// waited out and their queued results delivered, so the folder and the table of one case are never
// touched by another.
QByteArray commandLineExport(const QString& input, const QString& output)
{
    QProcess cli;
    cli.start(QString::fromUtf8(BuildTree::zelvoProgram()), {QStringLiteral("records"), input, QStringLiteral("-o"), output});
    // waitForFinished is also false when the program could not be started, so this one check
    // covers a missing program, one that runs too long and one that reports a failure.
    if (!cli.waitForFinished(kReadPatienceMs) || cli.exitCode() != 0)
        qFatal("zelvo records failed: %s", cli.readAllStandardError().constData());
    return fileBytes(output);
}

// The map page receives positions with six decimals.
QList<double> sentPosition(double latitude, double longitude)
{
    // Dividing the rounded whole number gives the double nearest to the six-decimal text, which is
    // what parsing that text gives too, so lists can be compared exactly. For example 37.50009333
    // becomes 37500093 and then 37.500093.
    return {std::round(latitude * 1e6) / 1e6, std::round(longitude * 1e6) / 1e6};
}

void doubleClickRow(QTableView* table, int row)
{
    // A row scrolled out of sight has a rectangle outside the viewport, and a click at its centre
    // would miss the table. Scrolling has to come before the rectangle is taken.
    table->scrollTo(table->model()->index(row, 0));
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    // The click goes to the viewport, not to the table, because visualRect answers in viewport
    // coordinates.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

// A flash file of three moments: at a position, at latitude 0, at longitude 0.
QString flashFileWithZeroCoordinates(const QString& folder)
{
    _FLASHDRIVERECORD located = typicalFlashRecord();
    _FLASHDRIVERECORD noLatitude = located;
    // A coordinate is held in two fields, so both must be cleared for it to be 0; the longitude of
    // this record stays as it was.
    noLatitude.latitudeDegreesMinutes = 0;
    noLatitude.latitudeMinuteFraction = 0;
    _FLASHDRIVERECORD noLongitude = located;
    noLongitude.longitudeDegreesMinutes = 0;
    noLongitude.longitudeMinuteFraction = 0;
    _FLASHDRIVERECORD elsewhere = located;
    // The fraction counts ten-thousandths of a minute: 3730 with 56 means 3730.0056, not 3730.56,
    // and 12700 with 5 means 12700.0005. Small values show up a reading that loses the leading
    // zeros.
    elsewhere.latitudeDegreesMinutes = 3730;
    elsewhere.latitudeMinuteFraction = 56;
    elsewhere.longitudeDegreesMinutes = 12700;
    elsewhere.longitudeMinuteFraction = 5;
    const QString path = folder + QStringLiteral("/zeros.drv");
    // The order sets the row numbers the map cases rely on: 0 has a position, 1 lacks the
    // latitude, 2 lacks the longitude, 3 has the small fractions.
    writeBytes(path.toStdString(), driveRecordFileBytes(std::vector<_FLASHDRIVERECORD>{located, noLatitude, noLongitude, elsewhere}));
    return path;
}

} // namespace

// Qt Test calls the private slots by itself: initTestCase once, init and cleanup around each run
// of a case, and a slot ending in _data to fill the rows its namesake runs with. Helpers therefore
// stay outside the slots section, or they would be run as cases.
class ZLVDriveRecordPageTest : public QObject {
    Q_OBJECT

private:
    // Made by init and deleted with its contents by cleanup, so every run of a case starts with an
    // empty folder and file names can be reused between cases.
    std::unique_ptr<QTemporaryDir> m_folder;

    // Makes a case run twice, once for each format. The column name must match the one the case
    // gives to QFETCH.
    void addFormats()
    {
        QTest::addColumn<QString>("extension");
        QTest::newRow("flash") << QStringLiteral("drv");
        QTest::newRow("OBD") << QStringLiteral("obd");
    }

    // Whatever is not "drv" counts as OBD, which is enough for the two rows of addFormats. The
    // reference stays valid because both formats are constants of the program.
    const DriveRecordFormat& format(const QString& extension)
    {
        return extension == QLatin1String("drv") ? kFlashFormat : kObdFormat;
    }

private slots:
    void initTestCase()
    {
        // The diagnostic lines the page writes are checked: their category is on.
        QLoggingCategory::setFilterRules(QStringLiteral("zelvo.*.info=true"));
        // The language is fixed, so that titles and messages compared below do not depend on the
        // system's settings.
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        // Qt's standard locations now point to its test directories, away from the files of the
        // user who runs the tests.
        QStandardPaths::setTestModeEnabled(true);
    }

    void init() { m_folder = std::make_unique<QTemporaryDir>(); }

    void cleanup()
    {
        // No worker of one case may hand its result into the next.
        QThreadPool::globalInstance()->waitForDone();
        // Waiting only ends the workers; what they posted to this thread is still in the event
        // queue and is delivered here, before the folder goes.
        QCoreApplication::processEvents();
        m_folder.reset();
    }

    void theTableShowsTheCoresTextsUnderItsColumns_data() { addFormats(); }
    // Compares every cell of 60 rows with the core's text for the same column and row, so the page
    // may format nothing differently from the core.
    void theTableShowsTheCoresTextsUnderItsColumns()
    {
        QFETCH(QString, extension);
        const QString path = sampleFile(m_folder->path(), format(extension), 60);
        auto page = pageFor(path);
        page->show();
        QVERIFY(readInto(*page, path));

        const auto core = coreReading(path);
        QAbstractItemModel* model = page->tableView()->model();
        QCOMPARE(page->flashDataNum(), core->recordCount());
        QVERIFY(page->flashDataAccess());
        QCOMPARE(model->rowCount(), 60);
        QCOMPARE(model->columnCount(), core->columnCount());
        for (int column = 0; column < core->columnCount(); ++column) {
            // English is installed, so the looked-up titles are the command line's.
            QCOMPARE(model->headerData(column, Qt::Horizontal).toString().toStdString(), core->column(column).englishTitle);
            // The given width, or wider where the font's digits need it: no text is cut short.
            QCOMPARE(page->columnWidths().at(column), core->column(column).width);
            const int shownWidth = page->tableView()->horizontalHeader()->sectionSize(column);
            QVERIFY(shownWidth >= core->column(column).width);
            // Strictly wider than the first row's text, so that some room is left beside it.
            QVERIFY(shownWidth > page->tableView()->fontMetrics().horizontalAdvance(model->index(0, column).data().toString()));
            for (int row = 0; row < model->rowCount(); ++row)
                QCOMPARE(model->index(row, column).data().toString().toStdString(), core->stringForColumnIndex(column, row));
        }
        const QModelIndex cell = model->index(0, 1);
        QCOMPARE(cell.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(!(model->flags(cell) & Qt::ItemIsEditable));
        // The column count is itself one past the last valid index; the page answers "X" for it.
        QCOMPARE(page->stringForColumnIndex(core->columnCount(), 0), QStringLiteral("X"));
    }

    void theOpenPanelOffersThePagesFormatAndReadsTheChosenFile_data() { addFormats(); }
    // The files differ in length, 5 and 9 records, so the row count alone tells which of them the
    // table shows.
    void theOpenPanelOffersThePagesFormatAndReadsTheChosenFile()
    {
        QFETCH(QString, extension);
        const QString first = sampleFile(m_folder->path(), format(extension), 5, QStringLiteral("first"));
        const QString second = sampleFile(m_folder->path(), format(extension), 9, QStringLiteral("second"));
        auto page = pageFor(first);
        page->show();
        QVERIFY(readInto(*page, first));

        // Created after the first read has ended, so it records only the read that the panel
        // starts.
        QSignalSpy loaded(page.get(), &ZLVDriveRecordPageViewController::flashDataFileLoaded);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("openButton")), Qt::LeftButton);
        QFileDialog* panel = openPanel(page.get(), "openPanel");
        // The click has returned while the panel is still open: it runs without blocking the
        // caller, which lets the test inspect it and answer it.
        QVERIFY(panel);
        QVERIFY(panel->nameFilters().join(' ').contains(QStringLiteral("*.") + extension));
        QCOMPARE(panel->windowModality(), Qt::WindowModal);
        choose(panel, second);
        QVERIFY(loaded.wait(kReadPatienceMs));
        QCOMPARE(page->flashDataFilePath(), second);
        QCOMPARE(page->tableView()->model()->rowCount(), 9);

        // A cancelled panel changes nothing.
        page->openFileDialog();
        openPanel(page.get(), "openPanel")->reject();
        // Gives anything the cancelled panel might have queued a chance to take effect before the
        // page is checked.
        QCoreApplication::processEvents();
        QCOMPARE(page->flashDataFilePath(), second);
        QCOMPARE(page->tableView()->model()->rowCount(), 9);
    }

    void theExportIsByteForByteTheCommandLines_data() { addFormats(); }
    void theExportIsByteForByteTheCommandLines()
    {
        QFETCH(QString, extension);
        const QString path = sampleFile(m_folder->path(), format(extension), 250);
        auto page = pageFor(path);
        page->show();
        QVERIFY(readInto(*page, path));

        // An older file at the place is replaced whole.
        const QString out = m_folder->filePath(QStringLiteral("page.csv"));
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The filler would break the byte comparison below if any of it were left behind the new
        // text.
        old.write(QByteArray(100000, 'x'));
        old.close();

        QSignalSpy written(page.get(), &ZLVDriveRecordPageViewController::csvFileWritten);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
        QFileDialog* panel = openPanel(page.get(), "savePanel");
        QVERIFY(panel);
        // Both samples are called zelvo_000, yet the OBD page proposes zelvo_obd.csv, so the
        // proposed name depends on the format.
        const QString proposed = extension == QLatin1String("drv") ? QStringLiteral("zelvo_000.csv") : QStringLiteral("zelvo_obd.csv");
        QCOMPARE(QFileInfo(panel->selectedFiles().value(0)).fileName(), proposed);
        // The panel's question before replacing a file is the toolkit's, not under test here.
        panel->setOption(QFileDialog::DontConfirmOverwrite);
        choose(panel, out);
        QVERIFY(written.wait(kReadPatienceMs));
        QCOMPARE(written.first().first().toBool(), true);

        const QByteArray exported = fileBytes(out);
        // The program reads the same input but writes to a file of its own, so the two exports
        // come from separate runs.
        QCOMPARE(exported, commandLineExport(path, m_folder->filePath(QStringLiteral("cli.csv"))));
        // Each of the 250 records takes a line and there is one line more, which makes 251
        // newlines.
        QCOMPARE(exported.count('\n'), 251);

        // The message follows once the work is done.
        QTRY_VERIFY_WITH_TIMEOUT(openAlert(page.get()), kReadPatienceMs);
        QCOMPARE(openAlert(page.get())->text(), QStringLiteral("ZELVO"));
        QCOMPARE(openAlert(page.get())->informativeText(), ZLVStrings::text("msg.saved"));
        QCOMPARE(openAlert(page.get())->icon(), QMessageBox::Information);
    }

    // The chosen folder does not exist, so the worker cannot create the file. The signal still
    // comes, with false, and the alert turns into a warning.
    void anExportThatCannotBeWrittenSaysSo()
    {
        const QString path = sampleFile(m_folder->path(), kFlashFormat, 3);
        auto page = pageFor(path);
        page->show();
        QVERIFY(readInto(*page, path));
        QSignalSpy written(page.get(), &ZLVDriveRecordPageViewController::csvFileWritten);
        page->onSaveCSVFile();
        // Registered before the path is chosen, as the worker may log at once. The case also fails
        // if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot write")));
        choose(openPanel(page.get(), "savePanel"), m_folder->filePath(QStringLiteral("no/such/folder/out.csv")));
        QVERIFY(written.wait(kReadPatienceMs));
        QCOMPARE(written.first().first().toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(openAlert(page.get()), kReadPatienceMs);
        QCOMPARE(openAlert(page.get())->informativeText(), ZLVStrings::text("msg.file_open_fail"));
        QCOMPARE(openAlert(page.get())->icon(), QMessageBox::Warning);
    }

    void anEmptyTableExportsNothing()
    {
        const QString path = m_folder->filePath(QStringLiteral("empty.drv"));
        writeBytes(path.toStdString(), driveRecordFileBytes(std::vector<_FLASHDRIVERECORD>{}));
        auto page = pageFor(path);
        page->show();
        // A file without records is a successful read, not an error; only the export has nothing
        // to do.
        QVERIFY(readInto(*page, path));
        QCOMPARE(page->tableView()->model()->rowCount(), 0);
        page->onSaveCSVFile();
        QVERIFY(!openPanel(page.get(), "savePanel"));
    }

    // The map window opens for every row in the table; the marker moves only for a row with both
    // coordinates, and the whole drive is drawn beneath it.
    void aDoubleClickedRowShowsOnTheMap_data()
    {
        // The row numbers follow the order in which flashFileWithZeroCoordinates writes its
        // records.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("markerMoves");
        QTest::newRow("a position") << 0 << true;
        QTest::newRow("latitude 0") << 1 << false;
        QTest::newRow("longitude 0") << 2 << false;
        QTest::newRow("small fractions") << 3 << true;
    }

    void aDoubleClickedRowShowsOnTheMap()
    {
        QFETCH(int, row);
        QFETCH(bool, markerMoves);
        const QString path = flashFileWithZeroCoordinates(m_folder->path());
        auto page = pageFor(path);
        page->show();
        // Only a window that is really on screen has a laid-out table, and the click position is
        // taken from that layout.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QVERIFY(readInto(*page, path));

        doubleClickRow(page->tableView(), row);
        ZLVMapWindowController* map = page->mapWindowController();
        QVERIFY(map);
        QVERIFY(map->window()->isVisible());
        ZLVMapView* view = ZLVMapView::of(map->mapWebView());
        QTRY_VERIFY_WITH_TIMEOUT(view->isPageLoaded(), kPagePatience);
        // The route holds the two rows with both coordinates.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(), QStringLiteral("zelvoMap.routeLength()")).toInt(), 2, kPagePatience);

        // Dereferenced only in the branch for rows that have both coordinates.
        const auto position = coreReading(path)->positionOfRow(row);
        if (markerMoves) {
            QTRY_COMPARE_WITH_TIMEOUT(markerPosition(view->page()), sentPosition(position->latitude, position->longitude),
                                      kPagePatience);
        } else {
            // Nothing can be waited for when no marker is expected; the check comes after the
            // route has reached the map.
            QVERIFY(markerPosition(view->page()).isEmpty());
        }
    }

    void theMapWindowStaysWhereTheUserPutItUntilThePageDropsIt()
    {
        const QString path = flashFileWithZeroCoordinates(m_folder->path());
        auto page = pageFor(path);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QVERIFY(readInto(*page, path));

        doubleClickRow(page->tableView(), 0);
        ZLVMapWindowController* map = page->mapWindowController();
        QVERIFY(map);
        // Kept to see that later double clicks use this same window and leave its position alone.
        QWidget* mapWindow = map->window();
        QVERIFY(QTest::qWaitForWindowExposed(mapWindow));
        // Beside the page where the screen has room (this page leaves none on either side), and
        // inside the screen either way.
        QTRY_VERIFY(mapWindow->screen()->availableGeometry().contains(mapWindow->frameGeometry()));
        mapWindow->move(40, 30);
        // The window system may carry out a move later, so the position is polled.
        QTRY_COMPARE(mapWindow->frameGeometry().topLeft(), QPoint(40, 30));

        doubleClickRow(page->tableView(), 3);
        QCOMPARE(page->mapWindowController(), map);
        QCOMPARE(mapWindow->frameGeometry().topLeft(), QPoint(40, 30));
        QTRY_VERIFY_WITH_TIMEOUT(ZLVMapView::of(map->mapWebView())->isPageLoaded(), kPagePatience);
        // The expected values are the fields of row 3 joined by hand: 3730 and 56, 12700 and 5.
        QTRY_COMPARE_WITH_TIMEOUT(markerPosition(ZLVMapView::of(map->mapWebView())->page()),
                                  sentPosition(NMEAToDegrees(3730.0056), NMEAToDegrees(12700.0005)), kPagePatience);

        // Hiding the page, opening a file and exporting each let go of the window.
        page->onHide();
        QVERIFY(!page->mapWindowController());
        // The window has to be opened again before each of the next steps, or the check that it is
        // gone would prove nothing.
        doubleClickRow(page->tableView(), 0);
        QVERIFY(page->mapWindowController());
        // The map window goes as soon as the export is asked for, before the panel is answered, so
        // even a cancelled export drops it.
        page->onSaveCSVFile();
        QVERIFY(!page->mapWindowController());
        openPanel(page.get(), "savePanel")->reject();
        doubleClickRow(page->tableView(), 0);
        page->openFileDialog();
        QVERIFY(!page->mapWindowController());
        openPanel(page.get(), "openPanel")->reject();

        // Return on the current row is the keyboard's double click.
        page->tableView()->setCurrentIndex(page->tableView()->model()->index(3, 0));
        page->tableView()->setFocus();
        QTest::keyClick(page->tableView(), Qt::Key_Return);
        // The last step had dropped the window, so one that exists now was opened by the key.
        QVERIFY(page->mapWindowController());
    }

    void aDoubleClickOutsideTheRowsOnlyLogs()
    {
        const QString path = flashFileWithZeroCoordinates(m_folder->path());
        auto page = pageFor(path);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QVERIFY(readInto(*page, path));
        QTableView* table = page->tableView();
        // Twenty pixels under the bottom of row 3, the last one, where the table has no cell.
        const QPoint belowTheRows(10, table->visualRect(table->model()->index(3, 0)).bottom() + 20);
        // Guards the case itself: a point below the viewport would not test a click on the empty
        // part of the table.
        QVERIFY(belowTheRows.y() < table->viewport()->height());
        // No cell under the pointer gives row -1. The text must match exactly, and the case fails
        // if the line is not logged.
        QTest::ignoreMessage(QtInfoMsg, "rowNum=-1");
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, belowTheRows);
        // Rows run from 0 to 3, so 4 is the first number past the end; it opens no map either.
        page->doubleClickTableRow(4);
        QVERIFY(!page->mapWindowController());
    }

    // The second open is asked for before the first read's result has been taken in: only the
    // second one's records reach the table, and the first never shows, whichever worker ends first.
    void aNewerOpenWinsOverARunningRead()
    {
        // 40000 records against 7 make it likely that the older read is still running when the
        // newer one is asked for.
        const QString older = sampleFile(m_folder->path(), kFlashFormat, 40000, QStringLiteral("older"));
        const QString newer = sampleFile(m_folder->path(), kFlashFormat, 7, QStringLiteral("newer"));
        auto page = pageFor(older);
        page->show();
        QSignalSpy loaded(page.get(), &ZLVDriveRecordPageViewController::flashDataFileLoaded);
        // Counts how often the table is filled anew, which would reveal older records shown only
        // for a moment.
        QSignalSpy resets(page->tableView()->model(), &QAbstractItemModel::modelReset);
        // The four calls follow each other without the event loop running in between, so no queued
        // result can be taken in before the second read is asked for.
        page->setFlashDataFilePath(older);
        page->loadFlashDataFile();
        page->setFlashDataFilePath(newer);
        page->loadFlashDataFile();
        QVERIFY(loaded.wait(kReadPatienceMs));
        // Both workers are let finish and their results delivered before counting; a late result
        // of the older read would show as a second signal or reset.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(page->tableView()->model()->rowCount(), 7);
        QCOMPARE(page->flashDataFilePath(), newer);
    }

    void aFileThatCannotBeReadKeepsTheTable()
    {
        const QString path = sampleFile(m_folder->path(), kObdFormat, 12);
        auto page = pageFor(path);
        page->show();
        QVERIFY(readInto(*page, path));
        const QString missing = m_folder->filePath(QStringLiteral("gone.obd"));
        // The missing file is expected to be logged with its path, and readInto then returns
        // false.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("fopen fail:") + missing));
        QVERIFY(!readInto(*page, missing));
        QCOMPARE(page->tableView()->model()->rowCount(), 12);
        // The first column counts from 1, so the row with index 11 reads 12: the old table is
        // there to its last row.
        QCOMPARE(page->tableView()->model()->index(11, 0).data().toString(), QStringLiteral("12"));
    }

    // A file cut short shows only the whole records it holds, never bytes beyond it.
    void aShortFileShowsItsWholeRecords()
    {
        const QString path = m_folder->filePath(QStringLiteral("short.drv"));
        std::string bytes = driveRecordFileBytes(100, std::vector<_FLASHDRIVERECORD>(3, typicalFlashRecord()));
        // One missing byte makes the third record incomplete, so 3 records written give 2 rows,
        // and the read still counts as successful.
        bytes.resize(bytes.size() - 1);
        writeBytes(path.toStdString(), bytes);
        auto page = pageFor(path);
        QVERIFY(readInto(*page, path));
        QCOMPARE(page->tableView()->model()->rowCount(), 2);
    }

    void theFirstDisplayReadsTheFileOrSaysThereIsNone()
    {
        const QString path = sampleFile(m_folder->path(), kFlashFormat, 4);
        // Declared before both pages, so it outlives them and the pointer handed to setFileData
        // stays valid as long as they do.
        _FILEDATA record{};
        auto page = pageFor(path);
        page->show();
        QVERIFY(page->isFirstLoad());
        page->setFlashDataFilePath(path);
        // setFileData starts the read, so the spy has to be in place before it.
        QSignalSpy loaded(page.get(), &ZLVDriveRecordPageViewController::flashDataFileLoaded);
        page->setFileData(&record);
        // The flag falls within the call itself, without waiting for the read to end.
        QVERIFY(!page->isFirstLoad());
        QVERIFY(loaded.wait(kReadPatienceMs));
        QCOMPARE(page->tableView()->model()->rowCount(), 4);
        // Later records read nothing again.
        page->setFileData(&record);
        QCoreApplication::processEvents();
        // Still the one signal from the first call: a second record does not start another read.
        QCOMPARE(loaded.size(), 1);
        QVERIFY(!page->validateUserInput());

        // The file is never written and the page is given no path to read, so its first display
        // has nothing to load.
        auto without = pageFor(m_folder->filePath(QStringLiteral("none.drv")));
        without->show();
        without->setFileData(&record);
        // No waiting here: the alert is already open when setFileData returns.
        QMessageBox* alert = openAlert(without.get());
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Alarm"));
        QCOMPARE(alert->informativeText(), ZLVStrings::text("setting.flashdata.warning"));
        QCOMPARE(without->tableView()->model()->rowCount(), 0);
    }
};

int main(int argc, char** argv)
{
    // Has to be set before the application object is created to take effect.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ZLVDriveRecordPageTest test;
    // The exit code is the number of failed checks, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "ZLVDriveRecordPageTest.moc"
