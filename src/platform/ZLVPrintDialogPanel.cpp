/*
 * Shows Qt's print dialog over one long-lived QPrinter and translates what that printer holds into
 * print server options. Each dialog edits the same settings, so the query methods answer from the
 * last accepted choices.
 */
#include "ZLVPrintDialogPanel.h"

#include <QPageLayout>
#include <QPrintDialog>

#include <algorithm>

QDialog* ZLVPrintDialogPanel::create(QWidget& window)
{
    auto* panel = new QPrintDialog(&m_settings, &window);
    panel->setOption(QAbstractPrintDialog::PrintShowPageSize);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    return panel;
}

bool ZLVPrintDialogPanel::printsOnPaper() const
{
    // Both tests are needed, as a native-format printer with a file name set writes to that file.
    return m_settings.outputFormat() == QPrinter::NativeFormat && m_settings.outputFileName().isEmpty();
}

QString ZLVPrintDialogPanel::pdfFile() const
{
    return m_settings.outputFormat() == QPrinter::PdfFormat ? m_settings.outputFileName() : QString();
}

std::string ZLVPrintDialogPanel::printerName() const
{
    return m_settings.printerName().toStdString();
}

std::vector<ZLVPrintSystem::Option> ZLVPrintDialogPanel::pageOptions() const
{
    std::vector<ZLVPrintSystem::Option> options;
    const QPageLayout layout = m_settings.pageLayout();
    // An invalid or custom size sends no media option.
    if (layout.pageSize().isValid() && layout.pageSize().id() != QPageSize::Custom)
        options.push_back({"media", layout.pageSize().key().toStdString()});
    // IPP numbers the orientations: 3 is portrait, 4 is landscape.
    options.push_back({"orientation-requested", layout.orientation() == QPageLayout::Landscape ? "4" : "3"});
    options.push_back({"copies", std::to_string(std::max(1, m_settings.copyCount()))});
    return options;
}

ZLVPrintPanel* zelvoCreatePrintPanel()
{
    return new ZLVPrintDialogPanel;
}
