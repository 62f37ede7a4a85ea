// The format window on cards held in sparse disk images and described by ZELVO_VOLUMES_FILE: the
// list and its fields, a format that keeps config.bin (or writes the default record), the
// refusals and failures with their alerts, a window that cannot be closed or asked for a second
// format while one runs, and the settings window's format command.
#include "../ImageCards.h"
#include "WindowLookups.h"

#include "controls/ZLVStrings.h"
#include "maintenance/window/ZLVFormatWindowController.h"
#include "settings/ZLVSettingFile.h"
#include "settings/window/ZLVSettingController.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <memory>
#include <sys/stat.h>

namespace {

constexpr qint64 kSmallCard = 1200000000; // the smallest image mkfs.fat formats with 32-sector clusters
constexpr qint64 kLargeCard = 8000000000;
// An upper limit in milliseconds for waits that end as soon as their signal or condition arrives,
// so a generous value costs time only when something fails.
constexpr int kFormatWaitMs = 120000;

// Makes a recognisable 500-byte setting file. The bytes climb by 5 and wrap at 256: seed 'k' (107)
// gives 107, 112, 117 and so on. Two different seeds differ at each position, so one card's file
// cannot pass for another's.
QByteArray settingBytes(char seed)
{
    QByteArray bytes(500, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(seed + i * 5);
    return bytes;
}

// Gets the expected bytes from the program's own writer by way of a scratch file, so the test
// holds no copy of the record. The file is removed again to leave the folder as it was.
QByteArray defaultRecordBytes(const QString& scratchFolder)
{
    const QString path = scratchFolder + "/default.bin";
    // A true result means failure. Stopping here keeps an empty array from being taken for the
    // expected record.
    if (writeDefaultSettingFile(QFile::encodeName(path).toStdString()))
        qFatal("the default record could not be written");
    const QByteArray bytes = fileBytes(path);
    QFile::remove(path);
    return bytes;
}

bool anyAlertOpen()
{
    // Searches the whole application because the caller's window is already destroyed and cannot
    // be asked for its alert. Visibility counts too, as a dismissed alert may still exist.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("alertSheet") && window->isVisible())
            return true;
    return false;
}

// The window's controls, found by name as the form names them.
struct Controls {
    // Keeps plain pointers into the window and owns nothing, so a Controls must not be used after
    // its window is gone. It is cheap enough to build for a single click.
    explicit Controls(QWidget& window)
        : usbDiskCombo(namedChild<QComboBox>(window, "usbDiskCombo"))
        , pathField(namedChild<QLineEdit>(window, "pathField"))
        , fileSystemField(namedChild<QLineEdit>(window, "fileSystemField"))
        , allocationUnitField(namedChild<QLineEdit>(window, "allocationUnitField"))
        , fileSystemLabel(namedChild<QLabel>(window, "fileSystemLabel"))
        , allocationUnitLabel(namedChild<QLabel>(window, "allocationUnitLabel"))
        , progressBar(namedChild<QProgressBar>(window, "progressBar"))
        , progressMessageField(namedChild<QLabel>(window, "progressMessageField"))
        , formatButton(namedChild<QPushButton>(window, "formatButton"))
        , cancelButton(namedChild<QPushButton>(window, "cancelButton"))
    {
    }
    QComboBox* usbDiskCombo;
    QLineEdit* pathField;
    QLineEdit* fileSystemField;
    QLineEdit* allocationUnitField;
    QLabel* fileSystemLabel;
    QLabel* allocationUnitLabel;
    QProgressBar* progressBar;
    QLabel* progressMessageField;
    QPushButton* formatButton;
    QPushButton* cancelButton;

    // Both parts must be visible; a bar without its message does not count as shown.
    bool progressShown() const { return progressBar->isVisible() && progressMessageField->isVisible(); }
    QStringList items() const
    {
        QStringList texts;
        for (int i = 0; i < usbDiskCombo->count(); ++i)
            texts << usbDiskCombo->itemText(i);
        return texts;
    }
};

// A mkfs.fat found first on PATH that holds the erase until the test lets it go, then runs the
// real one: the window can be looked at while a format is under way.
class HeldErase {
public:
    // Must be built before the format starts, since the erase finds this script through the PATH
    // in force at that time. Failing to make the fifo is fatal: without it nothing would hold the
    // erase.
    explicit HeldErase(const QString& folder)
        : m_go(folder + "/go"), m_started(folder + "/started"), m_previousPath(qgetenv("PATH"))
    {
        const QString bin = folder + "/bin";
        QDir().mkpath(bin);
        if (::mkfifo(QFile::encodeName(m_go).constData(), 0600) != 0)
            qFatal("no fifo for the held erase");
        // The script first creates the marker file that started() looks for, then blocks opening
        // the fifo until someone writes to it. exec then puts the real tool in the shell's place
        // with the same arguments, so the caller gets its output and exit status. The tool's path
        // is worked out before PATH changes below, so the script does not end up calling itself.
        const QString script = QStringLiteral("#!/bin/sh\n: > '%1'\nread go < '%2'\nexec '%3' \"$@\"\n")
                                   .arg(m_started, m_go, toolPath("mkfs.fat"));
        writeFile(bin + "/mkfs.fat", script.toUtf8());
        // Without the execute right the search along PATH would not take the script.
        QFile::setPermissions(bin + "/mkfs.fat", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The private folder goes in front and the old PATH stays behind it, so the other tools
        // are still found.
        qputenv("PATH", QFile::encodeName(bin) + ':' + m_previousPath);
    }
    ~HeldErase()
    {
        // A test that fails half way leaves through here. Releasing a waiting erase matters
        // because cleanup() then waits for the thread pool, which would not finish while the
        // script is still reading.
        release();
        qputenv("PATH", m_previousPath);
    }

    bool started() const { return QFile::exists(m_started); }

    // Lets a started erase run (the writer waits for the erase to be reading).
    void release()
    {
        // Opening a fifo for writing blocks until there is a reader, so nothing is done before the
        // erase has started. The flag makes the destructor's call harmless after a test has
        // released the erase itself.
        if (!started() || m_released)
            return;
        m_released = true;
        {
            // The inner block closes the file, which flushes the line to the script before the
            // fifo is removed.
            QFile go(m_go);
            if (go.open(QIODevice::WriteOnly))
                go.write("go\n");
        }
        // Any later erase (one that should not have started) runs on at once rather than hang.
        QFile::remove(m_go);
        // An ordinary file now stands under the same name, and the script's read returns from it
        // at once.
        writeFile(m_go, "go\n");
    }

private:
    QString m_go;
    QString m_started;
    // Kept as raw bytes, so the destructor puts back exactly what was there.
    QByteArray m_previousPath;
    bool m_released = false;
};

} // namespace

// The tests share one course: describe the cards, open the window, act on it, wait for a signal,
// then look at both the window and the card images. The images matter because the window could
// report a success that never reached the card. Cards and temporary folder are made anew for each
// test.
class ZLVFormatWindowControllerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ImageCards> m_cards;
    // Private to the test, so whatever appears in it is a backup of the setting file. An empty
    // folder means that none was made or that it has been cleared away.
    std::unique_ptr<PrivateTemporaryFolder> m_temporary;

    // Has to run before the window loads, because the enumeration reads the description through
    // this environment variable.
    void describe(const QJsonArray& volumes)
    {
        m_cards->describe(volumes);
        qputenv("ZELVO_VOLUMES_FILE", QFile::encodeName(m_cards->descriptionPath()));
    }

    // A shown window once its first enumeration has filled the list.
    std::unique_ptr<ZLVFormatWindowController> openWindow()
    {
        // The spy is connected before windowDidLoad(), so the signal cannot slip by unseen.
        auto window = std::make_unique<ZLVFormatWindowController>();
        QSignalSpy loaded(window.get(), &ZLVFormatWindowController::volumesLoaded);
        window->windowDidLoad();
        window->show();
        // wait() reports only signals that arrive after it is called, hence the look at isEmpty()
        // first. A timeout only warns; the test's own checks then fail on the empty list.
        if (loaded.isEmpty() && !loaded.wait(kFormatWaitMs))
            qWarning("the volume list was not filled");
        return window;
    }

    // Presses the format button and waits for the outcome's alert.
    static QMessageBox* formatAndWait(ZLVFormatWindowController& window)
    {
        // Connected before the click for the same reason as in openWindow(). A format that does
        // not finish in time gives a null pointer, which callers check before they touch the
        // alert.
        QSignalSpy finished(&window, &ZLVFormatWindowController::formatFinished);
        QTest::mouseClick(Controls(window).formatButton, Qt::LeftButton);
        if (finished.isEmpty() && !finished.wait(kFormatWaitMs))
            return nullptr;
        return openAlert(&window);
    }

    // Gives the backup's path only if there is exactly one folder; none or several give an empty
    // string, which the caller treats as a failure.
    QString backupKeptIn() const
    {
        const QStringList folders = QDir(m_temporary->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return folders.size() == 1 ? QDir(m_temporary->path()).filePath(folders.first() + "/config.bin") : QString();
    }

private slots:
    void initTestCase()
    {
        // English is fixed because several tests compare literal texts such as "Disk searching..."
        // rather than looking them up in the table.
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
    }

    void init()
    {
        if (!haveImageTools())
            QSKIP("needs mkfs.fat and fsck.fat (dosfstools) and minfo and mcopy (mtools)");
        m_cards = std::make_unique<ImageCards>();
        // After the cards: only the formatter's backups land in the private folder.
        m_temporary = std::make_unique<PrivateTemporaryFolder>();
    }

    void cleanup()
    {
        // No erase may outlive its test's images.
        QThreadPool::globalInstance()->waitForDone();
        // From here on no worker is running, so the description and the folders can go. They are
        // dropped in the reverse of the order in which init() made them.
        qunsetenv("ZELVO_VOLUMES_FILE");
        m_temporary.reset();
        m_cards.reset();
    }

    // Opens the window by hand instead of through openWindow(), which would return only after the
    // busy state checked first here is over.
    void theListShowsEachCardWithItsDeviceFolderAndClusterSize()
    {
        describe({m_cards->card("sdb1", kSmallCard, std::nullopt), m_cards->card("sdc1", kLargeCard, std::nullopt)});
        auto window = std::make_unique<ZLVFormatWindowController>();
        const Controls ui(*window);
        QSignalSpy loaded(window.get(), &ZLVFormatWindowController::volumesLoaded);
        window->windowDidLoad();
        window->show();
        // The enumeration runs under the busy bar, with the list and the format command held.
        QVERIFY(ui.progressShown());
        QCOMPARE(ui.progressMessageField->text(), QStringLiteral("Disk searching..."));
        QVERIFY(!ui.formatButton->isEnabled());
        QVERIFY(!ui.usbDiskCombo->isEnabled());
        // Unlike a format, the search leaves the cancel button usable.
        QVERIFY(ui.cancelButton->isEnabled());
        QVERIFY(loaded.wait(kFormatWaitMs));

        QVERIFY(!ui.progressShown());
        // Stopping a bar that has already stopped still reports success.
        QVERIFY(window->stopProgressBar());
        QVERIFY(ui.formatButton->isEnabled());
        QVERIFY(ui.usbDiskCombo->isEnabled());
        QCOMPARE(ui.items(), QStringList({"[1.1 GB] NO NAME <USB Reader>", "[7.5 GB] NO NAME <USB Reader>"}));
        QCOMPARE(ui.usbDiskCombo->currentIndex(), 0);
        QCOMPARE(ui.pathField->text(), "sdb1   " + m_cards->folderOf("sdb1"));
        // 32 sectors of 512 bytes.
        QCOMPARE(ui.allocationUnitField->text(), QStringLiteral("16 KB"));
        QCOMPARE(ui.fileSystemField->text(), QStringLiteral("FAT32"));

        ui.usbDiskCombo->setFocus();
        // Goes through the keyboard so that the path and cluster fields are seen to follow the
        // user's own choice, not just a call in code.
        QTest::keyClick(ui.usbDiskCombo, Qt::Key_Down);
        QCOMPARE(ui.usbDiskCombo->currentIndex(), 1);
        QCOMPARE(window->selectedUSBDisk()->deviceFilePath(), QStringLiteral("sdc1"));
        QCOMPARE(ui.pathField->text(), "sdc1   " + m_cards->folderOf("sdc1"));
        QCOMPARE(ui.allocationUnitField->text(), QStringLiteral("64 KB"));

        // The call both selects the card and returns it, so the fields change back with it.
        QCOMPARE(window->selectUSBByDevFile("sdb1")->deviceFilePath(), QStringLiteral("sdb1"));
        QCOMPARE(ui.allocationUnitField->text(), QStringLiteral("16 KB"));
        // "sdb" is only the beginning of "sdb1": the name must match in full, and a miss returns
        // nothing and leaves the selection alone.
        QVERIFY(!window->selectUSBByDevFile("sdb"));
        QCOMPARE(ui.usbDiskCombo->currentIndex(), 0);
    }

    void theWindowSpeaksThroughTheStringTable()
    {
        describe({});
        auto window = openWindow();
        const Controls ui(*window);
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), ZLVStrings::text("setting.sdcardformat"));
        QCOMPARE(ui.fileSystemLabel->text(), ZLVStrings::text("setting.format.filesystem"));
        QCOMPARE(ui.allocationUnitLabel->text(), ZLVStrings::text("setting.format.allocation_unit_size"));
        QCOMPARE(ui.formatButton->text(), ZLVStrings::text("setting.format.format"));
        QCOMPARE(ui.cancelButton->text(), ZLVStrings::text("cancel"));
        for (QWidget* each : {static_cast<QWidget*>(ui.usbDiskCombo), static_cast<QWidget*>(ui.pathField),
                              static_cast<QWidget*>(ui.fileSystemField), static_cast<QWidget*>(ui.allocationUnitField),
                              static_cast<QWidget*>(ui.progressBar), static_cast<QWidget*>(ui.progressMessageField),
                              static_cast<QWidget*>(ui.formatButton), static_cast<QWidget*>(ui.cancelButton)}) {
            QVERIFY2(!each->accessibleName().isEmpty(), qPrintable(each->objectName()));
            QVERIFY2(!each->toolTip().isEmpty(), qPrintable(each->objectName()));
            // A text containing "setting." would be a key of the table shown in place of its
            // translation.
            QVERIFY2(!each->accessibleName().contains("setting."), qPrintable(each->accessibleName()));
            QVERIFY2(!each->toolTip().contains("setting."), qPrintable(each->toolTip()));
        }
    }

