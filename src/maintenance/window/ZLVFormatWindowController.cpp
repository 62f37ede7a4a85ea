/*
 * Lets the user pick a USB volume and format it, with the slow work on pool threads and the widget
 * changes on the GUI thread. loadUSBVolumes and doFormat each start a worker, which posts back
 * through onGuiThread; its results end in fillVolumeList and showFormatOutcome. The combo's index
 * points into m_usbDiskArray, so the two are refilled together. m_formatRunning and
 * m_searchesRunning decide which commands are enabled, and updateCommands has to follow a change
 * to either. After construction, windowDidLoad sets the first values and starts the first search.
 */
#include "ZLVFormatWindowController.h"

#include "controls/ZLVAlertSheet.h"
#include "controls/ZLVStrings.h"
#include "controls/ZLVWindowCentring.h"
#include "maintenance/ZLVCardFormatter.h"
#include "platform/ZLVVolumeSource.h"
#include "ui_ZLVFormatWindowController.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QTimer>

#include <limits>

namespace {

const QString kAlertTitle = QStringLiteral("ZELVO");
const QString kNoPath = QStringLiteral("-");
const QString kFileSystem = QStringLiteral("FAT32");
const QString kNoVolumeListed = QStringLiteral("There is no USB drive.");
const QString kNoVolumeSelected = QStringLiteral("Please select USB drive.");
constexpr int kSectorBytes = 512;
constexpr int kKilobyte = 1024;

// Adapts the string table to the QString argument that the report's alertTitle and alertText work
// with. The UTF-8 copy lives until the return expression is complete, so the pointer stays valid
// during the call.
QString lookUp(const QString& key)
{
    return ZLVStrings::text(key.toUtf8().constData());
}

// Runs `work` on the GUI thread, unless the window has gone by then.
template <typename Work>
void onGuiThread(const QPointer<ZLVFormatWindowController>& window, Work work)
{
    // The receiver is the application, not the window, because a worker must not touch a window
    // that may be deleted at that moment. Calls queued to one object run in posting order, so
    // steps posted before a result are shown before it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [window, work = std::move(work)]() mutable {
            // Tested on the GUI thread, where widgets are deleted, so the window cannot vanish
            // between the test and the call.
            if (window)
                work(*window);
        },
        Qt::QueuedConnection);
}

} // namespace

ZLVFormatWindowController::ZLVFormatWindowController(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ZLVFormatWindowController>())
    , m_volumeSource(ZLVVolumeSource::systemSource())
{
    m_ui->setupUi(this);
    setStyleSheet(ZLVStrings::styleSheet());
    setModal(false);
    // Closing only hides the window; the object and its volume list stay until the owner deletes
    // it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_progressTimer = new QTimer(this);
    // Single shot, so a display ends by not starting the timer again: updateProgressBar decides
    // that at each tick.
    m_progressTimer->setSingleShot(true);
    m_progressTimer->setInterval(kProgressStepMs);
    connect(m_progressTimer, &QTimer::timeout, this, [this] { updateProgressBar(kProgressDuration); });
    awakeFromNib();
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
ZLVFormatWindowController::~ZLVFormatWindowController() = default;

void ZLVFormatWindowController::awakeFromNib()
{
    setWindowTitle(ZLVStrings::text("setting.sdcardformat"));
    m_ui->allocationUnitLabel->setText(ZLVStrings::text("setting.format.allocation_unit_size"));
    m_ui->fileSystemLabel->setText(ZLVStrings::text("setting.format.filesystem"));
    m_ui->formatButton->setText(ZLVStrings::text("setting.format.format"));
    m_ui->cancelButton->setText(ZLVStrings::text("cancel"));
    // One row per control: the name that assistive tools read out, then the tooltip, both as
    // string keys.
    const struct {
        QWidget* control;
        const char* nameKey;
        const char* toolTipKey;
    } controls[] = {
        {m_ui->usbDiskCombo, "setting.format.volume", "setting.format.volume_hint"},
        {m_ui->pathField, "setting.format.path", "setting.format.path_hint"},
        {m_ui->fileSystemField, "setting.format.filesystem", "setting.format.filesystem_hint"},
        {m_ui->allocationUnitField, "setting.format.allocation_unit_size", "setting.format.allocation_unit_hint"},
        {m_ui->progressBar, "setting.format.progress", "setting.format.progress"},
        {m_ui->progressMessageField, "setting.format.progress_step", "setting.format.progress_step"},
        {m_ui->formatButton, "setting.format.format", "setting.format.format_hint"},
        {m_ui->cancelButton, "cancel", "setting.format.cancel_hint"},
    };
    for (const auto& entry : controls) {
        entry.control->setAccessibleName(ZLVStrings::text(entry.nameKey));
        entry.control->setToolTip(ZLVStrings::text(entry.toolTipKey));
    }
    // The progress row keeps its room while hidden, so the window does not jump when it shows.
    for (QWidget* progress : {static_cast<QWidget*>(m_ui->progressBar), static_cast<QWidget*>(m_ui->progressMessageField)}) {
        QSizePolicy policy = progress->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        progress->setSizePolicy(policy);
    }

    connect(m_ui->usbDiskCombo, &QComboBox::currentIndexChanged, this, &ZLVFormatWindowController::updateSelectedDiskInfo);
    connect(m_ui->formatButton, &QPushButton::clicked, this, &ZLVFormatWindowController::onFormat);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &ZLVFormatWindowController::cancel);
}

