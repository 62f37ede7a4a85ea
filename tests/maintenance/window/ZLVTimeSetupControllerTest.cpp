// The time setup window on cards described by ZELVO_VOLUMES_FILE: the moment picked in the
// calendar, the time edit and the clock face is what timeset.cfg holds, on the card or in the
// file chosen in the save panel; "today", cancelling, and writes that fail.
#include "FileBytes.h"
#include "WindowLookups.h"
#include "controls/ZLVClockFaceView.h"
#include "controls/ZLVStrings.h"
#include "maintenance/window/ZLVTimeSetupController.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

// Seeded into timeset.cfg before a test acts. No test picks this moment, so finding it afterwards
// proves the file was left alone.
const QByteArray kOldClock = "2000/01/01 00:00:00";

// True only if the file opened and took all the bytes. The folder must exist already, because
// opening a QFile creates the file but not its parents.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Null while the window has no panel. The tests rely on both answers: a panel must appear when no
// card holds the clock file, and must not when one does.
QFileDialog* savePanel(QWidget* window)
{
    return window->findChild<QFileDialog*>(QStringLiteral("savePanel"));
}

// The window's controls, found by name as the form names them.
struct Controls {
    // The pointers are borrowed from the window, so they stay good after a temporary Controls is
    // gone but must not be used once the window is destroyed.
    explicit Controls(QWidget& window)
        : datePicker(namedChild<QCalendarWidget>(window, "datePicker"))
        , timePicker(namedChild<QTimeEdit>(window, "timePicker"))
        , clockTimePicker(namedChild<ZLVClockFaceView>(window, "clockTimePicker"))
        , nowDaySettingChk(namedChild<QCheckBox>(window, "nowDaySettingChk"))
        , dateField(namedChild<QLabel>(window, "dateField"))
        , saveButton(namedChild<QPushButton>(window, "saveButton"))
        , cancelButton(namedChild<QPushButton>(window, "cancelButton"))
    {
    }
    QCalendarWidget* datePicker;
    QTimeEdit* timePicker;
    ZLVClockFaceView* clockTimePicker;
    QCheckBox* nowDaySettingChk;
    QLabel* dateField;
    QPushButton* saveButton;
    QPushButton* cancelButton;
};

// QCalendarWidget shows its days in an inner item view, and that view takes the arrow keys. Key
// presses meant for the calendar go to it, not to the calendar widget.
QWidget* calendarDays(const Controls& ui)
{
    return ui.datePicker->findChild<QAbstractItemView*>();
}

} // namespace

// Each test runs in its own temporary root, made by init() and deleted by cleanup(). The order
// inside a test matters: describeCards() creates the card folders, writeFile() then puts a clock
// file in some of them, and only then does openWindow() run, since the tests expect the window to
// know its file as soon as it is open. After that the controls are driven by keys and clicks, and
// the bytes on disk are compared with what was picked.
class ZLVTimeSetupControllerTest : public QObject {
    Q_OBJECT

private:
    // Holds the cards, their description and the Documents folder of one test. Resetting it
    // deletes them all from the disk.
    std::unique_ptr<QTemporaryDir> m_root;
    // Path of the JSON that ZELVO_VOLUMES_FILE names. init() only sets the path; the file exists
    // once describeCards() has run.
    QString m_description;

    QString cardPath(const QString& name) const { return m_root->filePath(name); }
    QString clockFileOn(const QString& card) const { return cardPath(card) + QStringLiteral("/timeset.cfg"); }

    // USB volumes mounted at the named folders of the root, in this order.
    void describeCards(const QStringList& cards)
    {
        // A card starts as an empty folder, without a clock file. An empty list still writes a
        // description, with an empty "volumes" array.
        QJsonArray volumes;
        for (const QString& card : cards) {
            QDir().mkpath(cardPath(card));
            volumes.append(QJsonObject{{"volumeName", "ZELVO"}, {"mountedURL", cardPath(card)},
                                       {"deviceFilePath", "sd" + card}});
        }
        QVERIFY(writeFile(m_description, QJsonDocument(QJsonObject{{"volumes", volumes}}).toJson()));
    }

    // The caller owns the window and must keep it alive for as long as it uses pointers taken from
    // Controls.
    std::unique_ptr<ZLVTimeSetupController> openWindow()
    {
        auto window = std::make_unique<ZLVTimeSetupController>();
        window->windowDidLoad();
        window->show();
        window->activateWindow();
        // Keyboard focus takes hold only in an active window, and the tests move focus before they
        // type. A window that stays inactive gives a warning instead of a failure, so the test
        // still runs and its own checks decide.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
        return window;
    }

