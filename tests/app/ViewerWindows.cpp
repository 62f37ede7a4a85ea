#include "ViewerWindows.h"

#include "DriveRecordFixtures.h"
#include "MainWindowRig.h"

#include "app/ZLVAboutDialog.h"
#include "archive/window/ZLVLibraryWindow.h"
#include "archive/window/ZLVLibraryWindowController.h"
#include "display/ZLVMapWindowController.h"
#include "maintenance/window/ZLVFormatWindowController.h"
#include "maintenance/window/ZLVTimeSetupController.h"
#include "records/window/ZLVDriveRecordWindowController.h"
#include "settings/ZLVFileData.h"
#include "settings/ZLVSettingFile.h"
#include "settings/window/ZLVSettingController.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeJson(const QString& path, const QJsonObject& root)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(QJsonDocument(root).toJson()) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

ViewerWindows::ViewerWindows(const QString& root) : m_root(root)
{
    describeCard();
}

ViewerWindows::~ViewerWindows()
{
    qunsetenv("ZELVO_VOLUMES_FILE");
}

QString ViewerWindows::cardPath() const
{
    return m_root + QStringLiteral("/card");
}

void ViewerWindows::describeCard() const
{
    QDir().mkpath(cardPath() + QStringLiteral("/DrvInfo"));
    _FILEDATA record;
    fillDefaultFileData(record);
    sealFileData(record);
    if (writeSettingFile(record, (cardPath() + QStringLiteral("/config.bin")).toStdString()))
        qFatal("cannot write the settings file");
    if (!writeSampleFlashRecordFile((cardPath() + QStringLiteral("/DrvInfo/zelvo_000.drv")).toStdString(), 5))
        qFatal("cannot write the drive-record file");
    const QJsonObject volume{{"volumeName", "ZELVO"}, {"mountedURL", cardPath()}, {"deviceFilePath", "sdx1"}};
    const QString description = m_root + QStringLiteral("/volumes.json");
    writeJson(description, QJsonObject{{"volumes", QJsonArray{volume}}});
    qputenv("ZELVO_VOLUMES_FILE", description.toUtf8());
}

void ViewerWindows::showAndSettle(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("%s was not exposed", window.metaObject()->className());
}

OpenedWindow ViewerWindows::mainWindow()
{
    auto rig = std::make_shared<MainWindowRig>();
    QWidget* window = &rig->window();
    showAndSettle(*window);
    return {rig, window, {}};
}

OpenedWindow ViewerWindows::mapWindow()
{
    auto map = std::make_shared<ZLVMapWindowController>();
    map->showWindow();
    return {map, map->window(), {}};
}

OpenedWindow ViewerWindows::settingsWindow()
{
    auto window = std::make_shared<ZLVSettingController>();
    QSignalSpy loaded(window.get(), &ZLVSettingController::settingFileLoaded);
    window->windowDidLoad();
    showAndSettle(*window);
    if (window->lastSelectedTabIndex() < 0 && !loaded.wait(kPatienceMs))
        qWarning("the settings file was not read");
    if (!QTest::qWaitFor([&] { return !window->isLoading(); }, kPatienceMs))
        qWarning("the settings window stays covered");
    QList<std::function<void()>> pages;
    for (int tab = 0; tab < ZLVSettingController::kTabCount; ++tab) {
        pages << [settings = window.get(), tab] {
            settings->changeViewController(tab);
            if (!QTest::qWaitFor([&] { return !settings->isLoading(); }, kPatienceMs))
                qWarning("settings page %d stays covered", tab);
        };
    }
    return {window, window.get(), pages};
}

OpenedWindow ViewerWindows::timeSetupWindow()
{
    auto window = std::make_shared<ZLVTimeSetupController>();
    window->windowDidLoad();
    showAndSettle(*window);
    return {window, window.get(), {}};
}

OpenedWindow ViewerWindows::formatWindow()
{
    auto window = std::make_shared<ZLVFormatWindowController>();
    QSignalSpy loaded(window.get(), &ZLVFormatWindowController::volumesLoaded);
    window->windowDidLoad();
    showAndSettle(*window);
    if (loaded.isEmpty() && !loaded.wait(kPatienceMs))
        qWarning("the volume list was not filled");
    return {window, window.get(), {}};
}

OpenedWindow ViewerWindows::aboutBox()
{
    auto window = std::make_shared<ZLVAboutDialog>();
    showAndSettle(*window);
    return {window, window.get(), {}};
}

OpenedWindow ViewerWindows::libraryWindow()
{
    struct Kept {
        QTemporaryDir folder;
        std::unique_ptr<ZLVLibraryWindowController> controller;
    };
    auto kept = std::make_shared<Kept>();
    kept->controller = std::make_unique<ZLVLibraryWindowController>(kept->folder.path());
    kept->controller->showAll();
    showAndSettle(*kept->controller->window());
    return {kept, kept->controller->window(), {}};
}

OpenedWindow ViewerWindows::driveRecordWindow(const char* extension, bool (*writeSample)(const std::string&, int)) const
{
    const QString path = m_root + QStringLiteral("/drive.%1").arg(QLatin1String(extension));
    if (!writeSample(path.toStdString(), 5))
        qFatal("cannot write %s", qPrintable(path));
    auto window = std::make_shared<ZLVDriveRecordWindowController>(path);
    window->showWindow();
    if (!QTest::qWaitFor([&] { return !window->isLoading(); }, kPatienceMs))
        qWarning("the drive-record window stays covered");
    return {window, window.get(), {}};
}
