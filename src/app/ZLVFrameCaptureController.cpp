/*
 * Saves or prints the player's current picture by way of one snapshot file. A button or shortcut
 * leads to captureVideo or print, and both call takeSnapshot before they ask the user anything.
 * Saving then copies the file to the chosen path within the same call. Printing opens a panel and
 * returns; the panel's finished signal later brings control to printPanelDidEnd, which hands the
 * snapshot to the printer or the PDF writer. Both ways share the one file, so what gets printed is
 * what the file holds when the panel closes.
 */
#include "ZLVFrameCaptureController.h"

#include "controls/ZLVAlertSheet.h"
#include "controls/ZLVStrings.h"
#include "platform/ImageFileWrite.h"
#include "platform/PicturePdfWrite.h"
#include "platform/ZLVPrintModule.h"
#include "playback/ZLVPlayer.h"

#include <QAction>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QFileDialog>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

#include <functional>

namespace {

// The snapshot is JPEG because the print server is sent it as a JPEG picture.
constexpr char kSnapshotName[] = "zelvo_capture.jpg";

} // namespace

ZLVFrameCaptureController::ZLVFrameCaptureController(ZLVPlayer& player1, QWidget& window, QObject* parent)
    : ZLVFrameCaptureController(player1, window, std::make_unique<ZLVPrintModule>(), parent)
{
}

// The snapshot printer is built from *m_printSystem, so m_printSystem has to stay declared before
// it in the class: members are initialised in declaration order.
ZLVFrameCaptureController::ZLVFrameCaptureController(ZLVPlayer& player1, QWidget& window,
                                                     std::unique_ptr<ZLVPrintSystem> printSystem, QObject* parent)
    : QObject(parent)
    , m_player1(player1)
    , m_window(window)
    , m_printSystem(std::move(printSystem))
    , m_snapshotPrinter(*m_printSystem)
{
}

ZLVFrameCaptureController::~ZLVFrameCaptureController()
{
    // The QPointer is null if the panel is already gone, and the delete then does nothing. A panel
    // still there goes before m_printSettings, which made it.
    delete m_printPanel;
}

void ZLVFrameCaptureController::addControls(QBoxLayout& row, QWidget* before)
{
    // One entry feeds both a button and a window action, so a click and its shortcut run the same
    // function.
    const struct {
        const char* objectName;
        const char* icon;
        QString name;
        QString toolTip;
        QKeySequence shortcut;
        std::function<void()> run;
    } controls[] = {
        {"captureButton", "icon_capture_n", ZLVStrings::text("viewer.capture_button"),
         ZLVStrings::text("viewer.capture_tooltip"), QKeySequence::Save, [this] { captureVideo(); }},
        {"printButton", "icon_print_n", ZLVStrings::text("viewer.print_button"),
         ZLVStrings::text("viewer.print_tooltip"), QKeySequence::Print, [this] { print(); }},
    };
    // indexOf gives -1 for a widget that is not in the row, which selects the end. With `before`
    // at 3, capture goes in at 3 and print at 4, and `before` moves to 5.
    const int beforeIndex = before ? row.indexOf(before) : -1;
    int index = beforeIndex < 0 ? row.count() : beforeIndex;
    for (const auto& control : controls) {
        auto* button = new QToolButton(row.parentWidget());
        button->setObjectName(QLatin1String(control.objectName));
        button->setIcon(ZLVStrings::image(QLatin1String(control.icon)));
        button->setAccessibleName(control.name);
        button->setToolTip(control.toolTip);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, control.run);
        row.insertWidget(index++, button);

        auto* action = new QAction(control.name, &m_window);
        action->setShortcut(control.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, control.run);
        // A shortcut works once its action belongs to a widget; being a child of the window is not
        // enough.
        m_window.addAction(action);
    }
}

QString ZLVFrameCaptureController::snapshotPath() const
{
    // Empty when the temporary folder could not be created.
    return m_snapshotFolder.isValid() ? m_snapshotFolder.filePath(QLatin1String(kSnapshotName)) : QString();
}

