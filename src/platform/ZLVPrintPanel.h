#pragma once

#include "ZLVPrintSystem.h"

#include <QPageLayout>
#include <QString>

#include <string>
#include <vector>

class QDialog;
class QPrinter;
class QWidget;

// The print panel and the settings it keeps from one print to the next (destination, paper,
// orientation, copies). It lives in the print module beside the print server's client, so that
// Qt's printing library is loaded on the first print, not at the viewer's start.
class ZLVPrintPanel {
public:
    virtual ~ZLVPrintPanel() = default;

    // A new panel over `window`, starting from the kept settings and showing the paper size; not
    // yet open. It deletes itself when it closes; its choices go into the kept settings.
    virtual QDialog* create(QWidget& window) = 0;
    // The kept settings.
    virtual QPrinter& settings() = 0;

    // From the kept settings: whether they print on paper (not to a PDF or any output file), to
    // which printer, and the paper, orientation and copies as print server options.
    virtual bool printsOnPaper() const = 0;
    virtual std::string printerName() const = 0;
    virtual std::vector<ZLVPrintSystem::Option> pageOptions() const = 0;
    // The PDF file the kept settings print to ("Print to File (PDF)"); empty when they print on
    // paper.
    virtual QString pdfFile() const = 0;
    // The paper, orientation and margins of the kept settings.
    virtual QPageLayout pageLayout() const = 0;
};
