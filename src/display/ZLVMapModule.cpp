#include "ZLVMapModule.h"

#include "controls/ZLVStrings.h"
#include "display/ZLVMapDisplay.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibrary>

#include <dlfcn.h>

namespace {

struct LoadResult {
    ZLVMapDisplayFactory factory = nullptr;
    QString error;
};

QStringList candidatePaths()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.filePath(ZLVMapModule::fileName()),
            QDir::cleanPath(programDir.filePath(ZLVMapModule::installedRelativeDir()) + QLatin1Char('/')
                            + ZLVMapModule::fileName())};
}

LoadResult loadFactory()
{
    // A program linked with the module has it already.
    if (void* linked = dlsym(RTLD_DEFAULT, kZLVMapDisplayFactoryName))
        return {reinterpret_cast<ZLVMapDisplayFactory>(linked), {}};
    QStringList errors;
    for (const QString& path : candidatePaths()) {
        if (!QFileInfo::exists(path)) {
            errors << QStringLiteral("%1: not found").arg(path);
            continue;
        }
        QLibrary library(path);
        if (auto factory = reinterpret_cast<ZLVMapDisplayFactory>(library.resolve(kZLVMapDisplayFactoryName)))
            return {factory, {}};
        errors << library.errorString();
    }
    return {nullptr, errors.join(QStringLiteral("; "))};
}

const LoadResult& loaded()
{
    static const LoadResult result = loadFactory();
    return result;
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

QString ZLVMapModule::installedRelativeDir()
{
    return QStringLiteral(ZELVO_MAP_MODULE_RELATIVE_DIR);
}

ZLVMapDisplay* ZLVMapModule::placeIn(QWidget* container)
{
    ZLVMapDisplay* map = loaded().factory ? loaded().factory(container) : nullptr;
    if (!map)
        qWarning().noquote() << "map module not loaded:" << loaded().error;
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(map ? map->widget() : unavailableNotice(container));
    return map;
}

QString ZLVMapModule::loadError()
{
    return loaded().error;
}
