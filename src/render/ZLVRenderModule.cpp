/*
 * Resolves the render module's factory function on first use and keeps the renderer it makes, or
 * the error text, for later callers. Callers get a plain pointer that they must not delete, as the
 * static result owns the renderer.
 */
#include "ZLVRenderModule.h"

#include "platform/ZLVModuleLoader.h"
#include "render/ZLVVideoRenderer.h"

#include <memory>

namespace {

struct LoadedRenderer {
    std::unique_ptr<ZLVVideoRenderer> renderer;
    std::string error;
};

// Loaded once; the renderer lives as long as the program, like the module itself.
const LoadedRenderer& loaded()
{
    // A local static is initialised once even when threads race here. A failed load is kept too,
    // so later calls report the same error without trying again.
    static const LoadedRenderer result = [] {
        LoadedRenderer loading;
        const ZLVModuleLoader::Entry entry
            = ZLVModuleLoader::resolve(QString::fromStdString(ZLVRenderModule::fileName()), kZLVVideoRendererFactoryName,
                                       QStringLiteral(ZELVO_RENDER_MODULE_BUILT));
        if (auto factory = reinterpret_cast<ZLVVideoRendererFactory>(entry.function))
            loading.renderer.reset(factory());
        else
            loading.error = entry.error.toStdString();
        return loading;
    }();
    return result;
}

} // namespace

std::string ZLVRenderModule::fileName()
{
    return ZELVO_RENDER_MODULE_FILE;
}

const ZLVVideoRenderer* ZLVRenderModule::renderer(std::string* error)
{
    const LoadedRenderer& result = loaded();
    if (error)
        *error = result.error;
    return result.renderer.get();
}