bool ZLVFrameCaptureController::takeSnapshot()
{
    QString error;
    // Success returns at once; a missing folder and a failed snapshot both fall through to the
    // same alert.
    if (!m_snapshotFolder.isValid())
        error = ZLVStrings::format("viewer.no_temp_folder_fmt", m_snapshotFolder.errorString());
    else if (m_player1.saveSnapshot(snapshotPath(), 0, 0, &error))
        return true;
    showSimpleAlertSheet(&m_window, ZLVStrings::text("viewer.capture_failed"), error);
    return false;
}

QString ZLVFrameCaptureController::chooseSavePath()
{
    QFileDialog panel(&m_window, ZLVStrings::text("viewer.capture_save_title"),
                      QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    // Hidden files are listed too, so the user can see one that already has the chosen name.
    panel.setFilter(panel.filter() | QDir::Hidden);
    panel.selectFile(QLatin1String(kProposedName));
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return {};
    return panel.selectedFiles().constFirst();
}

void ZLVFrameCaptureController::captureVideo()
{
    // The snapshot is taken before the save dialog opens, so the saved picture is the one on
    // screen at the click, not a later one.
    if (!m_player1.isPlaying() || !takeSnapshot())
        return;
    const QString target = chooseSavePath();
    if (target.isEmpty())
        return;
    // An empty string means the copy succeeded; otherwise it holds the reason shown to the user.
    const QString failure = copyImageFile(snapshotPath(), target);
    if (!failure.isEmpty()) {
        showSimpleAlertSheet(&m_window, ZLVStrings::text("viewer.capture_save_failed"),
                             ZLVStrings::format("viewer.picture_write_fmt", target, failure));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

// The checks run from left to right with the snapshot last, so no file is written when there is no
// recording, a panel still exists or the module is missing. A new panel can open once the previous
// one has been deleted, which clears m_printPanel.
void ZLVFrameCaptureController::print()
{
    // Without the print module there is no panel to show; loading it logged why.
    if (!m_player1.hasMedia() || m_printPanel || !printSettings() || !takeSnapshot())
        return;
    m_printPanel = m_printSettings->create(m_window);
    connect(m_printPanel, &QDialog::finished, this, &ZLVFrameCaptureController::printPanelDidEnd);
    m_printPanel->open();
}

ZLVPrintPanel* ZLVFrameCaptureController::printSettings()
{
    // A failed load leaves the pointer null, so the next call tries again.
    if (!m_printSettings)
        m_printSettings = ZLVPrintModule::createPanel();
    return m_printSettings.get();
}

QPrinter* ZLVFrameCaptureController::loadPrintInfo()
{
    ZLVPrintPanel* panel = printSettings();
    return panel ? &panel->settings() : nullptr;
}

// The choices are read from the kept settings object, not from the dialog that closed. A cancelled
// panel emits no printFinished, and a chosen PDF file takes precedence over the printer.
void ZLVFrameCaptureController::printPanelDidEnd(int result)
{
    const ZLVPrintPanel* settings = printSettings();
    if (result != QDialog::Accepted || !settings)
        return;
    // A PDF file is an ordinary destination on this desktop: the picture is written there, fitted
    // to the chosen paper as the printer would fit it.
    if (const QString pdf = settings->pdfFile(); !pdf.isEmpty()) {
        emit printFinished(writePdf(pdf, *settings));
        return;
    }
    const ZLVPrintDestination destination {settings->printsOnPaper(), settings->printerName()};
    emit printFinished(m_snapshotPrinter.print(destination, snapshotPath().toStdString(), settings->pageOptions()));
}

ZLVSnapshotPrinter::Outcome ZLVFrameCaptureController::writePdf(const QString& path, const ZLVPrintPanel& settings)
{
    const QString failure = writePicturePdf(path, snapshotPath(), settings.pageLayout(), QLatin1String(kSnapshotName));
    if (failure.isEmpty())
        return ZLVSnapshotPrinter::Outcome::WrittenToFile;
    showSimpleAlertSheet(&m_window, ZLVStrings::text("viewer.print_file_failed"),
                         ZLVStrings::format("viewer.picture_write_fmt", path, failure));
    return ZLVSnapshotPrinter::Outcome::FileNotWritten;
}
