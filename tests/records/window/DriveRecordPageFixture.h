#pragma once

// What the drive-record page tests share: sample files of either format written by the fixture
// writers, the page of a format, and waiting for a page's read.
#include "DriveRecordFixtures.h"
#include "records/ZLVDriveRecordFile.h"
#include "records/window/ZLVDriveRecordPageViewController.h"
#include "records/window/ZLVDriveRecordWindowController.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QWidget>

#include <memory>

// Generous bounds for a worker or a window to get done; a test that reaches one has failed.
constexpr int kReadPatienceMs = 30000;

struct DriveRecordFormat {
    const char* extension;
    bool (*writeSample)(const std::string& path, int count);
};

inline const DriveRecordFormat kFlashFormat{"drv", writeSampleFlashRecordFile};
inline const DriveRecordFormat kObdFormat{"obd", writeSampleObdRecordFile};

inline QString sampleFile(const QString& folder, const DriveRecordFormat& format, int count,
                          const QString& name = QStringLiteral("zelvo_000"))
{
    const QString path = QStringLiteral("%1/%2.%3").arg(folder, name, QLatin1String(format.extension));
    if (!format.writeSample(path.toStdString(), count))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The page a host would make for the file, not yet shown.
inline std::unique_ptr<ZLVDriveRecordPageViewController> pageFor(const QString& path)
{
    std::unique_ptr<ZLVDriveRecordPageViewController> page(ZLVDriveRecordWindowController::createPageForPath(path));
    if (!page)
        qFatal("no page for %s", qPrintable(path));
    page->resize(900, 480);
    return page;
}

// The core's own reading of the file, to compare the page with.
inline std::unique_ptr<ZLVDriveRecordFile> coreReading(const QString& path)
{
    auto file = ZLVDriveRecordFile::createForPath(path.toStdString());
    std::string error;
    if (!file || !file->readFile(path.toStdString(), error))
        qFatal("the core cannot read %s: %s", qPrintable(path), error.c_str());
    return file;
}

// Starts a read of path and waits for its end; the page's result flag.
inline bool readInto(ZLVDriveRecordPageViewController& page, const QString& path)
{
    QSignalSpy loaded(&page, &ZLVDriveRecordPageViewController::flashDataFileLoaded);
    page.setFlashDataFilePath(path);
    page.loadFlashDataFile();
    if (!loaded.wait(kReadPatienceMs))
        qFatal("the read of %s never ended", qPrintable(path));
    return loaded.first().first().toBool();
}

inline QFileDialog* openPanel(QWidget* window, const char* name)
{
    for (QFileDialog* panel : window->findChildren<QFileDialog*>(QLatin1String(name)))
        if (panel->isVisible())
            return panel;
    return nullptr;
}

inline QMessageBox* openAlert(QWidget* window)
{
    for (QMessageBox* box : window->findChildren<QMessageBox*>(QStringLiteral("alertSheet")))
        if (box->isVisible())
            return box;
    return nullptr;
}

// Chooses path in a shown file panel, as a user typing it and confirming would.
inline void choose(QFileDialog* panel, const QString& path)
{
    panel->selectFile(path);
    static_cast<QDialog*>(panel)->accept();
}
