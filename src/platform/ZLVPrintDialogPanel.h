#pragma once

#include "ZLVPrintPanel.h"

#include <QPrinter>

// The print panel as Qt's print dialog, over settings kept at printer resolution. It lives in the
// module zelvo_print (loaded on the first print through ZLVPrintModule).
class ZLVPrintDialogPanel final : public ZLVPrintPanel {
public:
    QDialog* create(QWidget& window) override;
    QPrinter& settings() override { return m_settings; }
    bool printsOnPaper() const override;
    std::string printerName() const override;
    std::vector<ZLVPrintSystem::Option> pageOptions() const override;
    QString pdfFile() const override;
    QPageLayout pageLayout() const override { return m_settings.pageLayout(); }

private:
    QPrinter m_settings {QPrinter::HighResolution};
};

// The module's entry point for the panel, an unmangled function looked up by its name.
extern "C" ZLVPrintPanel* zelvoCreatePrintPanel();
