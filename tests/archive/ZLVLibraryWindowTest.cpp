// The library window over a real library: a card imported with its progress, the rows with their
// card and import time, a place search as the map's right click asks for it, a row played from
// the moment it passed, keep, a refused date, and every control named and explained.
#include "BuildTree.h"

#include "archive/LibraryFileReader.h"
#include "archive/LibraryImport.h"
#include "archive/window/ZLVLibraryTableModel.h"
#include "archive/window/ZLVLibraryWindow.h"
#include "archive/window/ZLVLibraryWindowController.h"
#include "controls/ZLVStrings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A limit of two minutes, not a delay: the QTRY macros poll and go on as soon as the condition
// holds.
constexpr int kImportWaitMs = 120000;

// Runs the generator program to put one 20-second, front-camera recording under the card's DCIM
// folder. Returns true only if the program ran to its end with exit code 0.
bool generate(const QString& card, const QString& kind, const QString& start, int seed)
{
    QProcess generator;
    generator.start(QString::fromUtf8(BuildTree::fixturegenProgram()),
                    {"moment", card + "/DCIM", "--kind", kind, "--start", start, "--seconds", "20", "--cameras", "front",
                     "--seed", QString::number(seed), "--no-video"});
    // -1 waits without a time limit. A program that could not be started makes the wait return
    // false, so the exit code is not consulted.
    return generator.waitForFinished(-1) && generator.exitCode() == 0;
}

} // namespace