// The order matters: m_stopProgressBar must be true before loadUSBVolumes, which reads it to
// decide whether to start a display of its own, and the window gets its final size before it is
// centred.
void ZLVFormatWindowController::windowDidLoad()
{
    m_ui->fileSystemField->setText(kFileSystem);
    m_ui->pathField->setText(kNoPath);
    updateSelectedDiskInfo();
    m_stopProgressBar = true;
    m_ui->progressBar->hide();
    m_ui->progressMessageField->hide();
    adjustSize();
    centreWindowOnScreen(*this);
    loadUSBVolumes();
}

void ZLVFormatWindowController::loadUSBVolumes(std::function<void()> completion)
{
    const QString message = formatStepText(ZLVFormatStep::Searching);
    // A display already running (a format's) only changes its message, and stays.
    const bool startsDisplay = m_stopProgressBar;
    if (startsDisplay)
        showProgressBar(message);
    else
        m_ui->progressMessageField->setText(message);
    // A counter rather than a flag, since searches may overlap: with two running, the first to
    // finish leaves 1 and the commands stay disabled until the second is done.
    ++m_searchesRunning;
    updateCommands();

    const QPointer<ZLVFormatWindowController> self(this);
    const std::shared_ptr<const ZLVVolumeSource> source = m_volumeSource;
    QThreadPool::globalInstance()->start([self, source, startsDisplay, completion = std::move(completion)] {
        std::vector<TKUSBDiskEntity> volumes = ZLVCardFormatter(*source).listVolumes();
        onGuiThread(self, [volumes = std::move(volumes), startsDisplay, completion](ZLVFormatWindowController& window) {
            // Counted down before updateCommands, which would otherwise still see this search. The
            // list is refilled before the completion runs, because showFormatOutcome looks for the
            // formatted device in it.
            --window.m_searchesRunning;
            window.fillVolumeList(volumes);
            // During a format the display belongs to the format, and showFormatOutcome hides it
            // later.
            if (startsDisplay)
                window.hideProgressBar();
            window.updateCommands();
            if (completion)
                completion();
        });
    });
}

void ZLVFormatWindowController::fillVolumeList(std::vector<TKUSBDiskEntity> volumes)
{
    m_usbDiskArray = std::move(volumes);
    {
        // One refresh of the fields once the list and the volumes agree again.
        const QSignalBlocker blocker(m_ui->usbDiskCombo);
        m_ui->usbDiskCombo->clear();
        for (const TKUSBDiskEntity& volume : m_usbDiskArray)
            m_ui->usbDiskCombo->addItem(volume.displayString());
        // With no volumes the index is -1, which selectedUSBDisk turns into no selection.
        m_ui->usbDiskCombo->setCurrentIndex(m_usbDiskArray.empty() ? -1 : 0);
    }
    // Called directly because the combo's signal was blocked. It is needed even when the index is
    // 0 before and after, as another volume may now stand there.
    updateSelectedDiskInfo();
    emit volumesLoaded();
}

