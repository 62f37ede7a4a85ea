// The settings window on cards described by ZELVO_VOLUMES_FILE: reading, switching pages, saving,
// relabelling, refused input, reset, and the save panel.
#include "FileBytes.h"
#include "WindowLookups.h"
#include "controls/ZLVLoadingOverlay.h"
#include "controls/ZLVSegmentedControl.h"
#include "controls/ZLVStrings.h"
#include "settings/ZLVFileData.h"
#include "settings/ZLVSettingFile.h"
#include "settings/window/ZLVSettingController.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Copies the whole struct, so a comparison covers every field, also those a test does not name.
QByteArray recordBytes(const _FILEDATA& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// Copies no more than either side holds. The part of the record that a short file does not reach
// stays zero, and bytes beyond the record are ignored.
_FILEDATA recordFrom(const QByteArray& bytes)
{
    _FILEDATA record{};
    std::memcpy(&record, bytes.constData(), std::min<std::size_t>(sizeof record, bytes.size()));
    return record;
}

// The check macros return from this helper alone. A failure is recorded for the running test, but
// the caller goes on to its next statement.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The record a camera would have written: the default one with a few edits, sealed.
_FILEDATA cameraRecord()
{
    _FILEDATA record;
    fillDefaultFileData(record);
    record.vid_brightness = 4;
    record.always_mode_timeout = 60;
    // Copies the eight characters without a terminating zero, so the plate has to be compared by
    // length.
    std::memcpy(record.szPlateNumber, "12AB3456", 8);
    // Comes after the edits so that the seal is made over the final contents.
    sealFileData(record);
    return record;
}

// Finds the row of page buttons by object name among the window's descendants; null when there is
// none.
ZLVSegmentedControl* tabRow(QWidget& window)
{
    return window.findChild<ZLVSegmentedControl*>(QStringLiteral("functionSegmentedControl"));
}

QPushButton* button(QWidget& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

// Each test follows the same path: describe the volumes, put a setting file on the card, open a
// window, act through keys and clicks, then read the file back. The description must be written
// before the window is built, because the constructor already looks for the card and may relabel
// it. The card is a folder in a temporary directory that is made anew for each test.
class ZLVSettingControllerTest : public QObject {
    Q_OBJECT

private:
    // Owns the directory in which the card and the description lie; resetting it deletes them from
    // the disk.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_card;
    QString m_description;

    // One USB volume mounted at m_card, or none.
    void describeVolumes(const QString& label, bool present = true)
    {
        // Without a volume the description is still written, with an empty list, so the window
        // finds a description that names no card.
        QJsonArray volumes;
        if (present)
            volumes.append(QJsonObject{{"volumeName", label}, {"mountedURL", m_card}, {"deviceFilePath", "sdx1"}});
        writeFile(m_description, QJsonDocument(QJsonObject{{"volumes", volumes}}).toJson());
    }

    // Reads the label back from the description file, so a test sees what the window wrote there
    // and not what describeVolumes was given.
    QString describedLabel()
    {
        const QJsonObject root = QJsonDocument::fromJson(fileBytes(m_description)).object();
        return root.value("volumes").toArray().first().toObject().value("volumeName").toString();
    }

    QString settingFile() const { return m_card + QStringLiteral("/config.bin"); }

    // A shown window with its first page, after the background read.
    std::unique_ptr<ZLVSettingController> openWindow()
    {
        auto window = std::make_unique<ZLVSettingController>();
        // Made before windowDidLoad starts the read, so the signal cannot be sent before the spy
        // listens.
        QSignalSpy loaded(window.get(), &ZLVSettingController::settingFileLoaded);
        window->windowDidLoad();
        window->show();
        window->activateWindow();
        // Without a window manager the window may never be told it is active; what the cases need
        // is the loaded page, waited for below.
        (void)QTest::qWaitForWindowActive(window.get());
        // The index is -1 until the first page is shown. Waiting after the signal has already come
        // would use up the whole five seconds, since the spy waits for a new one.
        if (window->lastSelectedTabIndex() < 0)
            loaded.wait(5000);
        // The overlay goes at its next step after the read.
        for (int step = 0; step < 40 && window->isLoading(); ++step)
            QTest::qWait(50);
        return window;
    }

    // A key pressed while the control has the keyboard focus (which it hands to its own parts).
    static void pressKey(QWidget* control, Qt::Key key)
    {
        control->setFocus(Qt::TabFocusReason);
        // A compound control can pass the focus to one of its parts, and the key has to go to that
        // part. The control itself is the fallback when no widget has the focus.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : control, key);
    }

    // Moves to a page as a user does with the arrow keys, one segment for each press, so going
    // from 0 to 3 passes through pages 1 and 2. The number of presses is fixed at the start: when
    // a page refuses to be left, nothing is tried again, and the caller checks where it ended up.
    void chooseTab(ZLVSettingController& window, int index)
    {
        ZLVSegmentedControl* tabs = tabRow(window);
        const int steps = index - tabs->selectedSegment();
        for (int i = 0; i < std::abs(steps); ++i)
            pressKey(tabs, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
    }

    // Searches the current page only, so the tab has to be chosen first. After another window is
    // opened, the widget has to be looked up again.
    template <typename Widget>
    Widget* pageWidget(ZLVSettingController& window, const char* name)
    {
        return namedChild<Widget>(*window.targetController(), name);
    }

private slots:
    // Runs once before all tests. Fixing the language keeps the texts that are compared
    // independent of the machine's locale.
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
    }

    // Runs before each test and each data row.
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        m_card = m_root->filePath("card");
        QDir().mkpath(m_card);
        m_description = m_root->filePath("volumes.json");
        qputenv("ZELVO_VOLUMES_FILE", m_description.toUtf8());
        // The home and documents folders are moved into the temporary directory too, so a save
        // outside the card would not land among the user's own files.
        qputenv("HOME", m_root->path().toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", m_root->filePath("Documents").toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }

    // Runs after a failed test as well. The windows are locals of the tests, so they are gone
    // before their card is deleted.
    void cleanup()
    {
        qunsetenv("ZELVO_VOLUMES_FILE");
        m_root.reset();
    }

    void readsEditsAndSavesTheCardsFile()
    {
        describeVolumes("ZELVO");
        writeFile(settingFile(), recordBytes(cameraRecord()));
        auto window = openWindow();
        QCOMPARE(window->lastSelectedTabIndex(), 0);
        QVERIFY(window->windowTitle().endsWith(settingFile()));
        QVERIFY(!window->loadingOverlay()->isVisible());

        // The video page shows the card's brightness (level 5), then the user picks level 4.
        auto* brightness = pageWidget<ZLVSegmentedControl>(*window, "videoBrightness");
        QCOMPARE(brightness->selectedSegment(), 4);
        // One step left takes segment 4 to 3, the value expected in the file below.
        pressKey(brightness, Qt::Key_Left);

        // On the basic page the user turns the impact sensor off.
        chooseTab(*window, 1);
        QCOMPARE(window->lastSelectedTabIndex(), 1);
        auto* gsensor = pageWidget<QCheckBox>(*window, "gsensorEnableChk");
        QVERIFY(gsensor->isChecked());
        // Clicks near the left edge, where the box is drawn, because the widget can be wider than
        // its box and label.
        QTest::mouseClick(gsensor, Qt::LeftButton, {}, QPoint(4, gsensor->height() / 2));
        QVERIFY(!gsensor->isChecked());

        QTest::mouseClick(button(*window, "saveButton"), Qt::LeftButton);
        QMessageBox* saved = openAlert(window.get());
        QVERIFY(saved);
        QCOMPARE(saved->text(), settingFile());

        const _FILEDATA written = recordFrom(fileBytes(settingFile()));
        // The full length of a setting file; the wrong-size test shows that 499 bytes are not
        // accepted.
        QCOMPARE(fileBytes(settingFile()).size(), 500);
        QCOMPARE(written.vid_brightness, 3u);
        QCOMPARE(written.g_sensor_enable, 0u);
        QCOMPARE(written.always_mode_timeout, 60u);
        // Sealing the record once more must change nothing. A save that altered a field after
        // sealing, or did not seal at all, would differ here.
        _FILEDATA resealed = written;
        sealFileData(resealed);
        QCOMPARE(recordBytes(resealed), recordBytes(written));

        // Dismissing the message closes the window.
        saved->button(QMessageBox::Ok)->click();
        // Retries while events are handled, since the window may close only after the click has
        // returned.
        QTRY_VERIFY(!window->isVisible());
    }

    // A script changes the file while the window is open: Save keeps the script's change and puts
    // the user's over it, instead of writing back the record as it was read.
    void saveKeepsAChangeAnotherWriterMadeMeanwhile()
    {
        describeVolumes("ZELVO");
        writeFile(settingFile(), recordBytes(cameraRecord()));
        auto window = openWindow();
        auto* brightness = pageWidget<ZLVSegmentedControl>(*window, "videoBrightness");
        QCOMPARE(brightness->selectedSegment(), 4);
        pressKey(brightness, Qt::Key_Left);

        // The same record the window has read, apart from two fields: one the user leaves alone
        // and one the user has changed as well.
        _FILEDATA scripted = cameraRecord();
        scripted.always_mode_timeout = 30;
        scripted.vid_brightness = 1; // the user's later choice wins over this one
        sealFileData(scripted);
        writeFile(settingFile(), recordBytes(scripted));

        QTest::mouseClick(button(*window, "saveButton"), Qt::LeftButton);
        QVERIFY(openAlert(window.get()));
        const _FILEDATA written = recordFrom(fileBytes(settingFile()));
        // The window read 60, so 30 can only come from the file as it was at the time of saving.
        // The brightness is 3, the user's step down from 4, and not the 1 in the file.
        QCOMPARE(written.always_mode_timeout, 30u);
        QCOMPARE(written.vid_brightness, 3u);
        _FILEDATA resealed = written;
        sealFileData(resealed);
        QCOMPARE(recordBytes(resealed), recordBytes(written));
    }

    void enterSavesWhatIsTypedAndEscapeClosesWithoutWriting()
    {
        describeVolumes("ZELVO");
        writeFile(settingFile(), recordBytes(cameraRecord()));
        auto window = openWindow();
        chooseTab(*window, 1);
        auto* plate = pageWidget<QLineEdit>(*window, "carNumberField");
        plate->setFocus();
        plate->selectAll();
        QTest::keyClicks(plate, QStringLiteral("77-GA 1234"));
        // Taken after the typing, so a write made while the user types would not be noticed here;
        // the check is on what Escape does.
        const QByteArray before = fileBytes(settingFile());

        // Escape leaves the card as it was.
        QTest::keyClick(plate, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(fileBytes(settingFile()), before);

        // The second window is complete before the assignment destroys the first, which is hidden
        // by now. The page widgets of the first go with it, so the field is looked up anew.
        window = openWindow();
        chooseTab(*window, 1);
        plate = pageWidget<QLineEdit>(*window, "carNumberField");
        plate->setFocus();
        plate->selectAll();
        QTest::keyClicks(plate, QStringLiteral("77-GA 1234"));
        QTest::keyClick(plate, Qt::Key_Return);
        QVERIFY(openAlert(window.get()));
        const _FILEDATA written = recordFrom(fileBytes(settingFile()));
        // Of the ten characters typed, the dash and the space are dropped, which leaves the eight
        // that fill the field.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(written.szPlateNumber), 8), QByteArray("77GA1234"));
    }

    // Enter saves wherever the focus is: a segmented control or a radio grid chooses its focused
    // button and lets Enter go on to Save, as a line edit, a list or a check box does.
    void enterSavesFromEveryKindOfControl_data()
    {
        // Each row gives the page to open and the class of control to look for there. The first
        // row holds an object name instead, which the test handles apart.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("kind");
        QTest::newRow("the page row") << 0 << QStringLiteral("functionSegmentedControl");
        QTest::newRow("segmented control") << 0 << QStringLiteral("ZLVSegmentedControl");
        QTest::newRow("line edit") << 1 << QStringLiteral("QLineEdit");
        QTest::newRow("combo box") << 1 << QStringLiteral("QComboBox");
        QTest::newRow("check box") << 1 << QStringLiteral("QCheckBox");
        QTest::newRow("radio grid") << 3 << QStringLiteral("ZLVRadioGrid");
        QTest::newRow("slider") << 3 << QStringLiteral("QSlider");
    }

    void enterSavesFromEveryKindOfControl()
    {
        QFETCH(int, tab);
        QFETCH(QString, kind);
        describeVolumes("ZELVO");
        writeFile(settingFile(), recordBytes(cameraRecord()));
        auto window = openWindow();
        chooseTab(*window, tab);
        QCOMPARE(window->lastSelectedTabIndex(), tab);
        QWidget* control = tabRow(*window);
        if (kind != QLatin1String("functionSegmentedControl")) {
            control = nullptr;
            for (QWidget* candidate : window->targetController()->findChildren<QWidget*>()) {
                // Takes the first control of the class, subclasses included, that is visible and
                // enabled; one that cannot take the focus would prove nothing about Enter.
                if (!control && candidate->inherits(kind.toLatin1().constData()) && candidate->isVisible()
                    && candidate->isEnabled())
                    control = candidate;
            }
        }
        QVERIFY2(control, qPrintable(kind));
        // With the file gone, the 500 bytes found at the end can only come from the save that
        // Enter started.
        QFile::remove(settingFile());

        pressKey(control, Qt::Key_Return);
        QMessageBox* saved = openAlert(window.get());
        QVERIFY2(saved, qPrintable(kind));
        QCOMPARE(saved->text(), settingFile());
        QCOMPARE(fileBytes(settingFile()).size(), 500);
    }

    void relabelsACameraCardOfAnotherName()
    {
        describeVolumes("NO NAME");
        writeFile(settingFile(), recordBytes(cameraRecord()));
        // Nothing but the constructor runs here: the new label, the path and the record must be in
        // place without windowDidLoad.
        ZLVSettingController controller;
        QCOMPARE(describedLabel(), QStringLiteral("ZELVO"));
        QCOMPARE(controller.settingFilePath().value_or(QString()), settingFile());
        QCOMPARE(recordBytes(*controller.filedata()), recordBytes(cameraRecord()));
    }

    void aFileOfTheWrongSizeShowsTheDefaultsAndSaveReplacesIt()
    {
        describeVolumes("ZELVO");
        // One byte short of a full setting file.
        writeFile(settingFile(), QByteArray(499, '\x7f'));
        auto window = openWindow();
        QVERIFY(!window->settingFilePath());
        QVERIFY(!window->windowTitle().contains(QLatin1Char(':')));
        _FILEDATA defaults;
        fillWindowDefaultFileData(defaults);
        // The defaults are compared before sealing, as the window holds them in memory. The file
        // is compared further down with the sealed copy, because sealing belongs to the save.
        QCOMPARE(recordBytes(*window->filedata()), recordBytes(defaults));

        window->onSave();
        QVERIFY(openAlert(window.get()));
        QCOMPARE(openAlert(window.get())->informativeText(), ZLVStrings::text("msg.saved"));
        QCOMPARE(openAlert(window.get())->icon(), QMessageBox::Information);
        sealFileData(defaults);
        QCOMPARE(fileBytes(settingFile()), recordBytes(defaults));
    }

    void aRefusedThresholdKeepsTheBasicPage()
    {
        describeVolumes("ZELVO");
        writeFile(settingFile(), recordBytes(cameraRecord()));
        auto window = openWindow();
        chooseTab(*window, 1);
        auto* driving = pageWidget<ZLVSegmentedControl>(*window, "gsensorSensitivityDrivingSeg");
        // End selects the last segment, 5, and with it the threshold field is open for typing.
        pressKey(driving, Qt::Key_End);
        QCOMPARE(driving->selectedSegment(), 5);
        auto* x = pageWidget<QLineEdit>(*window, "gsensorSensitivityThresholdXDrivingField");
        QVERIFY(x->isEnabled());
        // Too large a value: the message expected below names 1.5.
        x->setText(QStringLiteral("2.0"));
        const QByteArray before = fileBytes(settingFile());

        // A single press to the right. The page refuses to be left, so both the window's index and
        // the row of buttons must be back at 1.
        chooseTab(*window, 2);
        QCOMPARE(window->lastSelectedTabIndex(), 1);
        QCOMPARE(tabRow(*window)->selectedSegment(), 1);
        QMessageBox* alert = openAlert(window.get());
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("ZELVO"));
        QVERIFY2(alert->informativeText().contains(QLatin1String("1.5")), qPrintable(alert->informativeText()));
        alert->button(QMessageBox::Ok)->click();

        // Saving has to refuse the same input. The first message is dismissed before this, so that
        // it is not in the way.
        window->onSave();
        QCOMPARE(fileBytes(settingFile()), before);
    }

    void resetOnTheAudioPageResetsEveryPage()
    {
        describeVolumes("ZELVO");
        writeFile(settingFile(), recordBytes(cameraRecord()));
        auto window = openWindow();
        chooseTab(*window, 6);
        QCOMPARE(window->lastSelectedTabIndex(), 6);
        QTest::mouseClick(button(*window, "resetButton"), Qt::LeftButton);
        _FILEDATA defaults;
        fillWindowDefaultFileData(defaults);
        // The record in memory is reset at once, for all pages and not just the audio page;
        // nothing is saved in this test.
        QCOMPARE(recordBytes(*window->filedata()), recordBytes(defaults));
        chooseTab(*window, 0);
        // The camera's record had brightness 4, so 2 shows that the page was filled from the reset
        // record.
        QCOMPARE(pageWidget<ZLVSegmentedControl>(*window, "videoBrightness")->selectedSegment(), 2);
        QCOMPARE(pageWidget<ZLVSegmentedControl>(*window, "videoEncodingBitrate")->selectedSegment(), 2);
    }

    void noVolumeAndACancelledSavePanelWriteNothing()
    {
        describeVolumes(QString(), false);
        auto window = openWindow();
        QCOMPARE(window->lastSelectedTabIndex(), 0);
        window->onSave();
        // The panel is open after onSave has returned, so the test can find it by name and cancel
        // it.
        QFileDialog* panel = window->findChild<QFileDialog*>(QStringLiteral("savePanel"));
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        panel->reject();
        // Lets anything the cancelled panel has queued run before the test looks for a message or
        // a file.
        QCoreApplication::processEvents();
        QVERIFY(!openAlert(window.get()));
        QCOMPARE(QDir(m_root->path()).entryList({"config.bin"}, QDir::Files, QDir::NoSort).size(), 0);
        QVERIFY(!QFile::exists(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/config.bin"));
    }

    void closingDuringTheReadDropsItsResult()
    {
        describeVolumes("ZELVO");
        writeFile(settingFile(), recordBytes(cameraRecord()));
        // Built by hand because openWindow waits for the read to end, and this test needs the
        // window while it is still reading.
        auto window = std::make_unique<ZLVSettingController>();
        window->windowDidLoad();
        window->show();
        QVERIFY(window->isLoading());
        QCOMPARE(window->lastSelectedTabIndex(), -1);
        // Destroys the window with the read still under way.
        window.reset();
        // The read's hand-over and the overlay's steps find no window and do nothing.
        QTest::qWait(700);
    }

    void theOverlayEndsByItselfAfterItsLimit()
    {
        describeVolumes(QString(), false);
        auto window = openWindow();
        // Shown by hand, so no read is there to take it down; only its own time limit can.
        window->showLoading(QStringLiteral("Loading..."));
        QVERIFY(window->isLoading());
        QVERIFY(!button(*window, "saveButton")->isEnabled());
        // Goes on as soon as the overlay is gone; the 17 seconds are only the longest wait. The
        // save button must be usable again afterwards, or the window would stay locked.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 17000);
        QVERIFY(!window->loadingOverlay()->isVisible());
        QVERIFY(button(*window, "saveButton")->isEnabled());
    }
};

// Supplies the main function with the application object that widgets need. The moc file is
// included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(ZLVSettingControllerTest)
#include "ZLVSettingControllerTest.moc"
