#pragma once

#include "ZLVPrintSystem.h"

// The print server the desktop uses (CUPS, found as libcups finds it: CUPS_SERVER, the user's
// client.conf, else the local scheduler). Error codes are the IPP status of the failed request.
// It lives in the module zelvo_print, which the viewer loads on its first print (ZLVPrintModule):
// libcups and the twenty libraries it pulls in cost more start-up time than the rest of the
// viewer's libraries together.
class ZLVCupsPrintSystem final : public ZLVPrintSystem {
public:
    int findPrinter(const std::string& printer) override;
    std::optional<std::vector<std::string>> acceptedMimeTypes(const std::string& printer) override;
    int printFile(const std::string& printer, const std::string& path, const std::string& title,
                  const std::string& mimeType, const std::vector<Option>& options) override;
};

// The module's one entry point, an unmangled function looked up by its name: a new print system.
extern "C" ZLVPrintSystem* zelvoCreatePrintSystem();
