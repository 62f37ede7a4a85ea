#include "ZLVPrintModule.h"
#include "ZLVModuleLoader.h"

#include <QDebug>

namespace {

using PrintSystemFactory = ZLVPrintSystem* (*)();
constexpr char kFactoryName[] = "zelvoCreatePrintSystem";

const ZLVModuleLoader::Entry& loaded()
{
    static const ZLVModuleLoader::Entry entry = [] {
        ZLVModuleLoader::Entry loading = ZLVModuleLoader::resolve(
            QStringLiteral(ZELVO_PRINT_MODULE_FILE), kFactoryName, QStringLiteral(ZELVO_PRINT_MODULE_BUILT));
        if (!loading.function)
            qWarning().noquote() << "print module not loaded:" << loading.error;
        return loading;
    }();
    return entry;
}

} // namespace

ZLVPrintSystem* ZLVPrintModule::system()
{
    if (!m_tried) {
        m_tried = true;
        if (auto factory = reinterpret_cast<PrintSystemFactory>(loaded().function))
            m_system.reset(factory());
    }
    return m_system.get();
}

int ZLVPrintModule::findPrinter(const std::string& printer)
{
    ZLVPrintSystem* cups = system();
    return cups ? cups->findPrinter(printer) : kModuleUnavailable;
}

std::optional<std::vector<std::string>> ZLVPrintModule::acceptedMimeTypes(const std::string& printer)
{
    ZLVPrintSystem* cups = system();
    return cups ? cups->acceptedMimeTypes(printer) : std::nullopt;
}

int ZLVPrintModule::printFile(const std::string& printer, const std::string& path, const std::string& title,
                              const std::string& mimeType, const std::vector<Option>& options)
{
    ZLVPrintSystem* cups = system();
    return cups ? cups->printFile(printer, path, title, mimeType, options) : kModuleUnavailable;
}

QString ZLVPrintModule::loadError()
{
    return loaded().error;
}
