/*
 * Builds a sample camera card under the caller's folder and opens the viewer's windows one by one
 * for tests. The constructor writes the card and publishes it through an environment variable,
 * which the destructor clears, so the object should outlive the windows that look for the card.
 * Each opener returns a keeper that owns the window or its controller, a plain pointer to the
 * window, and optional page callbacks. Fixtures that cannot be made end the run with qFatal,
 * whereas a window that is slow to settle only logs a warning and is returned as it is.
 */
#include "ViewerWindows.h"

#include "DriveRecordFixtures.h"
#include "MainWindowRig.h"

#include "app/ZLVAboutDialog.h"
#include "archive/window/ZLVLibraryWindow.h"
#include "archive/window/ZLVLibraryWindowController.h"
#include "controls/ZLVWindowCentring.h"
#include "display/ZLVMapWindowController.h"
#include "maintenance/window/ZLVFormatWindowController.h"
#include "maintenance/window/ZLVTimeSetupController.h"
#include "library/ZLVMediaScanner.h"
#include "library/ZLVTripGrouper.h"
#include "records/window/ZLVDriveRecordWindowController.h"
#include "render/ZLVRenderModule.h"
#include "render/ZLVRenderPlan.h"
#include "render/window/ZLVVideoExportController.h"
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
    // The file is closed when this function returns, so its content is complete before the caller
    // publishes the path.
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
    // The variable belongs to the whole process: with two objects alive, the later constructor
    // wins and either destructor clears it for both.
    qunsetenv("ZELVO_VOLUMES_FILE");
}

QString ViewerWindows::cardPath() const
{
    return m_root + QStringLiteral("/card");
}

void ViewerWindows::describeCard() const
{
    // Creates the card folder and DrvInfo in one call; both files below need their folder to
    // exist.
    QDir().mkpath(cardPath() + QStringLiteral("/DrvInfo"));
    _FILEDATA record;
    fillDefaultFileData(record);
    sealFileData(record);
    // This writer returns non-zero on failure, the reverse of writeSampleFlashRecordFile below,
    // which returns true on success.
    if (writeSettingFile(record, (cardPath() + QStringLiteral("/config.bin")).toStdString()))
        qFatal("cannot write the settings file");
    if (!writeSampleFlashRecordFile((cardPath() + QStringLiteral("/DrvInfo/zelvo_000.drv")).toStdString(), 5))
        qFatal("cannot write the drive-record file");
    // For the root /tmp/a the volume is mounted at /tmp/a/card, while its description goes to
    // /tmp/a/volumes.json, outside the card.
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
    // Converting to shared_ptr<void> keeps the original deleter, so dropping the keeper still
    // destroys the rig properly, and the window pointer dies with it.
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
    // The spy must exist before windowDidLoad, or a load that finishes early would go unrecorded.
    QSignalSpy loaded(window.get(), &ZLVSettingController::settingFileLoaded);
    window->windowDidLoad();
    showAndSettle(*window);
    // A negative tab index means no page has been chosen yet; once one has, the load is over and
    // waiting for another signal would only run into the timeout.
    if (window->lastSelectedTabIndex() < 0 && !loaded.wait(kPatienceMs))
        qWarning("the settings file was not read");
    if (!QTest::qWaitFor([&] { return !window->isLoading(); }, kPatienceMs))
        qWarning("the settings window stays covered");
    QList<std::function<void()>> pages;
    for (int tab = 0; tab < ZLVSettingController::kTabCount; ++tab) {
        // The tab is captured by value because the loop variable is gone when the page runs. The
        // window is a raw pointer, so pages may run only while the keeper is held.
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
    // The list may already have arrived during windowDidLoad or showAndSettle, and wait() would
    // not count that signal, so the spy is checked first.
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
    // Members are destroyed in reverse order: the controller goes first, and only then is the
    // folder it works on removed.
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

OpenedWindow ViewerWindows::videoExportWindow() const
{
    const QString folder = m_root + QStringLiteral("/recordings");
    // Only kind and start are given, so the other fields keep their defaults: front and rear
    // cameras, no audio, small pictures.
    MomentFixture moment{QStringLiteral("always"), QStringLiteral("2024-03-07 09:00:00")};
    moment.seconds = 2;
    if (!QDir().mkpath(folder) || !MainWindowRig::makeMoment(folder, moment).isEmpty())
        qFatal("cannot make the moment to render");
    const auto moments = ZLVTripGrouper::momentsOf(ZLVMediaScanner::scan(folder.toStdString()));
    std::string problem;
    ZLVVideoExportController::Drive drive;
    drive.wholeMoment = ZLVRenderPlan::ofMoment(moments.at(0), {}, problem);
    // The marked range covers the middle second of the two-second moment, from 0.5 to 1.5;
    // shortening the moment means moving these bounds as well.
    drive.markedRange = ZLVRenderPlan::ofMoment(moments.at(0), {0.5, 1.5}, problem);
    std::string error;
    const ZLVVideoRenderer* renderer = ZLVRenderModule::renderer(&error);
    if (!renderer)
        qFatal("the render module did not load: %s", error.c_str());

    // As "Export video..." opens it.
    auto window = std::make_shared<ZLVVideoExportController>();
    QSignalSpy previewed(window.get(), &ZLVVideoExportController::previewShown);
    window->open(drive, renderer, {}, folder);
    // The size has to be final before centring, which would otherwise place the window by its old
    // size.
    window->adjustSize();
    centreWindowOnScreen(*window);
    showAndSettle(*window);
    if (previewed.isEmpty() && !previewed.wait(kPatienceMs))
        qWarning("the video export window shows no preview");
    const QList<std::function<void()>> pages{[video = window.get(), folder] {
        QSignalSpy finished(video, &ZLVVideoExportController::finished);
        // The chooser is static and shared by all export windows, so it is put back right after
        // exportVideo; this relies on exportVideo asking for the file before it returns. The path
        // it gives lies in a folder "gone" that is not created here, with a name of 164
        // characters: 160 times x plus ".mp4".
        ZLVVideoExportController::setFileChooser([folder](QWidget*, const QString&) {
            return folder + QStringLiteral("/gone/") + QString(160, QLatin1Char('x')) + QStringLiteral(".mp4");
        });
        video->exportVideo();
        ZLVVideoExportController::setFileChooser({});
        // The render may fail inside exportVideo itself, so a finished signal already recorded
        // counts as the end.
        if (finished.isEmpty() && !finished.wait(kPatienceMs))
            qWarning("the failing render did not end");
    }};
    return {window, window.get(), pages};
}

OpenedWindow ViewerWindows::driveRecordWindow(const char* extension, bool (*writeSample)(const std::string&, int)) const
{
    // The extension keeps the samples apart: "drv" gives drive.drv and "obd" gives drive.obd, both
    // directly under the root and not on the card.
    const QString path = m_root + QStringLiteral("/drive.%1").arg(QLatin1String(extension));
    if (!writeSample(path.toStdString(), 5))
        qFatal("cannot write %s", qPrintable(path));
    auto window = std::make_shared<ZLVDriveRecordWindowController>(path);
    window->showWindow();
    // Polls the loading state instead of spying on a signal, so it does not matter whether loading
    // ended before or after this point.
    if (!QTest::qWaitFor([&] { return !window->isLoading(); }, kPatienceMs))
        qWarning("the drive-record window stays covered");
    return {window, window.get(), {}};
}
