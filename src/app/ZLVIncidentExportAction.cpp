/*
 * Turns the moment being played into a job for an export window. The button and the shortcut both
 * reach exportIncident, which fetches the moment, asks for a folder, gets the media tools and
 * starts a new window with all three. playedMoment builds such a moment from the engine, the media
 * list and the marked range. The folder chooser and the tools source are shared by the whole
 * process, so replacing one affects each instance.
 */
#include "ZLVIncidentExportAction.h"

#include "controls/ZLVStrings.h"
#include "evidence/ZLVEvidenceModule.h"
#include "library/ZLVMedia.h"
#include "library/ZLVTripGrouper.h"
#include "library/ZLVMediaList.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayer.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QToolButton>

#include <string>
#include <utility>

namespace {

QString chooseWithDialog(QWidget* parent, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parent, ZLVStrings::text("incident.choose_folder"), startFolder);
}

const ZLVMediaTools* toolsOfModule(QString* error)
{
    std::string reason;
    const ZLVMediaTools* tools = ZLVEvidenceModule::tools(&reason);
    // A caller that does not want the reason may pass null.
    if (error)
        *error = QString::fromStdString(reason);
    return tools;
}

// A static inside the function is built on first use, whatever the order in which other statics
// start. The setter assigns through the returned reference.
ZLVIncidentExportAction::FolderChooser& folderChooser()
{
    static ZLVIncidentExportAction::FolderChooser chooser = chooseWithDialog;
    return chooser;
}

ZLVIncidentExportAction::ToolsSource& toolsSource()
{
    static ZLVIncidentExportAction::ToolsSource source = toolsOfModule;
    return source;
}

} // namespace

ZLVIncidentExportAction::ZLVIncidentExportAction(QWidget& window, CurrentMoment currentMoment, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_currentMoment(std::move(currentMoment))
{
}

QString ZLVIncidentExportAction::startFolderFor(const QString& lastFolder)
{
    QString folder = QDir::cleanPath(
        QDir::current().absoluteFilePath(lastFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                                              : lastFolder));
    // Climbs one level at a time until a folder exists: with /home/a/Documents missing, the result
    // is /home/a. The root check ends the loop even when nothing on the way is a folder, and the
    // home folder is then the fallback.
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void ZLVIncidentExportAction::setFolderChooser(FolderChooser chooser)
{
    // An empty function brings the default dialog back.
    folderChooser() = chooser ? std::move(chooser) : FolderChooser(chooseWithDialog);
}

void ZLVIncidentExportAction::setToolsSource(ToolsSource source)
{
    toolsSource() = source ? std::move(source) : ToolsSource(toolsOfModule);
}

std::optional<ZLVIncidentExportController::Moment>
ZLVIncidentExportAction::playedMoment(const ZLVDualPlayerEngine& engine, const ZLVMediaList& list,
                                      const ZLVIncidentRangeController::Range& range)
{
    const ZLVPlayer& player = *engine.player1();
    // The index has to be checked for a negative value before the cast below, which would turn -1
    // into a huge unsigned number.
    if (!player.hasMedia() || engine.mediaIndex() < 0 || player.length() <= 0)
        return std::nullopt;
    const ZLVMediaPtr media = list.mediaAtIndex(static_cast<std::size_t>(engine.mediaIndex()));
    if (!media)
        return std::nullopt;
    ZLVIncidentExportController::Moment moment;
    // A pair may lack one side; its path then stays empty.
    if (const auto pair = list.findMediaPairOf(*media)) {
        moment.frontPath = pair->frontMedia ? pair->frontMedia->path : std::string();
        moment.rearPath = pair->rearMedia ? pair->rearMedia->path : std::string();
    } else {
        // A recording without a partner: the rear camera's goes under its own name.
        (media->mediaDirection == 1 ? moment.rearPath : moment.frontPath) = media->path;
    }
    moment.telemetry = engine.blackBoxData();
    // The player counts in milliseconds: 90500 becomes 90.5 seconds. The range stays in fractions
    // of that length.
    moment.lengthSeconds = static_cast<double>(player.length()) / 1000.0;
    moment.fromFraction = range.from;
    moment.toFraction = range.to;
    moment.recordingStart = ZLVTripGrouper::startOf(*media);
    return moment;
}

void ZLVIncidentExportAction::addControls(QBoxLayout& row, QWidget* before)
{
    auto* button = new QToolButton(row.parentWidget());
    button->setObjectName(QStringLiteral("exportIncidentButton"));
    // Like the other buttons of the head bar: the keyboard stays with the list and the players.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setIcon(ZLVStrings::image(QStringLiteral("icon_export_n")));
    button->setAccessibleName(ZLVStrings::text("incident.export_button"));
    button->setToolTip(ZLVStrings::text("incident.export_tooltip"));
    connect(button, &QToolButton::clicked, this, &ZLVIncidentExportAction::exportIncident);
    // Without `before` in the row the index is -1, and the button goes to the end.
    const int beforeIndex = before ? row.indexOf(before) : -1;
    row.insertWidget(beforeIndex < 0 ? row.count() : beforeIndex, button);

    auto* action = new QAction(&m_window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, &ZLVIncidentExportAction::exportIncident);
    m_window.addAction(action);
}

void ZLVIncidentExportAction::exportIncident()
{
    // One export at a time: while one runs, its window is brought to the front and nothing new is
    // asked.
    if (m_exportWindow && m_exportWindow->isRunning()) {
        m_exportWindow->raise();
        m_exportWindow->activateWindow();
        return;
    }
    // Fetched before the folder dialog, so the export takes the recordings and range as they were
    // when the user asked, even if they change while the dialog is open.
    const std::optional<ZLVIncidentExportController::Moment> moment = m_currentMoment();
    if (!moment) {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("ZELVO"), ZLVStrings::text("incident.nothing_played"),
                                    QMessageBox::Ok, &m_window);
        // open() does not block, so the box has to delete itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->open();
        return;
    }
    const QString folder = folderChooser()(&m_window, startFolderFor(m_lastFolder));
    // Cancelling keeps the folder remembered from last time.
    if (folder.isEmpty())
        return;
    m_lastFolder = folder;

    QString toolsError;
    // Null tools do not stop the export here; the window is started with them and the reason.
    const ZLVMediaTools* tools = toolsSource()(&toolsError);
    // The finished window is deleted later from the event loop. By then the QPointer follows the
    // new window, so that deletion does not clear it.
    if (m_exportWindow)
        m_exportWindow->deleteLater();
    m_exportWindow = new ZLVIncidentExportController(&m_window);
    m_exportWindow->show();
    m_exportWindow->start(*moment, folder, tools, toolsError);
}

