/*
 * Hands a saved picture to a printer through ZLVPrintSystem, which is held by reference and must
 * outlive this object. print() works through its checks in a fixed order and returns the outcome
 * of the first that fails, so the job is queued only after all of them.
 */
#include "ZLVSnapshotPrinter.h"

#include "platform/ZLVLogging.h"

#include <QDebug>
#include <QFileInfo>
#include <QString>

#include <algorithm>

namespace {

void log(const QString& line)
{
    qCInfo(zlvPrintLog).noquote() << line;
}

} // namespace

ZLVSnapshotPrinter::ZLVSnapshotPrinter(ZLVPrintSystem& system)
    : m_system(system)
{
}

// pageOptions is taken by value, so the option added below stays out of the caller's list.
ZLVSnapshotPrinter::Outcome ZLVSnapshotPrinter::print(const ZLVPrintDestination& destination,
                                                      const std::string& picturePath,
                                                      std::vector<ZLVPrintSystem::Option> pageOptions)
{
    if (!destination.isPrinter) {
        log(QStringLiteral("Either got an error from PMSessionGetDestinationType or the print destination wasn't "
                           "kPMDestinationPrinter"));
        return Outcome::NotAPrinter;
    }
    // A result of zero means success, here and for printFile().
    if (const int error = m_system.findPrinter(destination.printerName)) {
        log(QStringLiteral("Got an error from PMSessionGetCurrentPrinter (%1)").arg(error));
        return Outcome::NoPrinter;
    }
    const auto mimeTypes = m_system.acceptedMimeTypes(destination.printerName);
    // No answer and an empty list count the same, and the search below needs a list to look
    // through.
    if (!mimeTypes || mimeTypes->empty())
        return Outcome::NoMimeTypes;
    if (std::find(mimeTypes->begin(), mimeTypes->end(), kMimeType) == mimeTypes->end()) {
        log(QStringLiteral("MIME type %1 isn't supported by the printer").arg(QLatin1String(kMimeType)));
        return Outcome::MimeTypeRefused;
    }
    // The frame fills the printable area whatever the size of the video.
    pageOptions.push_back({"fit-to-page", "true"});
    // The job is titled with the file name alone, without its folders.
    const std::string title = QFileInfo(QString::fromStdString(picturePath)).fileName().toStdString();
    if (const int error = m_system.printFile(destination.printerName, picturePath, title, kMimeType, pageOptions)) {
        log(QStringLiteral("PMPrinterPrintWithFile returned error %1").arg(error));
        return Outcome::PrintFailed;
    }
    return Outcome::Printed;
}
