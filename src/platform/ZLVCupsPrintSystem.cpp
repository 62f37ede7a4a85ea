#include "ZLVCupsPrintSystem.h"

#include <cups/cups.h>

#include <memory>

namespace {

// The IPP attribute naming a document's type, both as a printer's list and as a job's option.
constexpr char kDocumentFormat[] = "document-format";

struct DestinationRelease {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationRelease>;

struct DestinationInfoRelease {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestinationInfo = std::unique_ptr<cups_dinfo_t, DestinationInfoRelease>;

Destination namedDestination(const std::string& printer)
{
    return Destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr));
}

// libcups leaves the status of the last request; a lookup that failed without one is "not found".
int lastErrorOr(ipp_status_t fallback)
{
    const ipp_status_t status = cupsLastError();
    return status > IPP_STATUS_OK_EVENTS_COMPLETE ? int(status) : int(fallback);
}

} // namespace

int ZLVCupsPrintSystem::findPrinter(const std::string& printer)
{
    if (printer.empty())
        return int(IPP_STATUS_ERROR_NOT_FOUND);
    return namedDestination(printer) ? 0 : lastErrorOr(IPP_STATUS_ERROR_NOT_FOUND);
}

std::optional<std::vector<std::string>> ZLVCupsPrintSystem::acceptedMimeTypes(const std::string& printer)
{
    const Destination destination = namedDestination(printer);
    if (!destination)
        return std::nullopt;
    const DestinationInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination.get()));
    if (!info)
        return std::nullopt;
    ipp_attribute_t* formats = cupsFindDestSupported(CUPS_HTTP_DEFAULT, destination.get(), info.get(), kDocumentFormat);
    if (!formats)
        return std::nullopt;
    std::vector<std::string> types;
    for (int index = 0; index < ippGetCount(formats); ++index) {
        if (const char* type = ippGetString(formats, index, nullptr))
            types.emplace_back(type);
    }
    return types;
}

int ZLVCupsPrintSystem::printFile(const std::string& printer, const std::string& path, const std::string& title,
                                  const std::string& mimeType, const std::vector<Option>& options)
{
    int optionCount = 0;
    cups_option_t* cupsOptions = nullptr;
    for (const Option& option : options)
        optionCount = cupsAddOption(option.name.c_str(), option.value.c_str(), optionCount, &cupsOptions);
    // The file goes as the type named, not as what the server would guess from its bytes.
    optionCount = cupsAddOption(kDocumentFormat, mimeType.c_str(), optionCount, &cupsOptions);
    const int job = cupsPrintFile(printer.c_str(), path.c_str(), title.c_str(), optionCount, cupsOptions);
    cupsFreeOptions(optionCount, cupsOptions);
    return job > 0 ? 0 : lastErrorOr(IPP_STATUS_ERROR_INTERNAL);
}

ZLVPrintSystem* zelvoCreatePrintSystem()
{
    return new ZLVCupsPrintSystem;
}