    // The user moves the calendar to `date`: the page is turned in code, the last day by key.
    static void pickDate(const Controls& ui, const QDate& date)
    {
        // Select the day before and let the Right key make the last step, so the date arrives
        // through the calendar's own key handling. For March 7, 2024 the code selects March 6 and
        // the key moves on to March 7.
        ui.datePicker->setSelectedDate(date.addDays(-1));
        QWidget* days = calendarDays(ui);
        days->setFocus();
        QTest::keyClick(days, Qt::Key_Right);
    }

    // The user types the time's digits into the time edit from its hour on; each full section
    // moves on to the next.
    static void typeTime(const Controls& ui, const QTime& time)
    {
        // Selecting the hour section makes the first digit replace the old hour. The time is typed
        // with leading zeros, because a lone digit would leave its section waiting for another:
        // 15:04:09 goes in as 1, 5, 0, 4, 0, 9.
        ui.timePicker->setFocus();
        ui.timePicker->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(ui.timePicker, time.toString(QStringLiteral("HHmmss")));
    }

    // Dismisses the save confirmation after checking it; the window closes.
    static void confirmSaved(ZLVTimeSetupController& window)
    {
        // The file has to be checked before or apart from this call, which looks only at the
        // alert. The close is polled for, so it may come a little after the click on OK.
        QMessageBox* alert = openAlert(&window);
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("ZELVO"));
        QCOMPARE(alert->informativeText(), ZLVStrings::text("time.filesave"));
        QCOMPARE(alert->icon(), QMessageBox::Information);
        alert->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!window.isVisible());
    }

