/*
 * Offers the video export from the main window and gathers what can be exported. The button and
 * the shortcut both end in exportVideo(), which asks the CurrentDrive callback for the drive and
 * opens one export window over it. playedDrive() builds such a drive from the player, the list and
 * the marked range. An export window whose render is running is brought forward instead of being
 * replaced.
 */
#include "ZLVVideoExportAction.h"

#include "app/ZLVIncidentExportAction.h"
#include "controls/ZLVStrings.h"
#include "controls/ZLVWindowCentring.h"
#include "library/ZLVMediaList.h"
#include "library/ZLVTripGrouper.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "render/ZLVRenderModule.h"
#include "render/ZLVRenderPlan.h"

#include <QAction>
#include <QBoxLayout>
#include <QMessageBox>
#include <QStandardPaths>
#include <QToolButton>

#include <algorithm>

namespace {

// Gathers the recordings behind the list's entries, passing over entries without one, and groups
// them again. Unless that gives exactly one trip the result is empty, and the export window then
// greys out the whole trip. The text in `problem` is not passed on.
std::vector<ZLVRenderSegment> tripSegments(const ZLVMediaList& list, const ZLVListTrip& listTrip)
{
    std::vector<ZLVMediaPtr> medias;
    for (const std::size_t entry : listTrip.entries) {
        if (ZLVMediaPtr media = list.mediaAtIndex(entry))
            medias.push_back(std::move(media));
    }
    const std::vector<ZLVTrip> trips = ZLVTripGrouper::tripsOf(medias);
    if (trips.size() != 1)
        return {};
    std::string problem;
    return ZLVRenderPlan::ofTrip(trips.front(), {}, problem);
}

} // namespace

ZLVVideoExportAction::ZLVVideoExportAction(QWidget& window, CurrentDrive currentDrive, QObject* parent)
    : QObject(parent), m_window(window), m_currentDrive(std::move(currentDrive))
{
}

// Returns nothing when no moment is played. Otherwise the whole moment is set, while the marked
// range and the trip stay empty when they do not apply.
std::optional<ZLVVideoExportController::Drive>
ZLVVideoExportAction::playedDrive(const ZLVDualPlayerEngine& engine, const ZLVMediaList& list,
                                  const ZLVIncidentRangeController::Range& range, const std::vector<ZLVListTrip>& listTrips)
{
    const auto moment = ZLVIncidentExportAction::playedMoment(engine, list, range);
    if (!moment)
        return std::nullopt;
    ZLVRenderSegment whole;
    whole.frontPath = moment->frontPath;
    whole.rearPath = moment->rearPath;
    const std::string& main = whole.mainPath();
    const std::size_t slash = main.find_last_of('/');
    const std::size_t dot = main.find_last_of('.');
    // The file name without folder or extension: "/a/b/clip.mp4" has its last slash at 4 and its
    // dot at 9, so 4 characters from 5 give "clip". A dot before the last slash belongs to a
    // folder and cuts nothing off.
    whole.title = main.substr(slash + 1, dot == std::string::npos || dot < slash ? std::string::npos : dot - slash - 1);
    whole.clockStart = moment->recordingStart.value_or(0);
    whole.lengthSeconds = moment->lengthSeconds;
    whole.toSeconds = moment->lengthSeconds;
    ZLVVideoExportController::Drive drive;
    drive.wholeMoment = {whole};
    // A range from 0 to 1 is the whole moment and is not offered as a marked one. From 0.25 to 0.5
    // of 60 seconds gives 15 to 30.
    if (moment->fromFraction > 0 || moment->toFraction < 1) {
        ZLVRenderSegment marked = whole;
        marked.fromSeconds = moment->fromFraction * moment->lengthSeconds;
        marked.toSeconds = moment->toFraction * moment->lengthSeconds;
        drive.markedRange = {marked};
    }
    const auto played = static_cast<std::size_t>(engine.mediaIndex());
    for (const ZLVListTrip& listTrip : listTrips) {
        if (std::find(listTrip.entries.begin(), listTrip.entries.end(), played) != listTrip.entries.end())
            drive.wholeTrip = tripSegments(list, listTrip);
    }
    return drive;
}

void ZLVVideoExportAction::addControls(QBoxLayout& row, QWidget* before)
{
    auto* button = new QToolButton(row.parentWidget());
    button->setObjectName(QStringLiteral("exportVideoButton"));
    // Like the other buttons of the head bar: the keyboard stays with the list and the players.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setIcon(ZLVStrings::image(QStringLiteral("icon_film_n")));
    button->setAccessibleName(ZLVStrings::text("video_export.button"));
    button->setToolTip(ZLVStrings::text("video_export.button_tooltip"));
    connect(button, &QToolButton::clicked, this, &ZLVVideoExportAction::exportVideo);
    // indexOf() gives -1 for a widget that is not in the row, so the button then goes to the end,
    // as it does without `before`.
    const int beforeIndex = before ? row.indexOf(before) : -1;
    row.insertWidget(beforeIndex < 0 ? row.count() : beforeIndex, button);

    auto* action = new QAction(&m_window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    // The shortcut works while the window is active, whichever of its widgets has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, &ZLVVideoExportAction::exportVideo);
    m_window.addAction(action);
}

void ZLVVideoExportAction::exportVideo()
{
    if (m_exportWindow && m_exportWindow->isRunning()) {
        m_exportWindow->raise();
        m_exportWindow->activateWindow();
        return;
    }
    const std::optional<ZLVVideoExportController::Drive> drive = m_currentDrive();
    if (!drive) {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("ZELVO"),
                                    ZLVStrings::text("video_export.nothing_played"), QMessageBox::Ok, &m_window);
        // open() returns at once, so the box has to delete itself when it is closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->open();
        return;
    }
    // Only an idle window gets here. It deletes itself after closing, and the pointer is free to
    // take the new one.
    if (m_exportWindow)
        m_exportWindow->close();
    m_exportWindow = new ZLVVideoExportController(&m_window);
    m_exportWindow->setAttribute(Qt::WA_DeleteOnClose);
    std::string error;
    // The renderer may be null. The window is opened all the same and shows the error in place of
    // the preview.
    const ZLVVideoRenderer* renderer = ZLVRenderModule::renderer(&error);
    m_exportWindow->open(*drive, renderer, QString::fromStdString(error),
                         ZLVIncidentExportAction::startFolderFor(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)));
    m_exportWindow->adjustSize();
    centreWindowOnScreen(*m_exportWindow);
    m_exportWindow->show();
}
