/*
 * Lets the user set a date and time and writes them to the clock file on a card or to a file
 * chosen in a save panel. m_selectedDate and m_selectedTime hold the choice; the calendar, time
 * field and clock face report into them and are kept in step with signals blocked where an echo
 * would come back. windowDidLoad has to run first, as it looks for the card's file and fills both
 * members from the current moment. Saving goes through saveTo in both cases, which closes the
 * window on success and keeps it open on failure.
 */
#include "ZLVTimeSetupController.h"

#include "ui_ZLVTimeSetupController.h"
#include "controls/ZLVAlertSheet.h"
#include "controls/ZLVClockFaceView.h"
#include "controls/ZLVStrings.h"
#include "controls/ZLVWindowCentring.h"
#include "maintenance/TimesetFile.h"
#include "platform/USBVolumes.h"
#include "platform/ZLVLogging.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QString kAlertTitle = QStringLiteral("ZELVO");
// Name and type are kept apart because openSavePanel uses the type three times: in the filter, as
// the default suffix and in the proposed name "timeset.cfg".
const QString kSavePanelName = QStringLiteral("timeset");
const QString kSavePanelType = QStringLiteral("cfg");

bool isEnterKey(const QKeyEvent& event)
{
    // Qt reports the main Return key and the keypad's Enter as two different keys.
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

ZLVTimeSetupController::ZLVTimeSetupController(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ZLVTimeSetupController>())
{
    m_ui->setupUi(this);
    setStyleSheet(ZLVStrings::styleSheet());
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    awakeFromNib();
}

// Defined here, where the Ui class is complete, because unique_ptr has to delete it.
ZLVTimeSetupController::~ZLVTimeSetupController() = default;

void ZLVTimeSetupController::awakeFromNib()
{
    setWindowTitle(ZLVStrings::text("time.window_title"));
    const struct {
        QWidget* control;
        const char* nameKey;
        const char* toolTipKey;
    } controls[] = {
        {m_ui->datePicker, "time.date", "time.date"},
        {m_ui->timePicker, "time.time", "time.time"},
        {m_ui->clockTimePicker, "time.clock", "time.clock_hint"},
        {m_ui->nowDaySettingChk, "today", "time.today_hint"},
        {m_ui->saveButton, "save", "save"},
        {m_ui->cancelButton, "cancel", "cancel"},
    };
    for (const auto& entry : controls) {
        entry.control->setAccessibleName(ZLVStrings::text(entry.nameKey));
        entry.control->setToolTip(ZLVStrings::text(entry.toolTipKey));
    }

    connect(m_ui->datePicker, &QCalendarWidget::selectionChanged, this, &ZLVTimeSetupController::daySelectedFromPicker);
    connect(m_ui->timePicker, &QTimeEdit::timeChanged, this, &ZLVTimeSetupController::timeSelectedFromPicker);
    connect(m_ui->clockTimePicker, &ZLVClockFaceView::timeChanged, this,
            &ZLVTimeSetupController::timeSelectedFromClickTimePicker);
    // Uses clicked, which setChecked does not emit, so ticking and releasing the box in code does
    // not call nowDayChecked again.
    connect(m_ui->nowDaySettingChk, &QCheckBox::clicked, this, &ZLVTimeSetupController::nowDayChecked);
    connect(m_ui->saveButton, &QPushButton::clicked, this, &ZLVTimeSetupController::onSaveConfigFile);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &ZLVTimeSetupController::onCloseCmd);
    // The calendar takes Enter for itself; in this window Enter saves wherever the focus is.
    if (auto* days = m_ui->datePicker->findChild<QAbstractItemView*>())
        days->installEventFilter(this);
}

void ZLVTimeSetupController::windowDidLoad()
{
    onInitDIalog();
    centreWindowOnScreen(*this);
}

void ZLVTimeSetupController::onInitDIalog()
{
    loadSettingFile();
    // Date and time come from one reading, so midnight cannot fall between them and pair the old
    // date with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    m_selectedDate = now.date();
    // Whole seconds, as the pickers show them and the file holds them.
    m_selectedTime = QTime(now.time().hour(), now.time().minute(), now.time().second());
    {
        // The members already hold these values; without the blockers each picker would report
        // them back through its slot.
        const QSignalBlocker dateBlocker(m_ui->datePicker);
        const QSignalBlocker timeBlocker(m_ui->timePicker);
        m_ui->datePicker->setSelectedDate(m_selectedDate);
        m_ui->timePicker->setTime(m_selectedTime);
        m_ui->clockTimePicker->setTime(m_selectedTime);
    }
    showSelectedDate();
    // The title is built from m_selectedDate, so it is refreshed only here and in nowDayChecked,
    // where that date is today's. Picking another day leaves the title alone.
    showTodayTitle();
    m_ui->saveButton->setText(ZLVStrings::text("save"));
    m_ui->cancelButton->setText(ZLVStrings::text("cancel"));
}

void ZLVTimeSetupController::loadSettingFile()
{
    // Once, when the window opens: a card put in later is not seen.
    const std::optional<QString> volume = findUSBVolumeWithFile(kTimesetFileName);
    // The path is cleared when no card is found, so a repeated windowDidLoad does not keep one
    // from an earlier search.
    if (volume)
        m_SettingFilePath = QDir(*volume).filePath(kTimesetFileName);
    else
        m_SettingFilePath.reset();
}

