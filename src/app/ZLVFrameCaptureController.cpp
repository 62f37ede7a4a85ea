#include "ZLVFrameCaptureController.h"

#include "controls/ZLVAlertSheet.h"
#include "controls/ZLVStrings.h"
#include "platform/ImageFileWrite.h"
#include "platform/ZLVPrintModule.h"
#include "playback/ZLVPlayer.h"

#include <QAction>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <vector>

namespace {

// The snapshot is JPEG because the print server is sent it as a JPEG picture.
constexpr char kSnapshotName[] = "zelvo_capture.jpg";

// The panel's paper, orientation and copies as print server options.
std::vector<ZLVPrintSystem::Option> pageOptionsOf(const QPrinter& printer)
{
    std::vector<ZLVPrintSystem::Option> options;
    const QPageLayout layout = printer.pageLayout();
    if (layout.pageSize().isValid() && layout.pageSize().id() != QPageSize::Custom)
        options.push_back({"media", layout.pageSize().key().toStdString()});
    options.push_back({"orientation-requested", layout.orientation() == QPageLayout::Landscape ? "4" : "3"});
    options.push_back({"copies", std::to_string(std::max(1, printer.copyCount()))});
    return options;
}

} // namespace

ZLVFrameCaptureController::ZLVFrameCaptureController(ZLVPlayer& player1, QWidget& window, QObject* parent)
    : ZLVFrameCaptureController(player1, window, std::make_unique<ZLVPrintModule>(), parent)
{
}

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
    delete m_printPanel;
}

void ZLVFrameCaptureController::addControls(QBoxLayout& row, QWidget* before)
{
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
        m_window.addAction(action);
    }
}

QString ZLVFrameCaptureController::snapshotPath() const
{
    return m_snapshotFolder.isValid() ? m_snapshotFolder.filePath(QLatin1String(kSnapshotName)) : QString();
}

bool ZLVFrameCaptureController::takeSnapshot()
{
    QString error;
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
    panel.setFilter(panel.filter() | QDir::Hidden);
    panel.selectFile(QLatin1String(kProposedName));
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return {};
    return panel.selectedFiles().constFirst();
}

void ZLVFrameCaptureController::captureVideo()
{
    if (!m_player1.isPlaying() || !takeSnapshot())
        return;
    const QString target = chooseSavePath();
    if (target.isEmpty())
        return;
    const QString failure = copyImageFile(snapshotPath(), target);
    if (!failure.isEmpty()) {
        showSimpleAlertSheet(&m_window, ZLVStrings::text("viewer.capture_save_failed"),
                             ZLVStrings::format("viewer.picture_write_fmt", target, failure));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

void ZLVFrameCaptureController::print()
{
    if (!m_player1.hasMedia() || m_printPanel || !takeSnapshot())
        return;
    m_printPanel = new QPrintDialog(loadPrintInfo(), &m_window);
    m_printPanel->setOption(QAbstractPrintDialog::PrintShowPageSize);
    m_printPanel->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_printPanel, &QDialog::finished, this, &ZLVFrameCaptureController::printPanelDidEnd);
    m_printPanel->open();
}

QPrinter* ZLVFrameCaptureController::loadPrintInfo()
{
    if (!m_printInfo)
        m_printInfo = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printInfo.get();
}

void ZLVFrameCaptureController::printPanelDidEnd(int result)
{
    if (result != QDialog::Accepted)
        return;
    const QPrinter& printInfo = *loadPrintInfo();
    // Printing to a PDF file (or any output file) is not printing on paper.
    const ZLVPrintDestination destination {
        printInfo.outputFormat() == QPrinter::NativeFormat && printInfo.outputFileName().isEmpty(),
        printInfo.printerName().toStdString()};
    emit printFinished(m_snapshotPrinter.print(destination, snapshotPath().toStdString(), pageOptionsOf(printInfo)));
}
