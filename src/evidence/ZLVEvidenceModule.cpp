/*
 * Resolves the module's factory function by name, calls it once and hands out the tools it makes.
 * The outcome, tools or error text, is kept in one static object that later calls share, so a
 * failed load is remembered and not tried again.
 */
#include "ZLVEvidenceModule.h"

#include "evidence/ZLVMediaTools.h"
#include "platform/ZLVModuleLoader.h"

#include <memory>

namespace {

struct LoadedTools {
    std::unique_ptr<ZLVMediaTools> tools;
    std::string error;
};

// Loaded once; the tools live as long as the program, like the module itself.
const LoadedTools& loaded()
{
    // Initialising a function's static is thread-safe, so callers on several threads get the same
    // tools.
    static const LoadedTools result = [] {
        LoadedTools loading;
        const ZLVModuleLoader::Entry entry
            = ZLVModuleLoader::resolve(QString::fromStdString(ZLVEvidenceModule::fileName()), kZLVMediaToolsFactoryName,
                                       QStringLiteral(ZELVO_EVIDENCE_MODULE_BUILT));
        if (auto factory = reinterpret_cast<ZLVMediaToolsFactory>(entry.function))
            loading.tools.reset(factory());
        else
            loading.error = entry.error.toStdString();
        return loading;
    }();
    return result;
}

} // namespace

std::string ZLVEvidenceModule::fileName()
{
    return ZELVO_EVIDENCE_MODULE_FILE;
}

const ZLVMediaTools* ZLVEvidenceModule::tools(std::string* error)
{
    const LoadedTools& result = loaded();
    // Written on success too, which clears a text left there from before. The returned pointer
    // stays owned by the static object, so callers must not delete it.
    if (error)
        *error = result.error;
    return result.tools.get();
}