std::optional<TKUSBDiskEntity> ZLVFormatWindowController::selectUSBByDevFile(const QString& device)
{
    for (std::size_t index = 0; index < m_usbDiskArray.size(); ++index) {
        if (m_usbDiskArray[index].deviceFilePath() == device) {
            // A changed index refreshes the fields through currentIndexChanged. When no device
            // matches, the selection stays where it was, which after a refill is the first volume.
            m_ui->usbDiskCombo->setCurrentIndex(static_cast<int>(index));
            return m_usbDiskArray[index];
        }
    }
    return std::nullopt;
}

std::optional<TKUSBDiskEntity> ZLVFormatWindowController::selectedUSBDisk() const
{
    const int index = m_ui->usbDiskCombo->currentIndex();
    // The negative index is ruled out before the cast, as -1 would become a huge unsigned number.
    if (index < 0 || static_cast<std::size_t>(index) >= m_usbDiskArray.size())
        return std::nullopt;
    return m_usbDiskArray[static_cast<std::size_t>(index)];
}

QString ZLVFormatWindowController::allocationUnitText(int sectors)
{
    // Multiplies before dividing: 32 sectors give 32 * 512 / 1024 = 16. The division drops
    // fractions, so a single sector would show as 0.
    return ZLVStrings::format("setting.format.allocation_unit_kb_fmt", sectors * kSectorBytes / kKilobyte);
}

void ZLVFormatWindowController::updateSelectedDiskInfo()
{
    const std::optional<TKUSBDiskEntity> volume = selectedUSBDisk();
    if (!volume) {
        // Without a card: the cluster of a large card, the one most cards get.
        m_ui->allocationUnitField->setText(allocationUnitText(ZLVCardFormatter::clusterSectors(std::numeric_limits<uint64_t>::max())));
        m_ui->pathField->setText(kNoPath);
        return;
    }
    // Both values go into one arg call, so a "%2" inside the device path is not taken for a
    // placeholder.
    m_ui->pathField->setText(
        QStringLiteral("%1   %2").arg(volume->deviceFilePath(), QDir::toNativeSeparators(volume->mountedURL())));
    m_ui->allocationUnitField->setText(allocationUnitText(ZLVCardFormatter::clusterSectors(volume->volumeSize())));
}

void ZLVFormatWindowController::onFormat()
{
    // The button is disabled in these states too, but the method is public and can be called
    // without it.
    if (m_formatRunning || m_searchesRunning > 0)
        return;
    const std::optional<TKUSBDiskEntity> volume = selectedUSBDisk();
    if (!volume) {
        // An empty list and a list without a selection get different texts.
        showSimpleAlertSheet(this, kAlertTitle, m_usbDiskArray.empty() ? kNoVolumeListed : kNoVolumeSelected);
        return;
    }
    // The refusal is built as a report so that its wording comes from the same place as that of a
    // finished format. No worker starts, m_formatRunning stays false and formatFinished is not
    // emitted.
    if (!volume->writable()) {
        ZLVCardFormatReport refusal;
        refusal.outcome = ZLVCardFormatOutcome::WriteProtected;
        refusal.device = volume->deviceFilePath();
        refusal.volumeText = volume->displayString();
        showSimpleAlertSheet(this, refusal.alertTitle(lookUp), refusal.alertText(lookUp));
        return;
    }
    doFormat(*volume);
}

void ZLVFormatWindowController::doFormat(const TKUSBDiskEntity& volume)
{
    // Set before the worker starts, so that reject and the commands are already locked when the
    // first step arrives. showFormatOutcome clears it on success and failure alike.
    m_formatRunning = true;
    updateCommands();
    showProgressBar(formatStepText(ZLVFormatStep::Formatting));

    const QPointer<ZLVFormatWindowController> self(this);
    const std::shared_ptr<const ZLVVolumeSource> source = m_volumeSource;
    // The volume is captured by value, because the reference ends with the caller and the list may
    // be refilled while the worker runs.
    QThreadPool::globalInstance()->start([self, source, volume] {
        const ZLVCardFormatReport report = ZLVCardFormatter(*source).format(volume, [self](ZLVFormatStep step) {
            onGuiThread(self, [step](ZLVFormatWindowController& window) { window.showFormatStep(step); });
        });
        onGuiThread(self, [report](ZLVFormatWindowController& window) { window.formatDidFinished(report); });
    });
}

