/*
 * Runs the settings window around one record, m_FileData, which the shown page works on through a
 * pointer. The constructor reads the card's file in the calling thread; windowDidLoad reads it
 * again on a pool thread and takes the result over in the main thread, where the first page opens.
 * Leaving a tab or saving first validates the page and then populates the record from it. Saving
 * also seals the record, settles on a path and merges with the file if that has changed since it
 * was read.
 */
#include "ZLVSettingController.h"

#include "ZLVSettingPageViewController.h"
#include "ZLVSettingPageViews.h"
#include "controls/ZLVAlertSheet.h"
#include "controls/ZLVLoadingOverlay.h"
#include "controls/ZLVSegmentedControl.h"
#include "controls/ZLVStrings.h"
#include "controls/ZLVWindowCentring.h"
#include "maintenance/window/ZLVFormatWindowController.h"
#include "platform/USBVolumes.h"
#include "platform/ZLVFileUpdateLock.h"
#include "platform/ZLVVolumeSource.h"
#include "records/window/ZLVSettingForFlashDataViewController.h"
#include "settings/ZLVSettingCard.h"
#include "settings/ZLVSettingFile.h"
#include "ui_ZLVSettingController.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include <cstring>

namespace {

// A row's position is both the segment number and the index given to changeViewController, so
// moving a row moves its tab and its page together.
struct SettingTab {
    const char* segmentLabelKey;
    const char* pageName; // nullptr: the drive-record viewer
    const char* titleKey;
};

const SettingTab kTabs[ZLVSettingController::kTabCount] = {
    {"setting.video", "video", "setting.video"},
    {"setting.basic", "basic", "setting.basic"},
    {"setting.gps", "gps", "setting.gps"},
    {"setting.aux", "aux", "setting.aux"},
    {"setting.park", "motion", "setting.motion"},
    {"setting.adas", "adas", "setting.adas"},
    {"setting.audio", "audio", "setting.audio"},
    {"setting.driveinfoview", nullptr, "setting.information"},
};

// The desktop's disk tools, most likely first, with the package that brings each.
struct DiskTool {
    const char* program;
    const char* package;
};
const DiskTool kDiskTools[] = {{"gnome-disks", "gnome-disk-utility"}, {"partitionmanager", "partitionmanager"}};

const QString kAlertTitle = QStringLiteral("ZELVO");

} // namespace

ZLVSettingController::ZLVSettingController(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ZLVSettingController>())
    , m_volumeSource(ZLVVolumeSource::systemSource())
{
    m_ui->setupUi(this);
    setStyleSheet(ZLVStrings::styleSheet());
    setModal(false);
    // Closing only hides the window; the object and its record live on until the owner deletes
    // them.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_progressPanel = new ZLVLoadingOverlay(this);
    m_loadingTimer = new QTimer(this);
    // Single shot, so each step has to start the next one, and the loading ends simply by not
    // doing so.
    m_loadingTimer->setSingleShot(true);
    m_loadingTimer->setInterval(kLoadingStepMs);
    connect(m_loadingTimer, &QTimer::timeout, this, [this] { updateLoadingWindow(kLoadingLimitSeconds); });
    awakeFromNib();
    // Defaults go in first, so that the record is usable when no card is found.
    fillWindowDefaultFileData(m_FileData);
    loadSettingFile2();
}

ZLVSettingController::~ZLVSettingController() = default;

