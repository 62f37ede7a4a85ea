#pragma once

#include "platform/ZLVPrintSystem.h"

#include <string>
#include <vector>

// Where the print panel sends the page: a printer, or something else (a PDF file, a preview).
struct ZLVPrintDestination {
    bool isPrinter = false;
    std::string printerName;
};

// Prints the saved video frame: checks that the destination is a printer that exists and takes
// JPEG pictures, then queues the picture scaled to the page. Nothing is printed after a failed
// check; each failure leaves one line in the log.
class ZLVSnapshotPrinter {
public:
    // WrittenToFile and FileNotWritten: the panel printed to a PDF file (ZLVFrameCaptureController
    // writes it; it is no print server's job).
    enum class Outcome { Printed, NotAPrinter, NoPrinter, NoMimeTypes, MimeTypeRefused, PrintFailed, WrittenToFile, FileNotWritten };

    static constexpr const char* kMimeType = "image/jpeg";

    explicit ZLVSnapshotPrinter(ZLVPrintSystem& system);

    // pageOptions carry the panel's choices (paper, orientation, copies); "fit-to-page" is added.
    Outcome print(const ZLVPrintDestination& destination, const std::string& picturePath,
                  std::vector<ZLVPrintSystem::Option> pageOptions);

private:
    ZLVPrintSystem& m_system;
};
