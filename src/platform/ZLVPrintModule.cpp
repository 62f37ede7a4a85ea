#include "ZLVPrintModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {

using PrintSystemFactory = ZLVPrintSystem* (*)();
constexpr char kFactoryName[] = "zelvoCreatePrintSystem";

struct LoadResult {
    PrintSystemFactory factory = nullptr;
    QString error;
};

QStringList candidatePaths()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString installed = QDir::cleanPath(programDir.filePath(QStringLiteral(ZELVO_PRINT_MODULE_RELATIVE_DIR))
                                              + QLatin1Char('/') + QStringLiteral(ZELVO_PRINT_MODULE_FILE));
    return {installed, QStringLiteral(ZELVO_PRINT_MODULE_BUILT)};
}

LoadResult loadFactory()
{
    QStringList errors;
    for (const QString& path : candidatePaths()) {
        if (!QFileInfo::exists(path)) {
            errors << QStringLiteral("%1: not found").arg(path);
            continue;
        }
        QLibrary library(path);
        if (auto factory = reinterpret_cast<PrintSystemFactory>(library.resolve(kFactoryName)))
            return {factory, {}};
        errors << library.errorString();
    }
    return {nullptr, errors.join(QStringLiteral("; "))};
}

const LoadResult& loaded()
{
    static const LoadResult result = [] {
        LoadResult loading = loadFactory();
        if (!loading.factory)
            qWarning().noquote() << "print module not loaded:" << loading.error;
        return loading;
    }();
    return result;
}

} // namespace

ZLVPrintSystem* ZLVPrintModule::system()
{
    if (!m_tried) {
        m_tried = true;
        if (loaded().factory)
            m_system.reset(loaded().factory());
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