private slots:
    // Fixes the texts and the locale for all tests, because expected strings such as "Thursday,
    // March 7, 2024" and "Today(%1)" are spelled out in US English.
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Runs before each test and each data row. The variables must be set before a window is
    // opened. The home and documents folders point into the temporary root, so a file saved
    // through the panel lands where the test looks for it and goes away with the root.
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        m_description = m_root->filePath("volumes.json");
        qputenv("ZELVO_VOLUMES_FILE", m_description.toUtf8());
        qputenv("HOME", m_root->path().toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", m_root->filePath("Documents").toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }

    // Qt Test calls this after a failed test too, so no card or clock file carries over to the
    // next one.
    void cleanup()
    {
        qunsetenv("ZELVO_VOLUMES_FILE");
        m_root.reset();
    }

    void theWindowOpensOnNow()
    {
        describeCards({});
        // The moment shown cannot be known exactly, so it is bracketed by the clock read just
        // before and just after opening.
        const QDateTime before = QDateTime::currentDateTime();
        auto window = openWindow();
        const QDateTime after = QDateTime::currentDateTime();
        const Controls ui(*window);
        const QDateTime shown(ui.datePicker->selectedDate(), ui.timePicker->time());
        // The lower bound is cut to its whole second because the window may show no milliseconds.
        // Opened at 10:00:05.700 it would show 10:00:05.000, which lies before the uncut bound.
        QVERIFY(shown >= before.addMSecs(-before.time().msec()) && shown <= after);
        QCOMPARE(ui.clockTimePicker->time(), ui.timePicker->time());
        QCOMPARE(window->selectedDate(), ui.datePicker->selectedDate());
        QCOMPARE(ui.dateField->text(), QLocale().toString(window->selectedDate(), QLocale::LongFormat));
        QCOMPARE(ui.nowDaySettingChk->text(),
                 QStringLiteral("Today(%1)").arg(QLocale().toString(window->selectedDate(), QLocale::ShortFormat)));
        QCOMPARE(ui.saveButton->text(), ZLVStrings::text("save"));
        QCOMPARE(ui.cancelButton->text(), ZLVStrings::text("cancel"));
        QVERIFY(!window->isModal());
        // With no volumes described there is no file to write, and the optional stays empty.
        QVERIFY(!window->settingFilePath());
    }

    void thePickedMomentIsTheCardsClock_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("longDate");
        QTest::newRow("afternoon") << QDate(2024, 3, 7) << QTime(15, 4, 9) << QByteArray("2024/03/07 15:04:09")
                                   << QStringLiteral("Thursday, March 7, 2024");
        // The Right key in pickDate() has to go from February 28 to 29, a step that exists only in
        // a leap year.
        QTest::newRow("leap day, last second") << QDate(2024, 2, 29) << QTime(23, 59, 59)
                                               << QByteArray("2024/02/29 23:59:59")
                                               << QStringLiteral("Thursday, February 29, 2024");
        // pickDate() starts this row on December 31, 2030, so one key press crosses the month and
        // the year. The time is typed as six zeros.
        QTest::newRow("new year, midnight") << QDate(2031, 1, 1) << QTime(0, 0, 0) << QByteArray("2031/01/01 00:00:00")
                                            << QStringLiteral("Wednesday, January 1, 2031");
    }

    void thePickedMomentIsTheCardsClock()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QByteArray, written);
        QFETCH(QString, longDate);
        describeCards({"a"});
        // A longer file than the camera's form: the new clock replaces all of it.
        QVERIFY(writeFile(clockFileOn("a"), kOldClock + "\r\nleft over"));
        auto window = openWindow();
        // An empty optional becomes an empty string here, so a file that was not found shows up as
        // a plain mismatch.
        QCOMPARE(window->settingFilePath().value_or(QString()), clockFileOn("a"));
        const Controls ui(*window);

        pickDate(ui, date);
        QCOMPARE(window->selectedDate(), date);
        QCOMPARE(ui.dateField->text(), longDate);
        typeTime(ui, time);
        // The edit, the clock face and the window must agree before saving, so that a wrong file
        // can be told from a wrong time in the controls.
        QCOMPARE(ui.timePicker->time(), time);
        QCOMPARE(ui.clockTimePicker->time(), time);
        QCOMPARE(window->selectedTime(), time);

        QTest::mouseClick(ui.saveButton, Qt::LeftButton);
        QVERIFY(!savePanel(window.get()));
        // The whole file is compared, so not even a line end may follow. The old content had 30
        // bytes and the new clock has 19; a write that did not shorten the file would leave 11 old
        // bytes behind.
        QCOMPARE(fileBytes(clockFileOn("a")), written);
        confirmSaved(*window);
    }

    void theClockFaceAndTheTimeEditFollowEachOtherAndEnterSaves()
    {
        describeCards({"a"});
        QVERIFY(writeFile(clockFileOn("a"), kOldClock));
        auto window = openWindow();
        const Controls ui(*window);
        pickDate(ui, QDate(2024, 3, 7));
        typeTime(ui, QTime(11, 58, 30));

        // Two minutes on by the clock face carry into noon; the time edit follows.
        ui.clockTimePicker->setFocus();
        QTest::keyClick(ui.clockTimePicker, Qt::Key_Right);
        QTest::keyClick(ui.clockTimePicker, Qt::Key_Right);
        // Each Right key adds one minute and keeps the seconds: 11:58:30, 11:59:30, 12:00:30. The
        // carry has to reach the hour as well.
        QCOMPARE(ui.timePicker->time(), QTime(12, 0, 30));
        QCOMPARE(window->selectedTime(), QTime(12, 0, 30));
        // An hour on by the time edit's stepper; the clock face follows.
        ui.timePicker->setFocus();
        // Up steps the current section only. typeTime() worked its way to the seconds, so the hour
        // must be chosen again to get from 12:00:30 to 13:00:30.
        ui.timePicker->setCurrentSection(QDateTimeEdit::HourSection);
        QTest::keyClick(ui.timePicker, Qt::Key_Up);
        QCOMPARE(ui.clockTimePicker->time(), QTime(13, 0, 30));
        QCOMPARE(window->selectedTime(), QTime(13, 0, 30));

        // Enter saves even from the calendar, which keeps other keys for itself.
        QWidget* days = calendarDays(ui);
        days->setFocus();
        QTest::keyClick(days, Qt::Key_Return);
        // Read without waiting: the file must be written by the time the key press has been
        // handled.
        QCOMPARE(fileBytes(clockFileOn("a")), QByteArray("2024/03/07 13:00:30"));
        confirmSaved(*window);
    }

    void enterOnTheTimeEditSavesTheTimeTyped()
    {
        describeCards({"a"});
        QVERIFY(writeFile(clockFileOn("a"), kOldClock));
        auto window = openWindow();
        const Controls ui(*window);
        pickDate(ui, QDate(2025, 12, 24));
        typeTime(ui, QTime(7, 30, 0));
        // One digit of the minutes, not yet taken by the edit when Enter comes.
        ui.timePicker->setSelectedSection(QDateTimeEdit::MinuteSection);
        // The selected "30" is replaced by a single 5. A second digit could still follow, so the
        // section is not complete when Enter arrives.
        QTest::keyClicks(ui.timePicker, QStringLiteral("5"));
        QTest::keyClick(ui.timePicker, Qt::Key_Enter);
        // The lone digit counts as five minutes, giving 07:05:00 and neither the 07:30:00 typed
        // earlier nor 07:50:00.
        QCOMPARE(fileBytes(clockFileOn("a")), QByteArray("2025/12/24 07:05:00"));
        confirmSaved(*window);
    }

    void escapeClosesWithoutWriting()
    {
        describeCards({"a"});
        QVERIFY(writeFile(clockFileOn("a"), kOldClock));
        auto window = openWindow();
        Controls(*window).clockTimePicker->setFocus();
        // The clock face gets a key press first, so that Escape is tried on a window that has been
        // used, not on an untouched one.
        QTest::keyClick(Controls(*window).clockTimePicker, Qt::Key_Up);
        QTest::keyClick(Controls(*window).clockTimePicker, Qt::Key_Escape);
        // Checked without polling: Escape must hide the window before the key press returns.
        QVERIFY(!window->isVisible());
        QVERIFY(!openAlert(window.get()));
        QCOMPARE(fileBytes(clockFileOn("a")), kOldClock);
    }

    void todaySetsTheDateOnlyAndActsAsAButton()
    {
        describeCards({});
        auto window = openWindow();
        const Controls ui(*window);
        pickDate(ui, QDate(2019, 6, 15));
        typeTime(ui, QTime(8, 9, 10));
        QCOMPARE(ui.dateField->text(), QStringLiteral("Saturday, June 15, 2019"));

        // The date is read on both sides of the click, so the test also passes when midnight falls
        // between them.
        const QDate before = QDate::currentDate();
        // A check box reacts only to clicks on its box and label. A click in the middle of a wide
        // widget could miss both, so this one lands 4 pixels from the left edge.
        QTest::mouseClick(ui.nowDaySettingChk, Qt::LeftButton, {}, QPoint(4, ui.nowDaySettingChk->height() / 2));
        const QDate after = QDate::currentDate();
        const QDate today = window->selectedDate();
        QVERIFY(today == before || today == after);
        QCOMPARE(ui.datePicker->selectedDate(), today);
        QCOMPARE(ui.dateField->text(), QLocale().toString(today, QLocale::LongFormat));
        QCOMPARE(ui.nowDaySettingChk->text(), QStringLiteral("Today(%1)").arg(QLocale().toString(today, QLocale::ShortFormat)));
        QCOMPARE(window->selectedTime(), QTime(8, 9, 10));
        QCOMPARE(ui.timePicker->time(), QTime(8, 9, 10));
        QCOMPARE(ui.clockTimePicker->time(), QTime(8, 9, 10));
        // The tick shows for a moment and goes; the box works again from the keyboard.
        QVERIFY(ui.nowDaySettingChk->isChecked());
        QTRY_VERIFY(!ui.nowDaySettingChk->isChecked());
        pickDate(ui, QDate(2019, 6, 15));
        ui.nowDaySettingChk->setFocus();
        QTest::keyClick(ui.nowDaySettingChk, Qt::Key_Space);
        // At least today rather than equal to it, since midnight may have passed since the first
        // click. If the Space key did nothing, the date would still be in 2019 and fail.
        QVERIFY(ui.datePicker->selectedDate() >= today);
        QTRY_VERIFY(!ui.nowDaySettingChk->isChecked());
    }

    void withoutACardTheSavePanelNamesTheFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // An empty name leaves the panel's own proposal in place; the test then skips
        // selectFile().
        QTest::newRow("proposed name") << QString() << QStringLiteral("Documents/timeset.cfg");
        QTest::newRow("name without a type") << QStringLiteral("clock") << QStringLiteral("Documents/clock.cfg");
    }

    // The panel is accepted through QDialog because accept() is protected in QFileDialog. The call
    // is virtual, so the file dialog's own handling still runs.
    void withoutACardTheSavePanelNamesTheFile()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // A card without the clock file does not count.
        describeCards({"a"});
        QVERIFY(QDir().mkpath(m_root->filePath("Documents")));
        auto window = openWindow();
        QVERIFY(!window->settingFilePath());
        const Controls ui(*window);
        pickDate(ui, QDate(2024, 3, 7));
        typeTime(ui, QTime(15, 4, 9));

        QTest::mouseClick(ui.saveButton, Qt::LeftButton);
        QFileDialog* panel = savePanel(window.get());
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->windowModality(), Qt::WindowModal);
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        if (!typed.isEmpty())
            panel->selectFile(typed);
        // As the panel's own Save button does.
        static_cast<QDialog*>(panel)->accept();
        QCOMPARE(fileBytes(m_root->filePath(written)), QByteArray("2024/03/07 15:04:09"));
        // The card without a clock file must not gain one when the user saves elsewhere.
        QVERIFY(!QFile::exists(clockFileOn("a")));
        confirmSaved(*window);
    }

    void aCancelledSavePanelWritesNothing()
    {
        describeCards({});
        QVERIFY(QDir().mkpath(m_root->filePath("Documents")));
        auto window = openWindow();
        QTest::mouseClick(Controls(*window).saveButton, Qt::LeftButton);
        QFileDialog* panel = savePanel(window.get());
        QVERIFY(panel);
        panel->reject();
        // Lets queued events run first, so that an alert or a close that comes late would be seen
        // by the checks below.
        QCoreApplication::processEvents();
        QVERIFY(!openAlert(window.get()));
        QVERIFY(window->isVisible());
        // Hidden files count too, so a temporary file left in the folder would be noticed. The
        // root is searched for *.cfg only, as it also holds volumes.json.
        QCOMPARE(QDir(m_root->filePath("Documents")).entryList(QDir::Files | QDir::Hidden).size(), 0);
        QCOMPARE(QDir(m_root->path()).entryList({"*.cfg"}, QDir::Files).size(), 0);
    }

    void theFirstCardHoldingTheFileIsWritten()
    {
        describeCards({"a", "b", "c"});
        QVERIFY(writeFile(clockFileOn("b"), kOldClock));
        QVERIFY(writeFile(clockFileOn("c"), kOldClock));
        auto window = openWindow();
        // Card "a" comes first but holds no clock file, so it is passed over; "b" wins over "c" by
        // its place in the description.
        QCOMPARE(window->settingFilePath().value_or(QString()), clockFileOn("b"));
        pickDate(Controls(*window), QDate(2024, 3, 7));
        typeTime(Controls(*window), QTime(15, 4, 9));
        // Saves through the slot itself, without the button.
        window->onSaveConfigFile();
        QCOMPARE(fileBytes(clockFileOn("b")), QByteArray("2024/03/07 15:04:09"));
        QCOMPARE(fileBytes(clockFileOn("c")), kOldClock);
        QVERIFY(!QFile::exists(clockFileOn("a")));
        confirmSaved(*window);
    }

    void aWriteThatFailsSaysSoAndKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("card pulled out") << QStringLiteral("pulled");
        QTest::newRow("the file became a folder") << QStringLiteral("folder");
    }

    void aWriteThatFailsSaysSoAndKeepsTheWindow()
    {
        QFETCH(QString, fault);
        describeCards({"a"});
        QVERIFY(writeFile(clockFileOn("a"), kOldClock));
        auto window = openWindow();
        // The window must have found the file while it was good. The fault is made only
        // afterwards, between opening and saving.
        QCOMPARE(window->settingFilePath().value_or(QString()), clockFileOn("a"));
        if (fault == QLatin1String("pulled")) {
            // Takes the folder away with the file, so there is no place left to write to.
            QVERIFY(QDir(cardPath("a")).removeRecursively());
        } else {
            QVERIFY(QFile::remove(clockFileOn("a")));
            // The folder inside makes the new folder non-empty, so it cannot be removed as an
            // empty one to make room for the file.
            QVERIFY(QDir().mkpath(clockFileOn("a") + "/inside"));
        }

        QTest::mouseClick(Controls(*window).saveButton, Qt::LeftButton);
        QMessageBox* alert = openAlert(window.get());
        QVERIFY(alert);
        QCOMPARE(alert->text(), ZLVStrings::text("time.filesave_failed"));
        // The alert names the file that could not be written, in the platform's path style.
        QCOMPARE(alert->informativeText(), QDir::toNativeSeparators(clockFileOn("a")));
        QVERIFY(alert->informativeText() != ZLVStrings::text("time.filesave"));
        QCOMPARE(alert->icon(), QMessageBox::Warning);
        // A failed write to the card does not fall back to asking for another file.
        QVERIFY(!savePanel(window.get()));
        alert->button(QMessageBox::Ok)->click();
        QCoreApplication::processEvents();
        QVERIFY(window->isVisible());
        QVERIFY(!openAlert(window.get()));
        // Holds for both faults: nothing is there after the card was pulled, and a folder is there
        // in the other case.
        QCOMPARE(QFileInfo(clockFileOn("a")).isFile(), false);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ZLVTimeSetupControllerTest)
#include "ZLVTimeSetupControllerTest.moc"
