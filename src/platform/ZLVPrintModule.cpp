/*
 * Passes print requests on to an object made by a factory function in a separately loaded library.
 * The looked-up entry points are shared by the whole process, while each ZLVPrintModule makes a
 * print system of its own through system(). A request that gets null from there answers with its
 * failure value instead of forwarding.
 */
#include "ZLVPrintModule.h"

#include "ZLVModuleLoader.h"
#include "platform/ZLVLogging.h"

#include <QDebug>

namespace {

using PrintSystemFactory = ZLVPrintSystem* (*)();
using PrintPanelFactory = ZLVPrintPanel* (*)();
// These must match the module's extern "C" names exactly, and the factory types above its
// signatures, since the casts check nothing.
constexpr char kSystemFactoryName[] = "zelvoCreatePrintSystem";
constexpr char kPanelFactoryName[] = "zelvoCreatePrintPanel";

ZLVModuleLoader::Entry load(const char* entryName)
{
    ZLVModuleLoader::Entry loading = ZLVModuleLoader::resolve(QStringLiteral(ZELVO_PRINT_MODULE_FILE), entryName,
                                                              QStringLiteral(ZELVO_PRINT_MODULE_BUILT));
    if (!loading.function)
        qCWarning(zlvPrintLog).noquote() << "print module not loaded:" << loading.error;
    return loading;
}

// Each entry point is looked up once; a module that failed to load is reported once for each.
const ZLVModuleLoader::Entry& loadedSystem()
{
    // The static also keeps a failed result, so a module put in place later is not found until the
    // program restarts.
    static const ZLVModuleLoader::Entry entry = load(kSystemFactoryName);
    return entry;
}

const ZLVModuleLoader::Entry& loadedPanel()
{
    static const ZLVModuleLoader::Entry entry = load(kPanelFactoryName);
    return entry;
}

} // namespace

ZLVPrintSystem* ZLVPrintModule::system()
{
    if (!m_tried) {
        // Set before the attempt, so that neither a failed lookup nor a null from the factory is
        // tried again.
        m_tried = true;
        if (auto factory = reinterpret_cast<PrintSystemFactory>(loadedSystem().function))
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

std::unique_ptr<ZLVPrintPanel> ZLVPrintModule::createPanel()
{
    // Only the lookup is shared: each call makes a new panel, which the caller owns.
    auto factory = reinterpret_cast<PrintPanelFactory>(loadedPanel().function);
    return std::unique_ptr<ZLVPrintPanel>(factory ? factory() : nullptr);
}

QString ZLVPrintModule::loadError()
{
    return loadedSystem().error;
}
