/*
 * Loads the map module on first need and puts its map, or a notice in its place, into a container
 * widget. All access goes through loaded(), whose static entry keeps the one result, so a failed
 * load is not tried again while the program runs.
 */
#include "ZLVMapModule.h"

#include "controls/ZLVStrings.h"
#include "display/ZLVMapDisplay.h"
#include "platform/ZLVLogging.h"
#include "platform/ZLVModuleLoader.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const ZLVModuleLoader::Entry& loaded()
{
    static const ZLVModuleLoader::Entry entry
        = ZLVModuleLoader::resolve(ZLVMapModule::fileName(), kZLVMapDisplayFactoryName);
    return entry;
}

ZLVMapDisplayFactory factory()
{
    return reinterpret_cast<ZLVMapDisplayFactory>(loaded().function);
}

QWidget* unavailableNotice(QWidget* parent)
{
    auto* notice = new QLabel(ZLVStrings::text("viewer.map_unavailable"), parent);
    notice->setObjectName(QStringLiteral("mapUnavailableNotice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    return notice;
}

} // namespace

QString ZLVMapModule::fileName()
{
    return QStringLiteral(ZELVO_MAP_MODULE_FILE);
}

ZLVMapDisplay* ZLVMapModule::placeIn(QWidget* container)
{
    ZLVMapDisplay* map = factory() ? factory()(container) : nullptr;
    if (!map)
        qCWarning(zlvMapLog).noquote() << "map module not loaded:" << loaded().error;
    // The container must not have a layout yet, since Qt does not install a second one.
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(map ? map->widget() : unavailableNotice(container));
    return map;
}

// Asking for the error also triggers the load if nothing has done so before.
QString ZLVMapModule::loadError()
{
    return loaded().error;
}
