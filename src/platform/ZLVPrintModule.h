#pragma once

#include "ZLVPrintPanel.h"
#include "ZLVPrintSystem.h"

#include <QString>

#include <memory>

// The desktop's print server, reached through the module zelvo_print, which is loaded on the
// first request rather than at start-up (it links libcups and its many libraries, and Qt's
// printing library for the print panel). The module
// is looked for at its installed place relative to the program, then where this build tree made
// it. It is loaded once and stays loaded; when it cannot be, every request fails with
// kModuleUnavailable and the reason is logged once.
class ZLVPrintModule final : public ZLVPrintSystem {
public:
    // The IPP status "service unavailable", as the print server itself would say it is down.
    static constexpr int kModuleUnavailable = 0x0503;

    int findPrinter(const std::string& printer) override;
    std::optional<std::vector<std::string>> acceptedMimeTypes(const std::string& printer) override;
    int printFile(const std::string& printer, const std::string& path, const std::string& title,
                  const std::string& mimeType, const std::vector<Option>& options) override;

    // The module's print panel, with settings of its own; null when the module cannot be loaded.
    static std::unique_ptr<ZLVPrintPanel> createPanel();

    // Why the module could not be loaded; empty when it was, or has not been tried.
    static QString loadError();

private:
    // The module's print system, made on first use; null when the module cannot be loaded.
    ZLVPrintSystem* system();

    std::unique_ptr<ZLVPrintSystem> m_system;
    bool m_tried = false;
};
