/*
 * Finds a named function either among the symbols already in the process or in a shared library
 * loaded from a short list of paths, and gathers one reason for each path that fails.
 */
#include "ZLVModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

QStringList ZLVModuleLoader::candidatePaths(const QString& fileName, const QString& builtPath)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    QStringList paths {programDir.filePath(fileName),
                       QDir::cleanPath(programDir.filePath(QStringLiteral(ZELVO_MODULE_RELATIVE_DIR))
                                       + QLatin1Char('/') + fileName)};
    if (!builtPath.isEmpty())
        paths << builtPath;
    // Equal paths, such as a build path that is also the installed one, would otherwise be tried
    // and reported twice.
    paths.removeDuplicates();
    return paths;
}

ZLVModuleLoader::Entry ZLVModuleLoader::resolve(const QString& fileName, const char* entryName, const QString& builtPath)
{
    if (void* linked = dlsym(RTLD_DEFAULT, entryName))
        return {reinterpret_cast<QFunctionPointer>(linked), {}};
    QStringList errors;
    for (const QString& path : candidatePaths(fileName, builtPath)) {
        if (!QFileInfo::exists(path)) {
            errors << QStringLiteral("%1: not found").arg(path);
            continue;
        }
        QLibrary library(path);
        // The QLibrary object going out of scope does not unload the library, so the returned
        // pointer stays valid.
        if (QFunctionPointer function = library.resolve(entryName))
            return {function, {}};
        errors << library.errorString();
    }
    return {nullptr, errors.join(QStringLiteral("; "))};
}