void ZLVFormatWindowController::showFormatStep(ZLVFormatStep step)
{
    m_ui->progressMessageField->setText(formatStepText(step));
}

void ZLVFormatWindowController::formatDidFinished(const ZLVCardFormatReport& report)
{
    // A report that brings its own volume list saves another search. Without one, the completion
    // may capture this, since onGuiThread drops it when the window has gone; the report is copied,
    // as the search outlasts this call.
    if (report.volumesAfter) {
        fillVolumeList(*report.volumesAfter);
        showFormatOutcome(report);
        return;
    }
    // Stopped before the erase: the list is read again, to show the cards as they are now.
    loadUSBVolumes([this, report] { showFormatOutcome(report); });
}

void ZLVFormatWindowController::showFormatOutcome(const ZLVCardFormatReport& report)
{
    selectUSBByDevFile(report.device);
    hideProgressBar();
    // Cleared before the alert, because the success callback calls cancel, and reject refuses to
    // close while the flag is set.
    m_formatRunning = false;
    updateCommands();
    if (report.succeeded()) {
        const QPointer<ZLVFormatWindowController> self(this);
        showSuccessSheet(this, report.alertTitle(lookUp), report.alertText(lookUp), [self] {
            if (self)
                self->cancel();
        });
    } else {
        showSimpleAlertSheet(this, report.alertTitle(lookUp), report.alertText(lookUp));
    }
    emit formatFinished(report.succeeded());
}

void ZLVFormatWindowController::showProgressBar(const QString& message)
{
    m_ui->progressBar->show();
    m_ui->progressMessageField->show();
    // A busy bar: the steps of a format have no known share.
    m_ui->progressBar->setIndeterminate(true);
    m_stopProgressBar = false;
    m_progress = 0.0;
    m_ui->progressMessageField->setText(message);
    m_ui->progressBar->setDoubleValue(m_ui->progressBar->minValue());
    // Starting a running timer restarts it, so a tick left over from an earlier display cannot run
    // beside this one.
    m_progressTimer->start();
}

void ZLVFormatWindowController::updateProgressBar(double duration)
{
    // Adds 100 / (1000 / 0.3) = 0.03 per tick with the default values, so 100 is reached after
    // about 3,334 ticks, or some 1,000 seconds.
    m_progress += 100.0 / (duration / (kProgressStepMs / 1000.0));
    // The bar stays busy; its value only carries the running display to the application's icon.
    m_ui->progressBar->setDoubleValue(m_progress);
    // Ends on either condition: the time is used up, or hideProgressBar has set the flag since the
    // last tick.
    if (m_progress < 100.0 && !m_stopProgressBar) {
        m_progressTimer->start();
        return;
    }
    m_ui->progressBar->setDoubleValue(m_ui->progressBar->minValue());
    m_ui->progressBar->hide();
    m_ui->progressMessageField->hide();
    m_stopProgressBar = true;
}

void ZLVFormatWindowController::hideProgressBar()
{
    m_ui->progressBar->hide();
    m_ui->progressMessageField->hide();
    // The timer is left running; its next tick sees this flag, resets the bar's value and does not
    // start again.
    m_stopProgressBar = true;
}

void ZLVFormatWindowController::updateCommands()
{
    // Cancel depends on the format alone, so the window can still be closed during a search.
    const bool idle = !m_formatRunning && m_searchesRunning == 0;
    m_ui->formatButton->setEnabled(idle);
    m_ui->usbDiskCombo->setEnabled(idle);
    m_ui->cancelButton->setEnabled(!m_formatRunning);
}

void ZLVFormatWindowController::cancel()
{
    // QDialog answers a close of a visible window by calling reject, so the check for a running
    // format applies here as well.
    close();
}

void ZLVFormatWindowController::reject()
{
    // The card is half-way through its format: the window stays to say how it ended.
    if (m_formatRunning)
        return;
    QDialog::reject();
}