// Qt Test runs the private slots in order of declaration, initTestCase first. The slots share only
// the generated card; each makes its own library folder and controller, so none relies on what
// another imported.
class ZLVLibraryWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. If a recording can't be generated, the failure here keeps the
    // other slots from running.
    void initTestCase()
    {
        // Fixes the language to English, because tests below compare literal texts such as "Copied
        // 3, 0 already in the library".
        ZLVStrings::install(*QCoreApplication::instance(), QStringList{QStringLiteral("en")});
        // The first two recordings adjoin, 08:00:00 plus 20 s being 08:00:20, and the third is on
        // the next evening. The row order, the kinds and the date filter tested below depend on
        // these times.
        QVERIFY(generate(m_card.path(), "always", "2024-06-01 08:00:00", 1));
        QVERIFY(generate(m_card.path(), "event", "2024-06-01 08:00:20", 2));
        QVERIFY(generate(m_card.path(), "parking", "2024-06-02 20:00:00", 3));
    }

    void importsTheCardWithItsProgressAndListsItsRows()
    {
        QTemporaryDir library;
        ZLVLibraryWindowController controller(library.path());
        // isVisible is true only for a widget whose window is shown, so the progress checks below
        // need this.
        controller.show();
        // The spy is connected before the import starts so that the signal can't be missed.
        QSignalSpy finished(&controller, &ZLVLibraryWindowController::importFinished);
        controller.setOpenCard(m_card.path());
        controller.window()->importButton->click();
        // These checks run straight after the click, with no return to the event loop, so they see
        // the window in its importing state.
        QVERIFY(controller.isImporting());
        QVERIFY(controller.window()->importProgress->isVisible());
        QVERIFY(controller.window()->cancelButton->isVisible());
        QVERIFY(!controller.window()->importButton->isEnabled());
        // The wait runs the event loop, which lets the import's end reach the window before its
        // final state is checked.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kImportWaitMs);
        QCOMPARE(finished.first().first().toInt(), static_cast<int>(LibraryImport::Status::Done));
        QVERIFY(!controller.window()->importProgress->isVisible());
        QVERIFY(controller.window()->importButton->isEnabled());
        QCOMPARE(controller.window()->statusLabel->text(), QStringLiteral("Copied 3, 0 already in the library"));

        ZLVLibraryTableModel& model = *controller.model();
        QCOMPARE(model.rowCount(), 3);
        // In time order, each with the card it came from and when it was imported.
        QCOMPARE(model.index(0, ZLVLibraryTableModel::Start).data().toString(), QStringLiteral("2024-06-01 08:00:00"));
        QCOMPARE(model.index(1, ZLVLibraryTableModel::Kind).data().toString(), QStringLiteral("Event"));
        QCOMPARE(model.index(2, ZLVLibraryTableModel::Kind).data().toString(), QStringLiteral("Parking"));
        // Only the text before the first space is compared, which must be the card folder's name.
        QCOMPARE(model.index(0, ZLVLibraryTableModel::Source).data().toString().section(' ', 0, 0),
                 QFileInfo(m_card.path()).fileName());
        // The import time depends on the clock, so the test asks only that there is one.
        QVERIFY(!model.index(0, ZLVLibraryTableModel::Imported).data().toString().isEmpty());

        // Again: nothing copied twice.
        controller.importCard(m_card.path());
        // The spy keeps counting from the first import, so the second end brings it to 2.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kImportWaitMs);
        QCOMPARE(controller.window()->statusLabel->text(), QStringLiteral("Copied 0, 3 already in the library"));
    }

    void aCancelledImportSaysSoAndLeavesOnlyWholeRecordings()
    {
        QTemporaryDir library;
        ZLVLibraryWindowController controller(library.path());
        QSignalSpy finished(&controller, &ZLVLibraryWindowController::importFinished);
        controller.importCard(m_card.path());
        // Called straight after the start, with no event loop in between, to catch the import as
        // early as possible. The end signal is still expected after a cancel.
        controller.cancelImport();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kImportWaitMs);
        const auto status = static_cast<LibraryImport::Status>(finished.first().first().toInt());
        // The import may have ended before the cancel reached it; either way the window says
        // what happened and lists only whole recordings.
        QVERIFY(status == LibraryImport::Status::Cancelled || status == LibraryImport::Status::Done);
        if (status == LibraryImport::Status::Cancelled)
            QCOMPARE(controller.window()->statusLabel->text(), ZLVStrings::text("library.import_cancelled"));
        for (int row = 0; row < controller.model()->rowCount(); ++row) {
            const LibraryRecording& recording = controller.model()->resultAt(row).recording;
            std::string problem;
            // Hashes the copy in the library folder again and compares it with the hash on record,
            // so a missing or partly written file behind a listed row fails. With no rows there is
            // nothing to check.
            QCOMPARE(LibraryFileReader::sha256Of(QDir(library.path()).filePath(QString::fromStdString(recording.path)).toStdString(), problem),
                     recording.sha256);
        }
    }

    void aPlaceSearchListsTheDrivesPastItAndPlaysFromThatMoment()
    {
        QTemporaryDir library;
        ZLVLibraryWindowController controller(library.path());
        QSignalSpy finished(&controller, &ZLVLibraryWindowController::importFinished);
        controller.importCard(m_card.path());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kImportWaitMs);

        // The recording generated as "always" at 08:00:00 on 2024-06-01, found by the name the
        // generator gives it.
        const QString first = m_card.filePath("DCIM/alwa_20240601_080000_F.mp4");
        // The route is read straight from the card's file, so the expected place and time don't
        // come from the library under test. 20.0 matches the seconds generated.
        const std::vector<LibraryRoutePoint> route = LibraryFileReader::routeOf(first.toStdString(), 20.0);
        // Index 12 is used below, so at least 13 points are needed.
        QVERIFY(route.size() > 12);
        // The centre is a point of the route itself, so this recording has to be among the
        // results.
        controller.searchNear(route[12].position.latitude, route[12].position.longitude);
        QVERIFY(controller.window()->nearField->text().contains(','));
        ZLVLibraryTableModel& model = *controller.model();
        // Other recordings may pass the same place, so the count is left open and the wanted row
        // is looked up by its path.
        QVERIFY(model.rowCount() >= 1);
        int row = -1;
        // Keeps the row found so far when a path doesn't match; -1 remains if none does.
        for (int r = 0; r < model.rowCount(); ++r)
            row = model.resultAt(r).recording.path.find("alwa_20240601_080000_F") != std::string::npos ? r : row;
        QVERIFY(row >= 0);
        QVERIFY(model.index(row, ZLVLibraryTableModel::Distance).data().toString().endsWith(QStringLiteral(" m")));
        // Sixteen characters reach as far as the minute, leaving out the seconds, which depend on
        // the route.
        QCOMPARE(model.index(row, ZLVLibraryTableModel::NearestAt).data().toString().left(16),
                 QStringLiteral("2024-06-01 08:00"));

        QSignalSpy play(&controller, &ZLVLibraryWindowController::playRequested);
        // Emits the table's own signal in place of a double click or key press, so the test needs
        // no mouse position.
        emit controller.window()->table->activated(model.index(row, 0));
        QCOMPARE(play.count(), 1);
        QVERIFY(QFileInfo::exists(play.first().at(0).toString()));
        // The second argument is a time in seconds into the recording, and it must lie within one
        // second of the point searched for.
        QVERIFY(std::abs(play.first().at(1).toDouble() - route[12].seconds) < 1.0);

        // Far from every drive: nothing.
        controller.searchNear(-33.86, 151.21);
        // The same model is refilled by each search, so the earlier rows must be gone.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(controller.window()->statusLabel->text(), QStringLiteral("0 recordings"));
    }

    void keepAndARefusedDate()
    {
        QTemporaryDir library;
        ZLVLibraryWindowController controller(library.path());
        QSignalSpy finished(&controller, &ZLVLibraryWindowController::importFinished);
        controller.importCard(m_card.path());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kImportWaitMs);
        controller.show();
        controller.window()->table->selectRow(1);
        controller.window()->keepButton->click();
        QCOMPARE(controller.model()->index(1, ZLVLibraryTableModel::Kept).data().toString(), QStringLiteral("✓"));
        // The neighbouring row must stay unmarked, which shows that keep acted on the selected row
        // alone.
        QVERIFY(controller.model()->index(0, ZLVLibraryTableModel::Kept).data().toString().isEmpty());

        // February 2024 has 29 days, so this date is well formed but does not exist. The refusal
        // must leave the three rows as they were.
        controller.window()->fromField->setText(QStringLiteral("2024-02-30"));
        controller.window()->searchButton->click();
        QCOMPARE(controller.window()->statusLabel->text(), ZLVStrings::text("library.bad_date"));
        QCOMPARE(controller.model()->rowCount(), 3);
        controller.window()->fromField->setText(QStringLiteral("2024-06-02"));
        controller.window()->searchButton->click();
        // Only the parking recording, from the evening of 2024-06-02, starts on or after that
        // date.
        QCOMPARE(controller.model()->rowCount(), 1);
    }

    void anotherFolderIsListedFromThenOn()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        ZLVLibraryWindowController controller(first.path());
        QSignalSpy finished(&controller, &ZLVLibraryWindowController::importFinished);
        controller.importCard(m_card.path());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kImportWaitMs);
        QCOMPARE(controller.model()->rowCount(), 3);

        QSignalSpy chosen(&controller, &ZLVLibraryWindowController::libraryFolderChosen);
        // Replaces the folder dialog with a function, so the click below returns the second folder
        // without waiting for a user.
        controller.setFolderChooser([&] { return second.path(); });
        controller.window()->folderButton->click();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toString(), second.path());
        QCOMPARE(controller.libraryFolder(), second.path());
        // Nothing was imported into the second folder, so the three rows of the first must
        // disappear.
        QCOMPARE(controller.model()->rowCount(), 0);
        // The label shows the path with the platform's separators, so the expected text is
        // converted too.
        QVERIFY(controller.window()->folderLabel->text().contains(QDir::toNativeSeparators(second.path())));
        // The same folder again, or none chosen, changes nothing.
        controller.window()->folderButton->click();
        // An empty string stands for a dialog closed without a choice.
        controller.setFolderChooser([] { return QString(); });
        controller.window()->folderButton->click();
        QCOMPARE(chosen.count(), 1);
    }

    void everyControlIsNamedAndExplained()
    {
        QTemporaryDir library;
        ZLVLibraryWindowController controller(library.path());
        // The search goes through all levels of the window, so it also returns plain containers,
        // labels and the inner parts of Qt's own widgets, which the two filters below drop.
        const QList<QWidget*> controls = controller.window()->findChildren<QWidget*>();
        int checked = 0;
        for (QWidget* control : controls) {
            if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control)
                && !qobject_cast<QComboBox*>(control) && !qobject_cast<QSpinBox*>(control)
                && !qobject_cast<QTableView*>(control) && !qobject_cast<QProgressBar*>(control))
                continue;
            // Leaves out Qt's internal widgets and anything not placed directly in the window,
            // such as the line edit inside a spin box, which carries no name or tooltip of its own
            // here.
            if (control->objectName().startsWith(QLatin1String("qt_")) || control->parent() != controller.window())
                continue;
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
            ++checked;
        }
        // Guards against the filters dropping nearly everything, in which case the loop would pass
        // without having checked much.
        QVERIFY(checked >= 14);
    }

private:
    // Lives as long as the test object, so the generated recordings last through every slot and
    // are removed at the end.
    QTemporaryDir m_card;
};

// Supplies a main that creates the QApplication which widgets and the string setup need. The moc
// file is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ZLVLibraryWindowTest)
#include "ZLVLibraryWindowTest.moc"