void ZLVSettingController::awakeFromNib()
{
    // No tab has this index, so the first changeViewController(0) is not mistaken for a click on
    // the current tab.
    m_lastSelectedTabIndex = -1;
    QStringList labels;
    for (const SettingTab& tab : kTabs)
        labels.append(ZLVStrings::text(tab.segmentLabelKey));
    m_ui->functionSegmentedControl->setSegmentLabels(labels);
    m_ui->functionSegmentedControl->setAccessibleName(ZLVStrings::text("setting.window_title"));
    connect(m_ui->functionSegmentedControl, &ZLVSegmentedControl::segmentClicked, this,
            &ZLVSettingController::clickFunctionSegmentedControl);

    const struct {
        QPushButton* button;
        const char* key;
    } buttons[] = {{m_ui->sdcardFormatButton, "setting.sdcardformat"},
                   {m_ui->diskUtilButton, "setting.disk_tool"},
                   {m_ui->resetButton, "setting.initialize"},
                   {m_ui->saveButton, "save"},
                   {m_ui->cancelButton, "cancel"}};
    for (const auto& entry : buttons) {
        entry.button->setText(ZLVStrings::text(entry.key));
        entry.button->setAccessibleName(entry.button->text());
        entry.button->setToolTip(entry.button->text());
    }
    m_ui->saveButton->setDefault(true);
    connect(m_ui->saveButton, &QPushButton::clicked, this, &ZLVSettingController::onSave);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &ZLVSettingController::onCloseCmd);
    connect(m_ui->resetButton, &QPushButton::clicked, this, &ZLVSettingController::onSaveDefaultSetting);
    connect(m_ui->diskUtilButton, &QPushButton::clicked, this, &ZLVSettingController::onDiskUtil);
    connect(m_ui->sdcardFormatButton, &QPushButton::clicked, this, &ZLVSettingController::onFormat);
}

void ZLVSettingController::windowDidLoad()
{
    centreWindowOnScreen(*this);
    onInitDIalog();
    // With no file to read, no settingFileRead will follow to open the first page, so it is opened
    // here.
    if (!m_readPending)
        changeViewController(0);
}

void ZLVSettingController::onInitDIalog()
{
    // Replaces what the constructor read. settingFileRead leaves the record alone after an
    // incomplete read, and the page then shows these defaults.
    fillWindowDefaultFileData(m_FileData);
    loadSettingFile();
    m_strVersion = QCoreApplication::applicationVersion();
    const QString title = ZLVStrings::text("setting.window_title");
    if (m_SettingFilePath)
        setWindowTitle(QStringLiteral("%1[Ver %2] : %3").arg(title, m_strVersion, QDir::toNativeSeparators(*m_SettingFilePath)));
    else
        setWindowTitle(QStringLiteral("%1[Ver %2]").arg(title, m_strVersion));
}

// Path and volume are set together. When no card is found, both keep their earlier values.
void ZLVSettingController::findUSBVolume()
{
    const std::optional<ZLVSettingCard> card = findSettingCard(*m_volumeSource);
    if (!card)
        return;
    m_SettingFilePath = card->settingFilePath;
    m_selectedUSBDisk = card->volume;
}