    void withoutACardThereIsNothingToFormat()
    {
        describe({});
        auto window = openWindow();
        const Controls ui(*window);
        QCOMPARE(ui.usbDiskCombo->count(), 0);
        QCOMPARE(ui.pathField->text(), QStringLiteral("-"));
        // With no card to take a value from, the path shows a dash and the cluster size stands at
        // 64 KB.
        QCOMPARE(ui.allocationUnitField->text(), QStringLiteral("64 KB"));
        // The button is live even with an empty list; the click is answered by an alert and no
        // format begins.
        QTest::mouseClick(ui.formatButton, Qt::LeftButton);
        QMessageBox* alert = openAlert(window.get());
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("ZELVO"));
        QCOMPARE(alert->informativeText(), QStringLiteral("There is no USB drive."));
        QVERIFY(!window->isFormatting());
    }

    // The two rows separate giving back the card's own record from writing the default one, as
    // seen in the expected bytes further down.
    void formattingKeepsTheCardsSettingFile_data()
    {
        QTest::addColumn<bool>("hasSettingFile");
        QTest::newRow("card with config.bin") << true;
        QTest::newRow("card without config.bin") << false;
    }

    void formattingKeepsTheCardsSettingFile()
    {
        QFETCH(bool, hasSettingFile);
        const QByteArray setting = settingBytes('k');
        const QByteArray otherSetting = settingBytes('o');
        // The chosen card is the second: after the format the refilled list selects it again.
        describe({m_cards->card("sdc1", kSmallCard, otherSetting),
                  m_cards->card("sdb1", kSmallCard, hasSettingFile ? std::optional(setting) : std::nullopt)});
        auto window = openWindow();
        const Controls ui(*window);
        // Choosing the second entry tells a restored selection apart from a list that simply falls
        // back to its first entry.
        window->selectUSBByDevFile("sdb1");

        QMessageBox* alert = formatAndWait(*window);
        QVERIFY(alert);
        QCOMPARE(alert->text(), ZLVStrings::text("msg.format_complete"));
        QCOMPARE(alert->icon(), QMessageBox::Information);
        // The name in the alert is already the new one, ZELVO instead of NO NAME, so it was taken
        // after the format.
        QCOMPARE(alert->informativeText(), QStringLiteral("[1.1 GB] ZELVO <USB Reader>"));
        QCOMPARE(ui.items(), QStringList({"[1.1 GB] NO NAME <USB Reader>", "[1.1 GB] ZELVO <USB Reader>"}));
        QCOMPARE(window->selectedUSBDisk()->deviceFilePath(), QStringLiteral("sdb1"));
        QCOMPARE(ui.pathField->text(), "sdb1   " + m_cards->folderOf("sdb1"));
        QVERIFY(!ui.progressShown());
        QVERIFY(ui.formatButton->isEnabled());

        const QString folder = m_cards->folderOf("sdb1");
        // A prepared card also holds a DCIM folder. Its absence shows that the card was really
        // emptied, with config.bin put back afterwards.
        QCOMPARE(QString::fromStdString(folderNames(folder)), QStringLiteral("config.bin"));
        QCOMPARE(fileBytes(folder + "/config.bin"), hasSettingFile ? setting : defaultRecordBytes(m_cards->path("")));
        // Read from the image itself, not from the window. 32 sectors of 512 bytes are the 16 KB
        // the window shows for a card of this size.
        const FatLayout layout = fatLayoutOf(m_cards->imageOf("sdb1"));
        QCOMPARE(layout.label, QStringLiteral("ZELVO"));
        QCOMPARE(layout.clusterSectors, 32);
        QVERIFY2(m_temporary->entries().empty(), "the backup goes once it is back on the card");
        QCOMPARE(fileBytes(m_cards->folderOf("sdc1") + "/config.bin"), otherSetting);
        // An image starts out without a FAT file system, so finding none proves that the erase
        // never ran on the neighbouring card.
        QVERIFY(!imageHoldsFat(m_cards->imageOf("sdc1")));

        // Dismissing the success closes the window.
        alert->button(QMessageBox::Ok)->click();
        // Retried for a while, since the window may close only after the event loop has run.
        QTRY_VERIFY(!window->isVisible());
    }

    void aWriteProtectedCardIsNotTouched()
    {
        const QByteArray setting = settingBytes('w');
        QJsonObject card = m_cards->card("sdb1", kSmallCard, setting);
        // Only the description says that the card is protected; the refusal must come from that
        // flag and not from a failed write.
        card["writable"] = false;
        describe({card});
        auto window = openWindow();

        QTest::mouseClick(Controls(*window).formatButton, Qt::LeftButton);
        // Checked directly after the click: the refusal comes at once, without a format being
        // started first.
        QVERIFY(!window->isFormatting());
        QMessageBox* alert = openAlert(window.get());
        QVERIFY(alert);
        QCOMPARE(alert->text(), ZLVStrings::text("msg.cannot_format"));
        QCOMPARE(alert->informativeText(),
                 "[1.1 GB] NO NAME <USB Reader>\n" + ZLVStrings::text("msg.write_protected_disk"));
        QCOMPARE(alert->icon(), QMessageBox::Warning);
        // Lets any wrongly started work finish, so that the checks on the image and the folders
        // cannot pass merely by being early.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(!imageHoldsFat(m_cards->imageOf("sdb1")));
        QCOMPARE(QString::fromStdString(folderNames(m_cards->folderOf("sdb1"))), QStringLiteral("DCIM,config.bin"));
        QVERIFY(m_temporary->entries().empty());
        alert->button(QMessageBox::Ok)->click();
        // Only a success closes the window. After a refusal it stays, so another card can be
        // chosen.
        QVERIFY(window->isVisible());
    }

    // Makes the erase fail after the backup was taken, the moment when that copy matters most: it
    // must be kept, and the alert must say where.
    void aFailingEraseNamesWhereTheBackupIsKept()
    {
        const QByteArray setting = settingBytes('f');
        const QJsonObject card = m_cards->card("sdb1", kSmallCard, setting);
        // Far too small for a FAT32 file system: mkfs.fat refuses it.
        QVERIFY(QFile::resize(card["imageFile"].toString(), 16 * 1024));
        describe({card});
        auto window = openWindow();

        QMessageBox* alert = formatAndWait(*window);
        QVERIFY(alert);
        QCOMPARE(alert->text(), ZLVStrings::text("msg.cannot_format"));
        const QString backup = backupKeptIn();
        QVERIFY(!backup.isEmpty());
        QCOMPARE(fileBytes(backup), setting);
        // Only the beginning and the end are compared. Between them stands the reason for the
        // failure, whose wording this test leaves open.
        QVERIFY2(alert->informativeText().startsWith("[1.1 GB] NO NAME <USB Reader>\nError:"),
                 qPrintable(alert->informativeText()));
        QVERIFY2(alert->informativeText().endsWith("\n" + ZLVStrings::format("msg.config_backup_kept_fmt", backup)),
                 qPrintable(alert->informativeText()));
        // The card is mounted again as it was, and still the selection.
        QCOMPARE(window->selectedUSBDisk()->deviceFilePath(), QStringLiteral("sdb1"));
        QCOMPARE(QString::fromStdString(folderNames(m_cards->folderOf("sdb1"))), QStringLiteral("DCIM,config.bin"));
        // The failed format must also hand the commands back, so the user can try again without
        // reopening the window.
        QVERIFY(Controls(*window).formatButton->isEnabled());
        alert->button(QMessageBox::Ok)->click();
        QVERIFY(window->isVisible());
    }

    void aRunningFormatHoldsTheWindowAndItsCommands()
    {
        // Declared before the window, so it is destroyed after it and PATH stays changed for the
        // window's whole life.
        HeldErase erase(m_cards->path(""));
        const QByteArray setting = settingBytes('r');
        describe({m_cards->card("sdb1", kSmallCard, setting), m_cards->card("sdc1", kSmallCard, std::nullopt)});
        auto window = openWindow();
        const Controls ui(*window);

        QTest::mouseClick(ui.formatButton, Qt::LeftButton);
        QVERIFY(window->isFormatting());
        QVERIFY(ui.progressShown());
        QCOMPARE(ui.progressMessageField->text(), QStringLiteral("Formatting..."));
        // The marker file shows that the erase is really under way. Only then does the message
        // move from "Formatting..." to "formatting...", two stages that differ in nothing but the
        // first letter.
        QTRY_VERIFY_WITH_TIMEOUT(erase.started(), kFormatWaitMs);
        QTRY_COMPARE(ui.progressMessageField->text(), QStringLiteral("formatting..."));

        QVERIFY(!ui.formatButton->isEnabled());
        QVERIFY(!ui.usbDiskCombo->isEnabled());
        QVERIFY(!ui.cancelButton->isEnabled());
        // Escape, close() and cancel() are separate ways out, and each one must leave the window
        // open while the format runs.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QVERIFY(!window->close());
        window->cancel();
        QVERIFY(window->isVisible());
        // Asked again in code, with the other card chosen: no second format starts.
        window->selectUSBByDevFile("sdc1");
        // The disabled button would swallow a click, so the slot is called directly to reach the
        // guard behind it. The request is dropped silently, without an alert.
        window->onFormat();
        QVERIFY(!openAlert(window.get()));

        // The erase is still held at this point, so the signal cannot have been sent yet and
        // wait() needs no look at isEmpty() before it.
        QSignalSpy finished(window.get(), &ZLVFormatWindowController::formatFinished);
        erase.release();
        QVERIFY(finished.wait(kFormatWaitMs));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(!window->isFormatting());
        QVERIFY(ui.formatButton->isEnabled());
        QVERIFY(ui.usbDiskCombo->isEnabled());
        QVERIFY(ui.cancelButton->isEnabled());
        // The selection returns to the card that was formatted, although sdc1 was chosen in the
        // meantime.
        QCOMPARE(window->selectedUSBDisk()->deviceFilePath(), QStringLiteral("sdb1"));
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY2(!imageHoldsFat(m_cards->imageOf("sdc1")), "the other card was not erased");
        QCOMPARE(fileBytes(m_cards->folderOf("sdb1") + "/config.bin"), setting);

        QMessageBox* alert = openAlert(window.get());
        QVERIFY(alert);
        // Return presses the alert's default button, so the success can be dismissed from the
        // keyboard as well.
        QTest::keyClick(alert, Qt::Key_Return);
        QTRY_VERIFY(!window->isVisible());
    }

    void aFormatEndingAfterItsWindowHasGoneShowsNothing()
    {
        HeldErase erase(m_cards->path(""));
        const QByteArray setting = settingBytes('g');
        describe({m_cards->card("sdb1", kSmallCard, setting)});
        auto window = openWindow();
        QTest::mouseClick(Controls(*window).formatButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(erase.started(), kFormatWaitMs);

        // The window dies while the worker is still held in the erase. The worker must therefore
        // not depend on the window for finishing its job or reporting its outcome.
        window.reset();
        erase.release();
        QThreadPool::globalInstance()->waitForDone();
        // Delivers whatever the worker queued for the main thread; without this an alert still on
        // its way would be missed.
        QCoreApplication::processEvents();
        QVERIFY(!anyAlertOpen());
        // The card itself comes out formatted, with its settings.
        QCOMPARE(fileBytes(m_cards->folderOf("sdb1") + "/config.bin"), setting);
        QCOMPARE(fatLayoutOf(m_cards->imageOf("sdb1")).label, QStringLiteral("ZELVO"));
    }

    void theSettingsWindowOpensTheFormatWindow()
    {
        // Declared before the settings window, so a held erase is released only after that window
        // has been destroyed.
        HeldErase erase(m_cards->path(""));
        describe({m_cards->card("sdb1", kSmallCard, settingBytes('s'))});
        ZLVSettingController settings;
        QSignalSpy settingsRead(&settings, &ZLVSettingController::settingFileLoaded);
        settings.windowDidLoad();
        settings.show();
        QVERIFY(!settingsRead.isEmpty() || settingsRead.wait(kFormatWaitMs));
        // The loading overlay keeps the window's commands until its next step.
        QTRY_VERIFY(!settings.isLoading());
        auto* command = namedChild<QPushButton>(settings, "sdcardFormatButton");
        QVERIFY(command->isEnabled());

        QTest::mouseClick(command, Qt::LeftButton);
        // A QPointer turns null when its object is deleted, which the last check of this test
        // relies on.
        const QPointer<ZLVFormatWindowController> first = qobject_cast<ZLVFormatWindowController*>(settings.lastDialogController());
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(!first->isModal());
        // The window loads as soon as it is opened, too early to connect a spy, so the list is
        // polled until its single card appears.
        QTRY_COMPARE(Controls(*first).usbDiskCombo->count(), 1);
        QVERIFY(Controls(*first).formatButton->isEnabled());

        // While it formats, the command brings that window back rather than a new one.
        QTest::mouseClick(Controls(*first).formatButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(erase.started(), kFormatWaitMs);
        QTest::mouseClick(command, Qt::LeftButton);
        // The same controller must come back: a second window could otherwise start a format of
        // its own beside the running one.
        QCOMPARE(settings.lastDialogController(), first.data());
        QVERIFY(first->isVisible());
        QSignalSpy finished(first.data(), &ZLVFormatWindowController::formatFinished);
        erase.release();
        QVERIFY(finished.wait(kFormatWaitMs));
        // The outcome's alert holds the settings window too, until it is dismissed.
        QMessageBox* alert = openAlert(first);
        QVERIFY(alert);
        alert->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!first->isVisible());

        // Once it is done, the command opens a fresh window in its place.
        QTest::mouseClick(command, Qt::LeftButton);
        QVERIFY(settings.lastDialogController());
        // The finished window is not reused; a new one takes its place as the last dialog.
        QVERIFY(settings.lastDialogController() != first.data());
        QVERIFY(settings.lastDialogController()->isVisible());
        // The old window must really be deleted and not just hidden. The check is retried because
        // the deletion may wait for the event loop.
        QTRY_VERIFY(!first);
    }
};

// Supplies the QApplication that the widgets and the string table's installation through qApp
// need.
QTEST_MAIN(ZLVFormatWindowControllerTest)
#include "ZLVFormatWindowControllerTest.moc"