void ZLVTimeSetupController::daySelectedFromPicker()
{
    m_selectedDate = m_ui->datePicker->selectedDate();
    showSelectedDate();
}

void ZLVTimeSetupController::timeSelectedFromPicker(const QTime& time)
{
    m_selectedTime = time;
    // If the clock face reports this change in turn, timeSelectedFromClickTimePicker sets the time
    // field with its signals blocked, and the exchange ends there.
    m_ui->clockTimePicker->setTime(time);
}

void ZLVTimeSetupController::timeSelectedFromClickTimePicker(const QTime& time)
{
    m_selectedTime = time;
    // Keeps the time field from answering through timeSelectedFromPicker, which would set the
    // clock face again while it is still reporting.
    const QSignalBlocker blocker(m_ui->timePicker);
    m_ui->timePicker->setTime(time);
}

void ZLVTimeSetupController::nowDayChecked()
{
    // The box is a button that shows its tick for a moment; only the date becomes today's.
    m_ui->nowDaySettingChk->setChecked(true);
    // m_selectedTime is left as it is, so a time already chosen survives the click.
    m_selectedDate = QDate::currentDate();
    showSelectedDate();
    showTodayTitle();
    {
        const QSignalBlocker blocker(m_ui->datePicker);
        m_ui->datePicker->setSelectedDate(m_selectedDate);
    }
    // Passing this as the context drops the call if the window is deleted within the delay.
    QTimer::singleShot(kTodayReleaseMs, this, [this] { m_ui->nowDaySettingChk->setChecked(false); });
}

void ZLVTimeSetupController::showSelectedDate()
{
    m_ui->dateField->setText(locale().toString(m_selectedDate, QLocale::LongFormat));
}

void ZLVTimeSetupController::showTodayTitle()
{
    m_ui->nowDaySettingChk->setText(
        QStringLiteral("%1(%2)").arg(ZLVStrings::text("today"), locale().toString(m_selectedDate, QLocale::ShortFormat)));
}

void ZLVTimeSetupController::onSaveConfigFile()
{
    // The choice rests on the search made at opening. A failed write to the card's file shows an
    // alert and does not fall back to the panel.
    if (m_SettingFilePath)
        saveTo(*m_SettingFilePath);
    else
        openSavePanel();
}

void ZLVTimeSetupController::openSavePanel()
{
    // Created on the heap because open returns at once: the panel must live on after this method,
    // and WA_DeleteOnClose removes it once it closes.
    auto* panel = new QFileDialog(this, ZLVStrings::text("time.save_title"),
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    panel->setObjectName(QStringLiteral("savePanel"));
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilter(QStringLiteral("*.") + kSavePanelType);
    // A name typed without an extension gets one: "clock" becomes "clock.cfg".
    panel->setDefaultSuffix(kSavePanelType);
    panel->selectFile(kSavePanelName + QLatin1Char('.') + kSavePanelType);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    // A cancelled panel selects nothing, so nothing is written and the window stays.
    connect(panel, &QFileDialog::fileSelected, this, &ZLVTimeSetupController::saveTo);
    panel->open();
}

void ZLVTimeSetupController::saveTo(const QString& path)
{
    // An empty string means success. After a failure the window and the chosen values stay, so the
    // user can save again.
    const QString error = doWriteConfigFile(path);
    if (!error.isEmpty()) {
        // The camera would keep its wrong clock: the user must hear that nothing was saved.
        qCInfo(zlvClockLog).noquote() << "ERROR=" + error;
        // The alert names the path; the reason itself goes only to the log.
        showSimpleAlertSheet(this, ZLVStrings::text("time.filesave_failed"), QDir::toNativeSeparators(path));
        return;
    }
    const QPointer<ZLVTimeSetupController> self(this);
    showSuccessSheet(this, kAlertTitle, ZLVStrings::text("time.filesave"), [self] {
        if (self)
            self->onCloseCmd();
    });
}

QString ZLVTimeSetupController::doWriteConfigFile(const QString& path) const
{
    const std::optional<std::string> text = timesetText(m_selectedDate, m_selectedTime);
    // Returns before writeTimesetFile, so no file is touched when there is no text for the chosen
    // moment.
    if (!text)
        return QStringLiteral("no clock text for %1 %2").arg(m_selectedDate.toString(Qt::ISODate),
                                                             m_selectedTime.toString(Qt::ISODate));
    return writeTimesetFile(path, *text);
}

void ZLVTimeSetupController::onCloseCmd()
{
    close();
}

void ZLVTimeSetupController::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same way as the cancel button. Other keys go to QDialog, which answers
    // Enter by clicking the default button if there is one.
    if (event->key() == Qt::Key_Escape) {
        onCloseCmd();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ZLVTimeSetupController::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast to QKeyEvent is valid only for key events.
    if (event->type() == QEvent::KeyPress && isEnterKey(*static_cast<QKeyEvent*>(event))) {
        onSaveConfigFile();
        // Consumes the key, so the calendar does not act on it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