// Returns true once the read has been started; its outcome arrives later in settingFileRead.
bool ZLVSettingController::loadSettingFile()
{
    findUSBVolume();
    if (!m_SettingFilePath || !QFileInfo(*m_SettingFilePath).isFile())
        return false;
    showLoading(QStringLiteral("Loading..."));
    m_readPending = true;
    // The worker gets a copy of the path and a QPointer that it merely passes on. The window is
    // tested and used in the main thread alone, where it is also destroyed, so it cannot vanish
    // between the test and the call.
    const std::string path = m_SettingFilePath->toStdString();
    const QPointer<ZLVSettingController> self(this);
    QThreadPool::globalInstance()->start([path, self] {
        _FILEDATA record{};
        const bool complete = readSettingFile(path, record);
        // Handed to the main thread; dropped there when the window has gone in the meantime.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, record, complete] {
                if (self)
                    self->settingFileRead(record, complete);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void ZLVSettingController::settingFileRead(const _FILEDATA& record, bool complete)
{
    // An incomplete read is dropped whole: m_FileData keeps its defaults and m_readFileData its
    // earlier content.
    if (complete) {
        m_FileData = record;
        m_readFileData = record;
    }
    m_readPending = false;
    // This only raises a flag. The overlay and the disabled commands last until the next timer
    // step, so isLoading can still be true when settingFileLoaded goes out.
    hideLoading();
    // The record is shown only now that it holds what the card holds.
    if (m_lastSelectedTabIndex < 0)
        changeViewController(0);
    emit settingFileLoaded();
}

// Reads in the calling thread, without overlay. The result says whether there was a file to read,
// not whether the read was complete.
bool ZLVSettingController::loadSettingFile2()
{
    findUSBVolume();
    if (!m_SettingFilePath || !QFileInfo(*m_SettingFilePath).isFile())
        return false;
    if (readSettingFile(m_SettingFilePath->toStdString(), m_FileData))
        m_readFileData = m_FileData;
    return true;
}

void ZLVSettingController::clickFunctionSegmentedControl(int index)
{
    changeViewController(index);
}

void ZLVSettingController::changeViewController(int index)
{
    if (index == m_lastSelectedTabIndex || index < 0 || index >= kTabCount)
        return;
    // The cast gives null on the first call, when no page is shown yet, and the checks are then
    // skipped.
    if (auto* page = dynamic_cast<ZLVSettingControllerDelegate*>(m_targetController.data())) {
        if (const auto message = page->validateUserInput()) {
            // The old page stays, so the tab row has to point at it again.
            m_ui->functionSegmentedControl->setSelectedSegment(m_lastSelectedTabIndex);
            showSimpleAlertSheet(this, kAlertTitle, *message);
            return;
        }
        // The input must reach the record now, because the page's controls are about to be deleted
        // with it.
        page->populate();
        page->onHide();
    }
    QWidget* old = m_targetController;
    if (old) {
        m_ui->targetView->layout()->removeWidget(old);
        old->hide();
        // The drive-record viewer is kept for its next showing; other pages are built anew from
        // the record each time. deleteLater waits for the event loop, so code of the old page that
        // is still on the stack can finish.
        if (old != m_driveInfoController)
            old->deleteLater();
    }
    const SettingTab& tab = kTabs[index];
    // release() ends the unique_ptr's ownership; once in the layout, the page belongs to
    // targetView as its parent.
    QWidget* page = tab.pageName ? createSettingPageView(tab.pageName, m_ui->targetView).release()
                                 : createDriveInfoController();
    page->setWindowTitle(ZLVStrings::text(tab.titleKey));
    m_targetController = page;
    m_ui->targetView->layout()->addWidget(page);
    page->show();
    if (auto* delegate = dynamic_cast<ZLVSettingControllerDelegate*>(page)) {
        // The page gets the address of the window's own record, so its edits need no copying back
        // when the tab changes.
        delegate->setFileData(&m_FileData);
        delegate->setMainController(this);
    }
    // Set only after the switch has happened; a refused one returns earlier and leaves the old
    // index in force.
    m_lastSelectedTabIndex = index;
    m_ui->functionSegmentedControl->setSelectedSegment(index);
}

QWidget* ZLVSettingController::createDriveInfoController()
{
    // Kept for the window's life, with the file it has loaded.
    if (!m_driveInfoController) {
        auto* page = new ZLVSettingForFlashDataViewController(m_ui->targetView);
        // The card is consulted only while the viewer is being created. Without a card, or without
        // this file on it, the viewer still opens, with no path set.
        if (m_selectedUSBDisk) {
            const QString path = QDir(m_selectedUSBDisk->mountedURL()).filePath(QStringLiteral("DrvInfo/zelvo_000.drv"));
            if (QFileInfo::exists(path))
                page->setFlashDataFilePath(path);
        }
        page->setWindowTitle(ZLVStrings::text("setting.information"));
        m_driveInfoController = page;
    }
    return m_driveInfoController;
}

std::optional<QString> ZLVSettingController::validateUserInput()
{
    // With no page, or one that does not implement the delegate interface, the input counts as
    // acceptable.
    if (auto* page = dynamic_cast<ZLVSettingControllerDelegate*>(m_targetController.data()))
        return page->validateUserInput();
    return std::nullopt;
}

void ZLVSettingController::populate()
{
    if (auto* page = dynamic_cast<ZLVSettingControllerDelegate*>(m_targetController.data()))
        page->populate();
}

void ZLVSettingController::onSave()
{
    // Guards calls that do not come through the disabled button. Until loading ends, the record
    // may still hold defaults, and saving would put them over the card's settings.
    if (isLoading())
        return;
    if (const auto message = validateUserInput()) {
        showSimpleAlertSheet(this, kAlertTitle, *message);
        return;
    }
    populate();
    // Sealing has to follow populate, so that it covers the values just taken from the page.
    sealFileData(m_FileData);

    const QString path = savePath();
    if (!path.isEmpty()) {
        writeRecordTo(path);
        return;
    }
    auto* panel = new QFileDialog(this, ZLVStrings::text("setting.save_title"),
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    panel->setObjectName(QStringLiteral("savePanel"));
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setOption(QFileDialog::ShowDirsOnly, false);
    panel->selectFile(QStringLiteral("config.bin"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    // open() returns at once, and the write happens only when a file is chosen. A cancelled panel
    // writes nothing, although the record in memory is already populated and sealed.
    connect(panel, &QFileDialog::fileSelected, this, &ZLVSettingController::writeRecordTo);
    panel->open();
}

QString ZLVSettingController::savePath()
{
    // Tested again at each save, since the card may have been pulled out after it was found.
    if (m_selectedUSBDisk && QFileInfo::exists(settingFilePathIn(m_selectedUSBDisk->mountedURL())))
        return settingFilePathIn(m_selectedUSBDisk->mountedURL());
    // The volumes are listed afresh here, which also finds a card plugged in after the window
    // opened. An empty result makes onSave ask for a path.
    if (const auto volume = chooseCameraVolume(usbDiskEntities(*m_volumeSource)))
        return settingFilePathIn(volume->mountedURL());
    return QString();
}

void ZLVSettingController::writeRecordTo(const QString& path)
{
    const std::string target = QFile::encodeName(path).toStdString();
    // Read, merged and written while no script or other window may write the file in between.
    const ZLVFileUpdateLock lock(target);
    // Work goes on in a copy, so that a failed write leaves m_FileData without the merged values.
    _FILEDATA record = m_FileData;
    _FILEDATA current{};
    // Only the file that was read can be compared with its earlier content; at any other path the
    // record is written without a merge.
    const bool readHere = m_readFileData && m_SettingFilePath && path == *m_SettingFilePath;
    // Suppose two fields were both 1 when read, the user set the first to 2, and another program
    // has since set the second to 3. The bytes then differ from m_readFileData, and the merged
    // record holds 2 and 3. If the file cannot be read now, the merge is skipped.
    if (readHere && readSettingFile(target, current)
        && std::memcmp(&current, &*m_readFileData, sizeof current) != 0) {
        // Changed by another writer since it was read: its changes stay, with ours over them.
        mergeFileDataChanges(*m_readFileData, m_FileData, current);
        // The merged record is a new mix of values, so the seal made in onSave does not belong to
        // it.
        sealFileData(current);
        record = current;
    }
    // A lock error short-circuits the condition, so nothing is written without the lock. Note that
    // writeSettingFile returns true for failure.
    if (!lock.error().empty() || writeSettingFile(record, target)) {
        if (!lock.error().empty())
            qWarning().noquote() << path << "is not written:" << QString::fromStdString(lock.error());
        showSimpleAlertSheet(this, QStringLiteral("Warn"), ZLVStrings::text("msg.write_protected_disk"));
        return;
    }
    m_FileData = record;
    // The written record becomes the base of the next comparison; otherwise the next save would
    // take this one for another writer's change.
    if (readHere)
        m_readFileData = record;
    // The sheet's callback runs later, when the window may already be gone.
    const QPointer<ZLVSettingController> self(this);
    showSuccessSheet(this, QDir::toNativeSeparators(path), ZLVStrings::text("msg.saved"), [self] {
        if (self)
            self->onCloseCmd();
    });
}

void ZLVSettingController::onCloseCmd()
{
    close();
}

void ZLVSettingController::onFormat()
{
    // A format under way keeps its window, which alone can say how the card came out.
    auto* running = qobject_cast<ZLVFormatWindowController*>(m_lastDialogController.data());
    // The cast gives null when no format window has been opened or the last one has been deleted,
    // and a new one is then made.
    if (running && running->isFormatting()) {
        running->raise();
        running->activateWindow();
        return;
    }
    if (m_lastDialogController) {
        m_lastDialogController->close();
        m_lastDialogController->deleteLater();
    }
    auto* controller = new ZLVFormatWindowController(this);
    m_lastDialogController = controller;
    controller->windowDidLoad();
    controller->show();
}

void ZLVSettingController::onDiskUtil()
{
    for (const DiskTool& tool : kDiskTools) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool.program));
        // A tool that is installed but does not start counts as missing, and the next one is
        // tried.
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return;
    }
    // The alert names the package of the first entry only.
    showSimpleAlertSheet(this, kAlertTitle,
                         ZLVStrings::format("msg.no_disk_tool_fmt", QString::fromLatin1(kDiskTools[0].package)));
}

// Changes the record in memory only; the card keeps its file until the next save. The page is
// handed the same address again to make it show the new values. m_readFileData stays, because it
// must go on describing the file.
void ZLVSettingController::onSaveDefaultSetting()
{
    fillWindowDefaultFileData(m_FileData);
    if (auto* page = dynamic_cast<ZLVSettingControllerDelegate*>(m_targetController.data()))
        page->setFileData(&m_FileData);
}

void ZLVSettingController::showLoading(const QString& title)
{
    m_stopLoadingWindow = false;
    m_progress = 0.0;
    setCommandsEnabled(false);
    m_progressPanel->showWithTitle(title);
    m_loadingTimer->start();
}

void ZLVSettingController::updateLoadingWindow(double seconds)
{
    // The 2.0 stands for two steps a second and has to change along with kLoadingStepMs. With 15
    // seconds each step adds 100 / 30, about 3.33; rounding may leave the sum just under 100 after
    // 30 steps, and one more step then ends it.
    m_progress += 100.0 / (2.0 * seconds);
    m_progressPanel->setProgress(m_progress);
    if (m_progress < 100.0 && !m_stopLoadingWindow) {
        m_loadingTimer->start();
        return;
    }
    m_progressPanel->dismiss();
    m_stopLoadingWindow = true;
    setCommandsEnabled(true);
}

bool ZLVSettingController::isLoading() const
{
    // The timer is restarted at each step and left stopped at the last, so its activity tells
    // whether the overlay is up.
    return m_loadingTimer->isActive();
}

void ZLVSettingController::hideLoading()
{
    m_stopLoadingWindow = true;
}

void ZLVSettingController::setCommandsEnabled(bool enabled)
{
    // The cancel and format buttons are left out and stay usable during loading.
    for (QWidget* command : {static_cast<QWidget*>(m_ui->functionSegmentedControl), m_ui->targetView,
                             static_cast<QWidget*>(m_ui->resetButton), static_cast<QWidget*>(m_ui->saveButton),
                             static_cast<QWidget*>(m_ui->diskUtilButton)})
        command->setEnabled(enabled);
}

void ZLVSettingController::closeEvent(QCloseEvent* event)
{
    // Stopping the timer makes isLoading false at once. A background read under way is not
    // cancelled, and its result is still taken in if the window object exists by then.
    m_loadingTimer->stop();
    m_progressPanel->dismiss();
    m_stopLoadingWindow = true;
    QDialog::closeEvent(event);
}

void ZLVSettingController::keyPressEvent(QKeyEvent* event)
{
    // Escape is sent through close() so that closeEvent stops the timer and the overlay; QDialog's
    // own handling would call reject().
    if (event->key() == Qt::Key_Escape) {
        onCloseCmd();
        return;
    }
    QDialog::keyPressEvent(event);
}
