/*
 * Assembles the viewer's window and connects its parts: the media list, the two players and their
 * engine, the recording table, the map, the readouts and the export actions. Opening a path starts
 * a scan, whose result comes back through mediaListChanged and refills the table. A play request
 * goes through the engine, which calls back here for the loading bar, logos, volume and graph.
 * Play information then drives the sliders, time label and readouts. The map view and readouts are
 * made only after the first paint, so the methods that use them first check that they exist.
 */
#include "ZLVAppDelegate.h"

#include "ui_ZLVAppDelegate.h"

#include "app/CustomWindow.h"
#include "app/ZLVCardWatch.h"
#include "app/ZLVAboutDialog.h"
#include "app/ZLVFrameCaptureController.h"
#include "app/ZLVDarkPalette.h"
#include "app/ZLVEmptyStateView.h"
#include "app/ZLVEventMarkersController.h"
#include "app/ZLVFileNameDelegate.h"
#include "app/ZLVFullScreenEscape.h"
#include "app/ZLVIncidentExportAction.h"
#include "app/ZLVIncidentRangeController.h"
#include "app/ZLVListKeys.h"
#include "app/ZLVMediaListModel.h"
#include "app/ZLVOpenCardDialog.h"
#include "app/ZLVTripListController.h"
#include "app/ZLVTripListReader.h"
#include "render/window/ZLVVideoExportAction.h"
#include "app/ZLVTripMapController.h"
#include "app/ZLVVolumeWatch.h"
#include "app/ZLVWindowLayout.h"
#include "controls/ZLVPositionSlider.h"
#include "controls/ZLVScreenKeeper.h"
#include "controls/ZLVStrings.h"
#include "display/GraphView.h"
#include "display/ZLVMapDisplay.h"
#include "display/ZLVMapModule.h"
#include "display/ZLVTelemetryReadout.h"
#include "library/ZLVMedia.h"
#include "library/ZLVMediaList.h"
#include "maintenance/window/ZLVTimeSetupController.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayInfo.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVVideoView.h"
#include "platform/ZLVVolumeSource.h"
#include "settings/ZLVSettingCard.h"
#include "settings/window/ZLVSettingController.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Sliders hold whole numbers, so a play position from 0 to 1 is scaled: 0.25 is shown as 250 and
// read back as 0.25.
constexpr int kSliderSteps = 1000;
// Each size step changes width and height by a fifth of the minimum window size, not of the
// current size.
constexpr double kSizeStepFactor = 0.2;
// Height that an enlarged window must leave free on its screen; a step that would use more goes to
// full screen instead.
constexpr int kScreenHeightReserve = 100;
constexpr int kSwapAnimationMs = 1500;
constexpr int kReadoutFieldWidth = 96;

// Fractions of a second are cut off and negative times count as zero. Minutes do not roll over
// into hours: 125000 ms gives 02:05 and 3725000 ms gives 62:05.
QString formatClock(qint64 milliseconds)
{
    const qint64 seconds = std::max<qint64>(0, milliseconds) / 1000;
    return QString::asprintf("%02lld:%02lld", seconds / 60, seconds % 60);
}

// What a scan left out of the list and why, for the user; empty when it left out nothing.
QString scanOmissionNotice(const ZLVMediaScanner::Omissions& omitted, std::size_t listed)
{
    QStringList lines;
    // The second number is the total found: 100 listed and 20 over the cap are reported as 100 of
    // 120.
    if (omitted.recordingsOverCap > 0)
        lines << ZLVStrings::format("viewer.scan_over_cap_fmt", listed, listed + omitted.recordingsOverCap,
                                    ZLVMediaScanner::kMediaCap);
    // The count covers the unreadable folders together, while the path and the system's error text
    // describe the first one only.
    if (omitted.unreadableFolders > 0)
        lines << ZLVStrings::format("viewer.scan_unreadable_fmt", omitted.unreadableFolders,
                                    QDir::toNativeSeparators(QString::fromStdString(omitted.firstUnreadableFolder)),
                                    QString::fromLocal8Bit(std::strerror(omitted.firstUnreadableError)));
    if (omitted.overlongPaths > 0)
        lines << ZLVStrings::format("viewer.scan_overlong_fmt", omitted.overlongPaths);
    // An empty result is the signal for mediaListChanged to show no message, so the heading is
    // added only when at least one line exists.
    return lines.isEmpty() ? QString() : ZLVStrings::text("viewer.scan_left_out") + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

// Most controls of the window show only an image or a number, so a screen reader needs a name for
// each, and the pointer a tip; both come from the string table, not from the form.
void nameControls(Ui::ZLVAppDelegate& ui)
{
    // Both play buttons and both position sliders share their keys, so the full-screen controls
    // are announced like the windowed ones. The readout fields use one key as name and tip.
    const struct {
        QWidget* control;
        const char* nameKey;
        const char* toolTipKey;  // none where the control's parts have their own
    } controls[] = {
        {ui.openFolderButton, "viewer.open_folder", "viewer.open_folder_tip"},
        {ui.timeSetupButton, "viewer.time_setup", "viewer.time_setup_tip"},
        {ui.settingsButton, "viewer.settings", "viewer.settings_tip"},
        {ui.gsensorXField, "viewer.gsensor_x", "viewer.gsensor_x"},
        {ui.gsensorYField, "viewer.gsensor_y", "viewer.gsensor_y"},
        {ui.gsensorZField, "viewer.gsensor_z", "viewer.gsensor_z"},
        {ui.speedField, "viewer.speed", "viewer.speed"},
        {ui.hdopField, "viewer.hdop", "viewer.hdop"},
        {ui.sateliteField, "viewer.satellites", "viewer.satellites"},
        {ui.videoPositionSlider, "viewer.position", "viewer.position_tip"},
        {ui.playButton, "viewer.play", "viewer.play_tip"},
        {ui.jumpBackwardButton, "viewer.jump_backward", "viewer.jump_backward_tip"},
        {ui.jumpForwardButton, "viewer.jump_forward", "viewer.jump_forward_tip"},
        {ui.decreaseSpeedButton, "viewer.slower", "viewer.slower_tip"},
        {ui.speedTextButton, "viewer.speed_step", "viewer.speed_step_tip"},
        {ui.increaseSpeedButton, "viewer.faster", "viewer.faster_tip"},
        {ui.sizeDownButton, "viewer.size_down", "viewer.size_down_tip"},
        {ui.sizeTextButton, "viewer.size_text", "viewer.size_text_tip"},
        {ui.sizeUpButton, "viewer.size_up", "viewer.size_up_tip"},
        {ui.volumeDownButton, "viewer.volume_down", "viewer.volume_down_tip"},
        {ui.volumeSlider, "viewer.volume", "viewer.volume_tip"},
        {ui.volumeUpButton, "viewer.volume_up", "viewer.volume_up_tip"},
        {ui.fullScreenButton, "viewer.full_screen", "viewer.full_screen_tip"},
        {ui.playButtonForFullScreen, "viewer.play", "viewer.play_tip"},
        {ui.videoPositionSliderForFullScreen, "viewer.position", "viewer.position_tip"},
        {ui.leaveFullScreenButton, "viewer.leave_full_screen", "viewer.leave_full_screen_tip"},
        {ui.recordButtonImageView, "viewer.show_list", "viewer.show_list_tip"},
        {ui.informationButtonImageView, "viewer.show_map", "viewer.show_map_tip"},
        {ui.audioToggleButton, "viewer.audio_toggle", "viewer.audio_toggle_tip"},
        {ui.swapButton, "viewer.swap", "viewer.swap_tip"},
        // The rows carry their own tips.
        {ui.mediaListTableView, "viewer.recording_list", nullptr},
    };
    for (const auto& entry : controls) {
        entry.control->setAccessibleName(ZLVStrings::text(entry.nameKey));
        if (entry.toolTipKey)
            entry.control->setToolTip(ZLVStrings::text(entry.toolTipKey));
    }
}

} // namespace

// The form is set up in a plain box inside the window instead of in the window itself;
// layoutWindow stretches that box over the window. awakeFromNib comes last because it needs the
// form's widgets.
ZLVAppDelegate::ZLVAppDelegate(QObject* parent)
    : QObject(parent)
    , m_window(std::make_unique<CustomWindow>())
    , m_ui(std::make_unique<Ui::ZLVAppDelegate>())
{
    m_backgroundBox = new QWidget(m_window.get());
    m_ui->setupUi(m_backgroundBox);
    m_window->setStyleSheet(ZLVStrings::styleSheet());
    // Dialogs and file choosers are drawn from the palette where the style sheet does not reach.
    ZLVDarkPalette::apply();
    awakeFromNib();
}

// Playback and card watching end first, while the video views and the window they use still exist.
ZLVAppDelegate::~ZLVAppDelegate()
{
    die();
    // The window outlives the form's pointers (members go in reverse order): events sent while
    // its widgets are taken down must not reach this filter.
    m_ui->mediaListTableView->viewport()->removeEventFilter(this);
    m_window->removeEventFilter(this);
}

// The order follows the dependencies: views before the players that draw into them, players, list
// and play information before the engine, and the engine before the table, whose trip list takes a
// reference to it. setupInitialValues connects all of these and so comes last.
void ZLVAppDelegate::awakeFromNib()
{
    Ui::ZLVAppDelegate& ui = *m_ui;
    m_video1View = new ZLVVideoView(ui.videoContainerView);
    m_video2View = new ZLVVideoView(ui.subVideoBox);
    m_player1 = new ZLVPlayer(*m_video1View, this);
    m_player2 = new ZLVPlayer(*m_video2View, this);
    m_playInfo = new ZLVPlayInfo(this);
    m_mediaList = new ZLVMediaList(this);

    // The map panel moves into the box that holds the recording table, since the two take turns in
    // the same place. Reparenting hides a widget; updateSideViewButton later decides which of the
    // two is visible.
    ui.mapContainerView->setParent(ui.mediaListBox);
    m_graphView = new GraphView(ui.graphContainer);
    m_graphView->setAccessibleName(ZLVStrings::text("viewer.graph"));
    m_graphView->setToolTip(ZLVStrings::text("viewer.map_click_hint"));
    auto* graphLayout = new QHBoxLayout(ui.graphContainer);
    graphLayout->setContentsMargins(0, 0, 0, 0);
    graphLayout->addWidget(m_graphView);
    m_mapStatusLabel = new QLabel(ui.mapContainerBottomView);
    m_mapStatusLabel->setObjectName(QStringLiteral("mapStatusLabel"));
    // Wrapping lets a long translated sentence grow downwards instead of widening the panel.
    m_mapStatusLabel->setWordWrap(true);
    auto* statusLayout = new QHBoxLayout(ui.mapContainerBottomView);
    statusLayout->setContentsMargins(8, 4, 8, 4);
    statusLayout->addWidget(m_mapStatusLabel);
    // A fixed width keeps the row of readouts from shifting as the numbers change.
    for (QLineEdit* field : {ui.gsensorXField, ui.gsensorYField, ui.gsensorZField, ui.speedField, ui.hdopField,
                             ui.sateliteField})
        field->setFixedWidth(kReadoutFieldWidth);
    ZLVTelemetryReadout::addGpsCaptions(*ui.readoutLayout, {ui.gsensorXField, ui.gsensorYField, ui.gsensorZField,
                                                            ui.speedField, ui.hdopField, ui.sateliteField});
    ui.player1BackgroundView->setBackgroundNineImageName(QStringLiteral("v1"));
    ui.player1BackgroundView->setLogoImage(ZLVStrings::pixmap(QStringLiteral("v1_front_logo")));
    ui.player2BackgroundView->setBackgroundNineImageName(QStringLiteral("v2"));
    ui.player2BackgroundView->setLogoImage(ZLVStrings::pixmap(QStringLiteral("v2_rear_logo")));
    const QPixmap barImage = ZLVStrings::pixmap(QStringLiteral("bottom-background"));
    ui.mediaControlBoxForFullScreen->setImagesLeft(barImage, barImage, barImage);
    ui.leaveFullScreenButton->setImageName(QStringLiteral("icon_close_n"));
    m_window->addWindowButtons(*ui.headLayout);

    m_engine = new ZLVDualPlayerEngine(m_player1, m_player2, m_mediaList, m_playInfo, this, this);
    nameControls(ui);
    initMediaListTableView();
    setupInitialValues();
}

// Sets up the table, its model and everything that reacts to a row. The model must be set before
// the column modes, which refer to its columns.
void ZLVAppDelegate::initMediaListTableView()
{
    QTableView* table = m_ui->mediaListTableView;
    m_tableModel = new ZLVMediaListModel(m_mediaList, this);
    table->setModel(m_tableModel);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With one row selected at most, playOrStart and changeAndPlay can take the first selected row
    // without further checks.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(22);
    // The short columns take their content's width and the name the rest.
    for (const int column : {ZLVMediaListModel::SaveMode, ZLVMediaListModel::Date, ZLVMediaListModel::Time})
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(ZLVMediaListModel::File, QHeaderView::Stretch);
    // File names differ at their end (time and camera): where a name does not fit, its start goes.
    table->setItemDelegateForColumn(ZLVMediaListModel::File, new ZLVFileNameDelegate(table));
    table->setIconSize(QSize(24, 16));
    // A folder or a recording dropped on the table opens like one dropped on the window.
    table->viewport()->setAcceptDrops(true);
    // In a Qt item view drag and drop events reach the viewport, not the table itself, so the
    // filter has to sit there.
    table->viewport()->installEventFilter(this);
    // A double click and the key handler's play request end in the same slot, which reads the
    // selection instead of the index it was sent.
    connect(table, &QTableView::doubleClicked, this, &ZLVAppDelegate::changeAndPlay);
    auto* keys = new ZLVListKeys(*table);
    connect(keys, &ZLVListKeys::playRequested, this, &ZLVAppDelegate::changeAndPlay);
    m_tripList = new ZLVTripListController(*table, *m_tableModel, *m_mediaList, *m_engine, *keys, this);
    // The index after the information button places the trip toggle directly next to it.
    m_tripList->addToggle(*m_ui->sideButtonLayout, m_ui->sideButtonLayout->indexOf(m_ui->informationButtonImageView) + 1);
    connect(this, &ZLVAppDelegate::cardOpened, m_tripList, &ZLVTripListController::cardOpened);
    connect(this, &ZLVAppDelegate::mediaListReloaded, m_tripList, &ZLVTripListController::listReloaded);

    // A child of the viewport, so it covers only the area of the rows. No layout manages it; its
    // size is set by hand whenever the table's changes.
    m_emptyState = new ZLVEmptyStateView(table->viewport());
    connect(m_emptyState, &ZLVEmptyStateView::openDialogRequested, this, &ZLVAppDelegate::openMediaDirectoryDialog);
    connect(m_emptyState, &ZLVEmptyStateView::cardChosen, this, &ZLVAppDelegate::openPath);
    updateEmptyState();
}

// Runs once, after the engine, table and trip list exist. Signals are connected before the first
// values are set, so those values pass through the same handlers as later ones.
void ZLVAppDelegate::setupInitialValues()
{
    connect(m_mediaList, &ZLVMediaList::mediaListChanged, this, &ZLVAppDelegate::mediaListChanged);
    // The list follows the card: files deleted or added by another program, a format, the card
    // taken out or unmounted.
    m_cardWatch = new ZLVCardWatch(new ZLVVolumeWatch(this), this);
    // The flag goes up before the rescan, because mediaListChanged reads it to tell a changed card
    // from a newly opened one. In the other order a rescan could switch the view and announce
    // omissions again.
    connect(m_cardWatch, &ZLVCardWatch::recordingsMayHaveChanged, this, [this] {
        m_followingCard = true;
        m_mediaList->rescan();
    });
    observePlayInfo();
    connectControls();
    m_frameCapture = new ZLVFrameCaptureController(*m_player1, *m_window, this);
    m_frameCapture->addControls(*m_ui->controlRowLayout, m_ui->fullScreenButton);
    // Both sliders get the marks, so the windowed and the full-screen bar show the same events;
    // choosing one seeks like any other jump.
    m_eventMarkers = std::make_unique<ZLVEventMarkersController>(
        *m_mediaList, std::vector<ZLVPositionSlider*>{m_ui->videoPositionSlider, m_ui->videoPositionSliderForFullScreen},
        [this](double fraction) { seekToPosition(fraction); });
    connect(this, &ZLVAppDelegate::cardOpened, this, [this] { m_eventMarkers->cardOpened(); });
    m_incidentRange = new ZLVIncidentRangeController(
        {m_ui->videoPositionSlider, m_ui->videoPositionSliderForFullScreen}, [this] { return m_engine->shownPosition(); }, this);
    m_incidentRange->addShortcuts(*m_window);
    // The export action gets a function and not a value: the moment and range are read when it
    // asks, not when the window is built.
    m_incidentExport = new ZLVIncidentExportAction(*m_window, [this] {
        return ZLVIncidentExportAction::playedMoment(*m_engine, *m_mediaList, m_incidentRange->range());
    }, this);
    m_incidentExport->addControls(*m_ui->headLayout, m_ui->timeSetupButton);
    // "Export video...": the same moment and range, and its trip while the list shows trips.
    auto listTrips = std::make_shared<std::vector<ZLVListTrip>>();
    // The three functions outlive this method, so they share the trips through a counted pointer:
    // one fills the list, one empties it and one hands out a copy.
    connect(&m_tripList->reader(), &ZLVTripListReader::tripsRead, this,
            [listTrips](const std::vector<ZLVListTrip>& trips) { *listTrips = trips; });
    // Trips of the previous card must not be offered with the new one, so the list is empty until
    // the reader reports again.
    connect(this, &ZLVAppDelegate::cardOpened, this, [listTrips] { listTrips->clear(); });
    m_videoExport = new ZLVVideoExportAction(*m_window, [this, listTrips] {
        return ZLVVideoExportAction::playedDrive(*m_engine, *m_mediaList, m_incidentRange->range(),
                                                 m_tripList->tripsShown() ? *listTrips : std::vector<ZLVListTrip>());
    }, this);
    m_videoExport->addControls(*m_ui->headLayout, m_ui->timeSetupButton);
    // A route click plays its recording as a double-click on the recording's row does.
    m_tripMap = new ZLVTripMapController(
        *m_mediaList, [this](std::size_t entry) { m_engine->changeAndPlay(static_cast<qint64>(entry)); },
        [this](double fraction) { seekToPosition(fraction); }, ZLVTripMapReader::read, this);
    connect(this, &ZLVAppDelegate::cardOpened, m_tripMap, &ZLVTripMapController::cardOpened);
    installActions();
    // A resize changes the height of the picture area and with it the scale, so the layout has to
    // be done before the scale is measured.
    connect(m_window.get(), &CustomWindow::contentResized, this, [this] {
        layoutWindow();
        m_engine->updatePlayInfoScale();
        // The engine measures only while playing; a window resized while paused (leaving full
        // screen, say) shows its own scale all the same.
        const int pictureHeight = m_player1->videoSize().height();
        if (!m_player1->isPlaying() && m_player1->hasVideoOut() && pictureHeight > 0)
            m_playInfo->setScale(static_cast<double>(videoContainerHeight()) / pictureHeight);
    });
    // The full-screen flag changes which boxes are visible even before the size does; the resize
    // that follows brings a second layout with the final size.
    connect(m_window.get(), &CustomWindow::isFullScreenChanged, this, &ZLVAppDelegate::layoutWindow);
    new ZLVFullScreenEscape(*m_window, this);
    // Both stop on the closing signal, which the window sends before it goes, so neither playback
    // nor a card change goes on behind a closed window.
    connect(m_window.get(), &CustomWindow::closing, m_engine, &ZLVDualPlayerEngine::stopPlay);
    connect(m_window.get(), &CustomWindow::closing, m_cardWatch, &ZLVCardWatch::stop);
    connect(m_window.get(), &CustomWindow::dropped, this, &ZLVAppDelegate::openPath);

    m_loadingTimer = new QTimer(this);
    // Single shot on purpose: each step starts the next itself, so the chain ends as soon as
    // updateLoadingWindow does not start the timer again.
    m_loadingTimer->setSingleShot(true);
    connect(m_loadingTimer, &QTimer::timeout, this, [this] { updateLoadingWindow(kLoadingLimitSeconds); });

    // Mode 0 shows the recording list and 1 the map. It is set directly because
    // clickMediaListViewButton does nothing when the mode is already 0, and the first update has
    // to happen.
    m_rightViewMode = 0;
    updateSideViewButton();
    m_engine->setVolume(ZLVDualPlayerEngine::kInitialVolume);
    m_playInfo->setIsPlaying(false);
    // Called directly as well, so the buttons get their image whether or not the line before
    // counted as a change.
    updatePlayButtons(false);
    m_ui->subVideoBox->setStyleSheet(QStringLiteral("#subVideoBox { background: black; }"));
    // Until something is played, the backgrounds with their logos are what the two video areas
    // show; the engine brings the views back through setVideoViewsHidden.
    m_video1View->hide();
    m_video2View->hide();
    m_window->setWindowTitle(QStringLiteral("Zelvo Viewer"));
    m_window->setMinimumSize(ZLVWindowLayout::kMinWindowSize);
    layoutWindow();
}

// Play information is the single source for what the controls show. One position change moves both
// sliders and refreshes the time label, the acceleration values and the GPS values.
void ZLVAppDelegate::observePlayInfo()
{
    connect(m_playInfo, &ZLVPlayInfo::speedChanged, this, [this](double speed) {
        m_ui->speedTextButton->setText(QString::asprintf("%.1fx", speed));
    });
    connect(m_playInfo, &ZLVPlayInfo::scaleChanged, this, [this](double scale) {
        m_ui->sizeTextButton->setText(QString::asprintf("%.2fx", scale));
    });
    connect(m_playInfo, &ZLVPlayInfo::isPlayingChanged, this, &ZLVAppDelegate::updatePlayButtons);
    connect(m_playInfo, &ZLVPlayInfo::positionChanged, this, [this](double position) {
        setSliderFraction(m_ui->videoPositionSlider, position >= 1.0 ? 1.0 : position);
        setSliderFraction(m_ui->videoPositionSliderForFullScreen, position >= 1.0 ? 1.0 : position);
        updateTimeLabel();
        updateGsensorUIByPlayPositon();
        updateGpsUIByPlayPosition();
    });
    // The handlers above run only on a change, so the starting values are written once by hand.
    m_ui->speedTextButton->setText(QString::asprintf("%.1fx", m_playInfo->speed()));
    m_ui->sizeTextButton->setText(QString::asprintf("%.2fx", m_playInfo->scale()));
}

// Joins the form's controls to the engine and to this class. Playback commands go straight to the
// engine, while actions that also concern the window or the list come here first.
void ZLVAppDelegate::connectControls()
{
    Ui::ZLVAppDelegate& ui = *m_ui;
    connect(ui.openFolderButton, &QToolButton::clicked, this, &ZLVAppDelegate::openMediaDirectoryDialog);
    connect(ui.settingsButton, &QToolButton::clicked, this, &ZLVAppDelegate::showSettingPanel);
    connect(ui.timeSetupButton, &QToolButton::clicked, this, &ZLVAppDelegate::showTimeSetupPanel);
    connect(ui.playButton, &QToolButton::clicked, this, &ZLVAppDelegate::playOrStart);
    connect(ui.playButtonForFullScreen, &QToolButton::clicked, this, &ZLVAppDelegate::playOrStart);
    connect(ui.jumpForwardButton, &QToolButton::clicked, m_engine, &ZLVDualPlayerEngine::jumpForward);
    connect(ui.jumpBackwardButton, &QToolButton::clicked, m_engine, &ZLVDualPlayerEngine::jumpBackward);
    connect(ui.increaseSpeedButton, &QToolButton::clicked, m_engine, &ZLVDualPlayerEngine::increaseSpeed);
    connect(ui.decreaseSpeedButton, &QToolButton::clicked, m_engine, &ZLVDualPlayerEngine::decreaseSpeed);
    // One button goes both ways: below 2.0 a click speeds up, from 2.0 on it slows down.
    connect(ui.speedTextButton, &QPushButton::clicked, m_engine, [this] {
        m_playInfo->speed() < 2.0 ? m_engine->increaseSpeed() : m_engine->decreaseSpeed();
    });
    // The size buttons act only during playback; while paused or stopped a click has no effect.
    connect(ui.sizeUpButton, &QToolButton::clicked, this, [this] {
        if (m_player1->isPlaying())
            setVideoScaleIndex(1);
    });
    connect(ui.sizeDownButton, &QToolButton::clicked, this, [this] {
        if (m_player1->isPlaying())
            setVideoScaleIndex(-1);
    });
    connect(ui.volumeUpButton, &QToolButton::clicked, m_engine, &ZLVDualPlayerEngine::volumeUp);
    connect(ui.volumeDownButton, &QToolButton::clicked, m_engine, &ZLVDualPlayerEngine::volumeDown);
    // showVolume also sets this slider. The flag tells its change from the user's, so a volume
    // reported by the engine is not sent back to it.
    connect(ui.volumeSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!m_settingSlider)
            m_engine->setVolume(static_cast<unsigned>(value));
    });
    // toggled also fires when showAudioToggle checks the button from code, hence the same guard as
    // for the volume.
    connect(ui.audioToggleButton, &QToolButton::toggled, this, [this](bool on) {
        if (!m_settingSlider)
            m_engine->toggleAudioChoice(on);
    });
    connect(ui.swapButton, &QToolButton::clicked, m_engine, &ZLVDualPlayerEngine::swapPlayer);
    connect(m_engine, &ZLVDualPlayerEngine::telemetryChanged, this, &ZLVAppDelegate::telemetryChanged);
    connect(m_graphView, &GraphView::seekRequested, this, &ZLVAppDelegate::seekToPosition);
    // The picture size is known only once frames arrive: the scale waits for the first one.
    connect(m_video1View, &ZLVVideoView::frameArrived, this, [this] {
        // A scale of 0.0 stands for not yet measured, so later frames do not measure again.
        if (m_playInfo->scale() == 0.0)
            m_engine->updatePlayInfoScale();
        // libVLC reports the time a few times a second: the label follows each picture instead.
        updateTimeLabel();
    });
    connect(ui.recordButtonImageView, &QToolButton::clicked, this, &ZLVAppDelegate::clickMediaListViewButton);
    connect(ui.informationButtonImageView, &QToolButton::clicked, this, &ZLVAppDelegate::clickMapViewButton);
    connect(ui.fullScreenButton, &QToolButton::clicked, this, &ZLVAppDelegate::toggleFullScreen);
    connect(ui.leaveFullScreenButton, &QToolButton::clicked, this, &ZLVAppDelegate::toggleFullScreen);
    // Only the user changes these sliders' values: the play position is shown without a signal.
    for (ZLVPositionSlider* slider : {ui.videoPositionSlider, ui.videoPositionSliderForFullScreen}) {
        // The slider's whole number becomes a fraction again: 250 of 1000 seeks to 0.25.
        connect(slider, &QSlider::valueChanged, this, [this](int value) {
            positionChangedByUser(static_cast<double>(value) / kSliderSteps);
        });
    }

    const struct { QToolButton* button; const char* icon; } icons[] = {
        {ui.openFolderButton, "icon_folder_n"}, {ui.timeSetupButton, "icon_timesetup_n"},
        {ui.settingsButton, "icon_setting_n"}, {ui.jumpBackwardButton, "icon_backward_n"},
        {ui.jumpForwardButton, "icon_forward_n"}, {ui.decreaseSpeedButton, "icon_speed_down_n"},
        {ui.increaseSpeedButton, "icon_speed_up_n"}, {ui.sizeDownButton, "icon_size_down_n"},
        {ui.sizeUpButton, "icon_size_up_n"}, {ui.volumeDownButton, "icon_volume_down_n"},
        {ui.volumeUpButton, "icon_volume_up_n"}, {ui.fullScreenButton, "icon_fullscreen_n"},
        {ui.audioToggleButton, "icon_volume_up_n"}, {ui.swapButton, "icon_swap_n"},
    };
    for (const auto& entry : icons)
        entry.button->setIcon(ZLVStrings::image(QLatin1String(entry.icon)));
}

// Gives each shortcut an action of its own on the window. Space, F and the arrows are claimed for
// playback and layout, so a widget that needs one of them for itself would compete with these
// entries.
void ZLVAppDelegate::installActions()
{
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } shortcuts[] = {
        {QKeySequence(Qt::Key_Space), [this] { playOrStart(); }},
        {QKeySequence(Qt::Key_Left), [this] { m_engine->jumpBackward(); }},
        {QKeySequence(Qt::Key_Right), [this] { m_engine->jumpForward(); }},
        {QKeySequence(Qt::Key_Comma), [this] { m_engine->stepFrameBackward(); }},
        {QKeySequence(Qt::Key_Period), [this] { m_engine->stepFrameForward(); }},
        {QKeySequence(Qt::Key_BracketLeft), [this] { m_eventMarkers->jumpToPrevious(m_playInfo->position()); }},
        {QKeySequence(Qt::Key_BracketRight), [this] { m_eventMarkers->jumpToNext(m_playInfo->position()); }},
        // Up and Down belong to the recording list.
        {QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { m_engine->volumeUp(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { m_engine->volumeDown(); }},
        {QKeySequence(Qt::Key_F), [this] { toggleFullScreen(); }},
        {QKeySequence::Open, [this] { openMediaDirectoryDialog(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Comma), [this] { showSettingPanel(); }},
        {QKeySequence::Quit, [this] { m_window->close(); }},
        {QKeySequence(Qt::Key_F1), [this] { ZLVAboutDialog::open(m_window.get()); }},
    };
    for (const auto& shortcut : shortcuts) {
        auto* action = new QAction(m_window.get());
        action->setShortcut(shortcut.key);
        // Window context lets the keys work whichever child has the focus, but not while another
        // window is active.
        action->setShortcutContext(Qt::WindowShortcut);
        // The table ends with this method; the connection keeps its own copy of the function.
        connect(action, &QAction::triggered, this, shortcut.run);
        // A shortcut works only once its action belongs to a widget, so creating the action alone
        // is not enough.
        m_window->addAction(action);
    }
}

// ---------------------------------------------------------------------------------------------
// Start, folders and the recording table

void ZLVAppDelegate::createMapView()
{
    // Runs from the event loop after the first paint. Until then there is neither a readout nor a
    // map, and updates for them are skipped.
    Ui::ZLVAppDelegate& ui = *m_ui;
    // Without its module the map area says so; the readouts and the graph work all the same.
    m_mapWebView = ZLVMapModule::placeIn(ui.mapContainerTopView);
    // Created even when the map is null, so the fields and the graph are served without the map
    // module.
    m_readout = std::make_unique<ZLVTelemetryReadout>(
        ZLVTelemetryReadout::Fields{ui.gsensorXField, ui.gsensorYField, ui.gsensorZField, ui.speedField,
                                    ui.hdopField, ui.sateliteField},
        m_graphView, m_mapWebView);
    if (m_mapWebView) {
        // The handlers are in place before the page starts to load, so a route or a status that
        // arrives early finds its receiver.
        m_mapWebView->onRouteClicked(m_tripMap, [this](int index) { m_tripMap->routeClicked(index); });
        connect(m_tripMap, &ZLVTripMapController::tripShown, this, [this](bool hasRoute) {
            m_mapStatusLabel->setText(ZLVStrings::text(hasRoute ? "viewer.map_click_hint" : "viewer.map_no_gps"));
        });
        m_tripMap->setMap(m_mapWebView);
        m_mapWebView->loadMapPage(ZLVStrings::mapPageLanguage());
    }
    // A recording may have started before the map existed, when telemetryChanged returned without
    // effect. Repeating the call brings its trip onto the new map.
    if (m_player1->hasMedia())
        telemetryChanged();
    emit mapViewCreated();
}

// Chooses the first frame and shows the window. Without a saved frame it is centred at the minimum
// size: on a 1920 by 1040 area a 1200 by 700 window would go to 360, 170. Without a screen it
// starts at the origin.
void ZLVAppDelegate::applicationDidFinishLaunching(const std::optional<QRect>& savedFrame)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect visible = screen ? screen->availableGeometry() : QRect();
    const QSize size = ZLVWindowLayout::kMinWindowSize;
    const QRect centred = screen ? QRect(visible.topLeft() + QPoint((visible.width() - size.width()) / 2,
                                                                    (visible.height() - size.height()) / 2), size)
                                 : QRect(QPoint(0, 0), size);
    // A frame saved on another screen (a larger one, or one since taken away) is brought inside
    // the screen it now lands on: leaving full screen returns to it.
    const QRect wanted = savedFrame.value_or(centred);
    const QRect frame = ZLVScreenKeeper::keptInside(wanted, ZLVScreenKeeper::availableAreaFor(*m_window, wanted));
    m_window->setGeometry(frame);
    // Also kept as the frame to return to from full screen, so leaving it lands inside the screen
    // as well.
    m_window->setInitialFrame(frame);
    // The web engine takes longer to start than everything else together: the map view is made
    // once the window has shown itself. So is the card looked for and relabelled: that asks the
    // disk service, and nothing in the first frame shows a card's label.
    m_window->installEventFilter(this);
    // Shown only after the filter is installed, so the first paint cannot slip past it.
    m_window->show();
}

void ZLVAppDelegate::relabelCameraCard()
{
    // What a settings controller's creation does to the card: find it and give it the label the
    // camera expects. Its window and the settings it would read are not wanted here, so only the
    // card search runs.
    findSettingCard(*ZLVVolumeSource::systemSource());
}

void ZLVAppDelegate::showSettingPanel()
{
    auto* controller = new ZLVSettingController(m_window.get());
    // A closed settings window stays allocated, because replaceLastDialog still holds its pointer
    // and will close and delete it when the next panel opens.
    controller->setAttribute(Qt::WA_DeleteOnClose, false);
    replaceLastDialog(controller);
    // Loading comes after the former panel has been closed, so the two are not open side by side.
    controller->windowDidLoad();
    controller->show();
}

void ZLVAppDelegate::showTimeSetupPanel()
{
    auto* controller = new ZLVTimeSetupController(m_window.get());
    replaceLastDialog(controller);
    controller->windowDidLoad();
    controller->show();
}

// Keeps at most one panel open, whichever of the two kinds it is. deleteLater lets the old dialog
// finish events already on their way before it goes.
void ZLVAppDelegate::replaceLastDialog(QWidget* dialog)
{
    if (m_lastDialogController) {
        m_lastDialogController->close();
        m_lastDialogController->deleteLater();
    }
    m_lastDialogController = dialog;
}

void ZLVAppDelegate::openMediaDirectoryDialog()
{
    // The chooser starts at the card now open, or in the home folder when none is. An empty answer
    // leaves everything as it is.
    const QString path = ZLVOpenCardDialog::choose(m_window.get(), m_mediaList->directoryPath().empty()
                                                                       ? QDir::homePath()
                                                                       : QString::fromStdString(m_mediaList->directoryPath()));
    if (!path.isEmpty())
        openPath(path);
}

// With a recording loaded, play and pause are the engine's affair, and so is a click on an empty
// list. Otherwise the selected row starts, or the first row when none is selected.
void ZLVAppDelegate::playOrStart()
{
    if (m_player1->hasMedia() || m_mediaList->count() == 0) {
        m_engine->clickPlayButton();
        return;
    }
    const QModelIndexList selected = m_ui->mediaListTableView->selectionModel()->selectedRows();
    m_tripList->playRow(selected.isEmpty() ? 0 : selected.first().row());
}

// Takes a folder or a single file from the dialog, a drop or the empty view. A file opens its
// whole folder and is remembered, to be played once the list is there. A path that does not exist
// changes nothing but the message.
void ZLVAppDelegate::openPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        const QString missing = ZLVStrings::format("viewer.path_missing_fmt", QDir::toNativeSeparators(path));
        // With nothing listed, the empty list says it; over a list, a warning does.
        if (m_mediaList->count() == 0)
            m_emptyState->setSentence(missing);
        else
            showPlaybackError(missing);
        return;
    }
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // For a file such as /card/drive/a.mp4 the folder is /card/drive and the file stays pending.
    // Opening a folder clears a file still pending from an earlier call.
    m_pendingPlayPath = info.isDir() ? QString() : info.absoluteFilePath();
    // Playback refers to entries of the current list by number, so it has to end before that list
    // is replaced.
    m_engine->stopPlay();
    // From here on an empty table means that the folder holds no recordings, and no longer that
    // nothing has been opened.
    m_scanRequested = true;
    // What was pending for the card before is dropped; the new one is watched once it is listed.
    m_cardWatch->stop();
    // The next list must be treated as a new card, even if a rescan of the former one was still
    // expected.
    m_followingCard = false;
    m_window->setWindowTitle(QStringLiteral("%1 — Zelvo Viewer").arg(QDir::toNativeSeparators(folder)));
    // The pending file and the flags are set before this call, because mediaListChanged reads them
    // when the new list is reported.
    m_mediaList->setDirectoryPath(folder.toStdString());
    // The rows of the former card go at once instead of staying until the new list is complete.
    m_tableModel->reload();
    updateEmptyState();
    emit cardOpened(folder);
}

// Two cases meet here. A newly opened card brings the list view to the front, reports what the
// scan left out and plays the pending file; a rescan of the same card goes to followCard, which
// leaves the user's view alone.
void ZLVAppDelegate::mediaListChanged()
{
    // The walked folders can differ after each scan, so the watch is renewed every time, whichever
    // case follows.
    m_cardWatch->watch(m_mediaList->walkedFolders());
    if (m_followingCard) {
        followCard();
        return;
    }
    m_rightViewMode = 0;
    updateSideViewButton();
    m_tableModel->reload();
    updateEmptyState();
    const QString notice = scanOmissionNotice(m_mediaList->omissions(), m_mediaList->count());
    if (!notice.isEmpty())
        showPlaybackError(notice);
    emit mediaListReloaded();
    // The rest of a long list (the library's) comes like a change of the card: the view stays.
    if (m_mediaList->awaitsRest()) {
        // Marks the next change as a continuation. The return leaves the pending file alone, since
        // it may be in the part still to come and would otherwise be reported as not a recording.
        m_followingCard = true;
        return;
    }
    playPendingPath();
}

// Looks for the file that openPath remembered and starts it. Without a pending file it does
// nothing, so both list paths can call it freely.
void ZLVAppDelegate::playPendingPath()
{
    if (m_pendingPlayPath.isEmpty())
        return;
    const std::string wanted = QFileInfo(m_pendingPlayPath).absoluteFilePath().toStdString();
    // Cleared before the search, so a later rescan neither starts the file again nor repeats the
    // message.
    m_pendingPlayPath.clear();
    for (size_t i = 0; i < m_mediaList->count(); ++i) {
        // The texts must match exactly: the path is made absolute, but symbolic links are not
        // resolved.
        if (m_mediaList->mediaAtIndex(i)->path == wanted) {
            m_engine->playAtIndex(static_cast<qint64>(i));
            return;
        }
    }
    showPlaybackError(ZLVStrings::text("viewer.not_recording"));
}

void ZLVAppDelegate::followCard()
{
    // The flag serves one change only; the next one counts as a new card unless it is raised
    // again.
    m_followingCard = false;
    // The view the user chose stays: only the rows change, and the entry played keeps its row.
    m_tableModel->reload();
    // The engine finds its entry in the new list here, before its index is read below for the trip
    // map.
    m_engine->listRescanned();
    updateEmptyState();
    // Comes after updateEmptyState, which would otherwise overwrite the sentence about the missing
    // folder with its general one.
    if (!QFileInfo::exists(QString::fromStdString(m_mediaList->directoryPath())))
        m_emptyState->setSentence(ZLVStrings::format(
            "viewer.path_missing_fmt", QDir::toNativeSeparators(QString::fromStdString(m_mediaList->directoryPath()))));
    emit mediaListReloaded();
    // A recording asked for when its folder was opened is in the whole list.
    playPendingPath();
    if (!m_mapWebView)
        return;
    // With a recording loaded, the map is given the entry's index in the new list; with none it is
    // reset as for a card just opened.
    if (m_player1->hasMedia())
        m_tripMap->momentPlayed(static_cast<std::size_t>(m_engine->mediaIndex()));
    else
        m_tripMap->cardOpened();
}

// Shows the overlay exactly while the list is empty. Its sentence depends on whether a folder has
// been asked for yet, and a more specific one can be set afterwards, as openPath and followCard
// do.
void ZLVAppDelegate::updateEmptyState()
{
    if (m_mediaList->count() > 0) {
        m_emptyState->hide();
        return;
    }
    m_emptyState->setSentence(m_scanRequested ? ZLVStrings::text("viewer.empty_folder")
                                              : ZLVStrings::text("viewer.empty_state"));
    // The overlay belongs to no layout, so it is fitted to the viewport before it appears.
    m_emptyState->resize(m_ui->mediaListTableView->viewport()->size());
    m_emptyState->show();
}

// Serves two objects: the window, until its first paint, and the table's viewport, for drag and
// drop. Returning true ends an event here, false lets it go on to its receiver.
bool ZLVAppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        if (event->type() == QEvent::Paint && !m_mapWebView) {
            // Removed at the first paint, so the card search and the map view are started once and
            // not with every repaint.
            m_window->removeEventFilter(this);
            // Zero-delay timers run when control is back in the event loop, so the paint now under
            // way is finished first.
            QTimer::singleShot(0, this, &ZLVAppDelegate::relabelCameraCard);
            QTimer::singleShot(0, this, &ZLVAppDelegate::createMapView);
        }
        return false;
    }
    if (watched != m_ui->mediaListTableView->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and drag move events both derive from the drop event in Qt, so one cast
        // serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drag->mimeData()->hasUrls())
            return false;
        drag->acceptProposedAction();
        // The event ends here, because the table's own handling could refuse what has just been
        // accepted.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        // As with a drop on the window, only the first address counts, and it must be a local
        // file.
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return false;
        drop->acceptProposedAction();
        openPath(urls.first().toLocalFile());
        return true;
    }
    default:
        return false;
    }
}

// Passes -1 when no row is selected, whereas playOrStart falls back to row 0: here a row is
// expected to have been chosen.
void ZLVAppDelegate::changeAndPlay()
{
    const QModelIndexList selected = m_ui->mediaListTableView->selectionModel()->selectedRows();
    m_tripList->playRow(selected.isEmpty() ? -1 : selected.first().row());
}

// ---------------------------------------------------------------------------------------------
// Layout and side view

void ZLVAppDelegate::layoutWindow()
{
    // Places the outer boxes from one calculated arrangement and leaves the inside of the body to
    // layoutBodyBox. Since no Qt layout manages these boxes, each change of size or full-screen
    // state has to pass through here.
    const bool fullScreen = m_window->isFullScreen();
    Ui::ZLVAppDelegate& ui = *m_ui;
    const ZLVWindowLayout layout = ZLVWindowLayout::arrange(m_window->size(), fullScreen);
    m_backgroundBox->setGeometry(QRect(QPoint(0, 0), m_window->size()));
    ui.headBox->setVisible(!fullScreen);
    ui.headBox->setGeometry(layout.head);
    ui.bodyBox->setGeometry(layout.body);
    layoutBodyBox(fullScreen);
}

void ZLVAppDelegate::layoutBodyBox(bool fullScreen)
{
    Ui::ZLVAppDelegate& ui = *m_ui;
    const ZLVWindowLayout layout = ZLVWindowLayout::arrange(m_window->size(), fullScreen);
    // The windowed controls and the right side give way to the full-screen control bar, and come
    // back together when the flag drops.
    ui.bodyRightBox->setVisible(!fullScreen);
    ui.gsensorBox->setVisible(!fullScreen);
    ui.mediaControlBox->setVisible(!fullScreen);
    ui.mediaControlBoxForFullScreen->setVisible(fullScreen);

    ui.bodyLeftBox->setGeometry(layout.bodyLeft);
    ui.videoBox->setGeometry(layout.video);
    // Children are placed relative to their box, so the same area starts at 0, 0 instead of at the
    // box's own position.
    const QRect videoArea(QPoint(0, 0), layout.video.size());
    ui.player1BackgroundView->setGeometry(videoArea);
    ui.videoContainerView->setGeometry(videoArea);
    m_video1View->setGeometry(videoArea);
    ui.gsensorBox->setGeometry(layout.gsensor);
    ui.mediaControlBox->setGeometry(layout.mediaControl);
    ui.mediaControlBoxForFullScreen->setGeometry(layout.mediaControlForFullScreen);

    // The right side is hidden in full screen and keeps its old geometry; leaving full screen lays
    // it out again.
    if (fullScreen)
        return;
    ui.bodyRightBox->setGeometry(layout.bodyRight);
    ui.sideButtonBox->setGeometry(layout.sideButtons);
    ui.mediaListBox->setGeometry(layout.mediaList);
    ui.subVideoBox->setGeometry(layout.subVideo);
    const QRect subVideoArea(QPoint(0, 0), layout.subVideo.size());
    ui.player2BackgroundView->setGeometry(subVideoArea);
    m_video2View->setGeometry(subVideoArea);
    layoutMapContainer();
}

void ZLVAppDelegate::layoutMapContainer()
{
    if (m_window->isFullScreen())
        return;
    Ui::ZLVAppDelegate& ui = *m_ui;
    const ZLVWindowLayout layout = ZLVWindowLayout::arrange(m_window->size(), false);
    const QRect panel(QPoint(0, 0), layout.mediaList.size());
    // Only the panel now shown is sized. The other one catches up when the view changes, because
    // updateSideViewButton calls this method each time.
    if (m_rightViewMode != 0) {
        ui.mapContainerView->setGeometry(panel);
        ui.mapContainerTopView->setGeometry(layout.mapTop);
        ui.mapContainerBottomView->setGeometry(layout.mapBottom);
    } else {
        ui.mediaListTableView->setGeometry(panel);
        // The viewport has just taken the table's new size; the overlay has to follow by hand.
        m_emptyState->resize(ui.mediaListTableView->viewport()->size());
    }
}

void ZLVAppDelegate::updateSideViewButton()
{
    Ui::ZLVAppDelegate& ui = *m_ui;
    // Icons, visibility and geometry are all derived from the mode, so changing the mode and
    // calling this method is enough to switch views.
    const bool listShown = m_rightViewMode == 0;
    ui.recordButtonImageView->setIcon(ZLVStrings::image(listShown ? QStringLiteral("record_p.png") : QStringLiteral("record_n.png")));
    ui.informationButtonImageView->setIcon(ZLVStrings::image(listShown ? QStringLiteral("information_n.png") : QStringLiteral("information_p.png")));
    ui.mapContainerView->setVisible(m_rightViewMode == 1);
    ui.mediaListTableView->setVisible(listShown);
    // Done after the visibility, because the panel now coming into view may have missed resizes
    // while it was hidden.
    layoutMapContainer();
    emit rightViewModeChanged(m_rightViewMode);
}

void ZLVAppDelegate::clickMediaListViewButton()
{
    // A click on the view already shown ends here, so rightViewModeChanged is not sent again.
    if (m_rightViewMode == 0)
        return;
    m_rightViewMode = 0;
    updateSideViewButton();
}

void ZLVAppDelegate::clickMapViewButton()
{
    if (m_rightViewMode == 1)
        return;
    m_rightViewMode = 1;
    updateSideViewButton();
}

void ZLVAppDelegate::toggleFullScreen()
{
    if (m_window->isFullScreen())
        m_window->leaveFullscreen();
    else
        m_window->enterFullscreen();
}

// ---------------------------------------------------------------------------------------------
// Loading indicator

void ZLVAppDelegate::showLoading(const QString&)
{
    // Every play request starts here: the moment played before keeps no ticks on the next.
    m_eventMarkers->clear();
    // The marked range belonged to the recording played before and must not be carried into an
    // export of the next one.
    m_incidentRange->reset();
    PMProgressIndicator* indicator = m_ui->progressIndicator;
    // Lowered before the chain starts, since a flag left over from the last request would end the
    // new one at its first step.
    m_stopVideoLoadingView = false;
    m_progress = 0;
    indicator->setDoubleValue(indicator->minValue());
    // Centres the bar on the head box: a 200 wide bar over a 1000 wide box goes to x = 400. Its
    // height in the window stays as the form set it.
    const QRect head = m_ui->headBox->geometry();
    indicator->move(head.left() + (head.width() - indicator->width()) / 2, indicator->y());
    indicator->show();
    indicator->raise();
    // One step chain at a time: a new request within a step restarts the chain instead of adding
    // a second one that would fill the bar twice as fast and give up on the new request early.
    m_loadingTimer->start(kLoadingStepMs);
}

// One step of the loading bar. The bar fills over the given number of seconds: with a limit of 30
// s and steps of 100 ms, say, each step would add 100 / 300, about 0.33. It ends when the bar is
// full or when hideLoading has raised the flag.
void ZLVAppDelegate::updateLoadingWindow(double seconds)
{
    m_progress += 100.0 / (seconds / (kLoadingStepMs / 1000.0));
    PMProgressIndicator* indicator = m_ui->progressIndicator;
    indicator->setDoubleValue(m_progress);
    if (m_progress >= 100.0 || m_stopVideoLoadingView) {
        // Read before the flag is raised below, which would make giving up look like a normal end.
        const bool gaveUp = !m_stopVideoLoadingView;
        indicator->setDoubleValue(indicator->minValue());
        indicator->hide();
        m_stopVideoLoadingView = true;
        // The engine hears of it last, when the bar is already hidden and the flag is set.
        if (gaveUp)
            m_engine->loadingGaveUp();
        return;
    }
    m_loadingTimer->start(kLoadingStepMs);
}

// Only raises the flag; the bar itself disappears at the next step of the timer. The trip map is
// told at the same time which entry has started.
void ZLVAppDelegate::hideLoading()
{
    m_stopVideoLoadingView = true;
    m_tripMap->playStarted(static_cast<std::size_t>(m_engine->mediaIndex()));
}

// ---------------------------------------------------------------------------------------------
// What the engine shows

void ZLVAppDelegate::setPlayerLogos(const QString& mainLogo, const QString& secondLogo)
{
    m_ui->player1BackgroundView->setLogoImage(ZLVStrings::pixmap(mainLogo));
    m_ui->player2BackgroundView->setLogoImage(ZLVStrings::pixmap(secondLogo));
}

void ZLVAppDelegate::setVideoViewsHidden(bool mainHidden, bool secondHidden)
{
    m_video1View->setHidden(mainHidden);
    m_video2View->setHidden(secondHidden);
}

void ZLVAppDelegate::setSecondPlayerHidden(bool hidden)
{
    // Without a second picture there is nothing to swap and no second sound to choose: the sound
    // button disappears, while the swap button stays visible but disabled.
    m_video2View->setHidden(hidden);
    m_ui->audioToggleButton->setHidden(hidden);
    m_ui->swapButton->setEnabled(!hidden);
}

void ZLVAppDelegate::showAudioToggle(bool visible, bool on)
{
    // Checking the button fires toggled; while the flag is up, the handler does not send the
    // choice back to the engine.
    m_settingSlider = true;
    m_ui->audioToggleButton->setVisible(visible);
    m_ui->audioToggleButton->setChecked(on);
    m_ui->audioToggleButton->setToolTip(on ? ZLVStrings::text("viewer.audio_rear") : ZLVStrings::text("viewer.audio_front"));
    m_settingSlider = false;
}

void ZLVAppDelegate::showVolume(int volume)
{
    // Guards the slider in the same way, so showing a volume does not set it a second time.
    m_settingSlider = true;
    m_ui->volumeSlider->setValue(volume);
    m_settingSlider = false;
}

void ZLVAppDelegate::selectRow(qint64 row)
{
    // The engine counts entries of the media list, while the table may show trips; the trip list
    // makes the selection for that entry.
    m_tripList->selectMedia(row);
}

void ZLVAppDelegate::setGraphData(std::shared_ptr<const std::vector<ZLVGSensor>> samples)
{
    // The markers read the samples before the next line moves the pointer away. The pointer must
    // not be null, as it is followed here without a check.
    m_eventMarkers->telemetryRead(static_cast<std::size_t>(m_engine->mediaIndex()), *samples);
    m_graphView->setGraphData(std::move(samples));
}

// Acceleration returns to a formatted zero, while speed, precision and satellites go blank because
// no value is known for them.
void ZLVAppDelegate::resetTelemetryReadout()
{
    m_ui->gsensorXField->setText(QStringLiteral("X=+0.00"));
    m_ui->gsensorYField->setText(QStringLiteral("Y=+0.00"));
    m_ui->gsensorZField->setText(QStringLiteral("Z=+0.00"));
    m_ui->speedField->clear();
    m_ui->hdopField->clear();
    m_ui->sateliteField->clear();
}

// Resizes the window by one step, up for 1 and down for -1. With a minimum of 1000 by 600 a step
// would be 200 by 120. Growing too large for the screen switches to full screen, and the first
// step down from there only leaves it.
void ZLVAppDelegate::setVideoScaleIndex(int step)
{
    const QScreen* screen = m_window->screen();
    const QRect screenFrame = screen ? screen->geometry() : QRect();
    const QRect frame = m_window->geometry();
    const QSize minimum = ZLVWindowLayout::kMinWindowSize;
    QSize size(frame.width() + static_cast<int>(minimum.width() * step * kSizeStepFactor),
               frame.height() + static_cast<int>(minimum.height() * step * kSizeStepFactor));

    if (step > 0) {
        if (m_window->isFullScreen())
            return;
        // Checked before anything is resized, so the window goes from its present size straight to
        // full screen.
        if (size.width() > screenFrame.width() || size.height() > screenFrame.height() - kScreenHeightReserve) {
            m_window->enterFullscreen();
            return;
        }
    } else if (m_window->isFullScreen()) {
        m_window->leaveFullscreen();
        return;
    }
    // If either side falls short, both take the minimum: with a minimum of 1000 by 600, a step
    // down from 1100 by 900 would give 900 by 780 and so end at 1000 by 600.
    if (size.width() < minimum.width() || size.height() < minimum.height())
        size = minimum;
    // The bottom-left corner stays where it is.
    const QPoint bottomLeft = frame.bottomLeft();
    // The bottom of a QRect is its top plus height minus one, hence the added 1. A window at y =
    // 200 with height 600 ends at 799; at height 720 its top becomes 80 and it still ends at 799.
    m_window->setGeometry(QRect(QPoint(bottomLeft.x(), bottomLeft.y() - size.height() + 1), size));
}

double ZLVAppDelegate::positionSliderValue() const
{
    return static_cast<double>(m_ui->videoPositionSlider->value()) / kSliderSteps;
}

// Sets both bars, so the one not visible is already right when full screen changes.
void ZLVAppDelegate::setPositionSliderValue(double value)
{
    setSliderFraction(m_ui->videoPositionSlider, value);
    setSliderFraction(m_ui->videoPositionSliderForFullScreen, value);
}

void ZLVAppDelegate::setSliderFraction(ZLVPositionSlider* slider, double value)
{
    // Limits the value first and then rounds to the nearest step: 0.3337 becomes 334, and 1.2
    // becomes 1000.
    slider->showPosition(static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * kSliderSteps)));
}

// The common way in for the graph, the event markers and the map. Without a loaded recording there
// is nothing to seek in and the request is dropped.
void ZLVAppDelegate::seekToPosition(double position)
{
    if (m_player1->hasMedia())
        positionChangedByUser(std::clamp(position, 0.0, 1.0));
}

void ZLVAppDelegate::updateGsensorUIByPlayPositon()
{
    // Positions can change before the first paint has led to the readout being made.
    if (!m_readout)
        return;
    // The graph's bar marks the picture shown: libVLC's own position trails it, and after a seek
    // while paused it is wrong.
    m_readout->updateGsensorUIByPlayPositon(*m_engine->blackBoxData(), m_playInfo->position(),
                                            m_engine->shownPosition());
}

void ZLVAppDelegate::updateGpsUIByPlayPosition()
{
    if (!m_readout)
        return;
    m_readout->updateGpsUIByPlayPosition(*m_engine->blackBoxData(), m_playInfo->position());
}

void ZLVAppDelegate::telemetryChanged()
{
    if (!m_mapWebView)
        return;
    // The whole trip of the moment: read once per trip, on a worker.
    m_tripMap->momentPlayed(static_cast<std::size_t>(m_engine->mediaIndex()));
}

// Where the sliders and seekToPosition meet. The play information is set first, which refreshes
// the labels and readouts at once; the engine seeks last.
void ZLVAppDelegate::positionChangedByUser(double value)
{
    // Both sliders are bound to the play position; moving one moves the other and seeks.
    m_playInfo->setPosition(value);
    // Set directly too, so the sliders agree even when the play information saw no change and sent
    // no signal.
    setPositionSliderValue(value);
    m_engine->videoPositionSliderMoved(value);
}

int ZLVAppDelegate::videoContainerHeight() const
{
    return m_ui->videoContainerView->height();
}

// Slides both pictures into place by animating their geometry. The end rectangles are the full
// areas that layoutBodyBox gives the views, so nothing has to be laid out afterwards.
void ZLVAppDelegate::animateSwap()
{
    const auto slideIn = [this](QWidget* view, const QRect& from, const QRect& to) {
        auto* animation = new QPropertyAnimation(view, "geometry", this);
        animation->setDuration(kSwapAnimationMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(from);
        animation->setEndValue(to);
        // Each animation deletes itself when it stops, so repeated swaps do not pile them up.
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    };
    const QRect container(QPoint(0, 0), m_ui->videoContainerView->size());
    const QRect sub(QPoint(0, 0), m_ui->subVideoBox->size());
    // The main view grows from the container's right edge, the small one from its box's corner.
    slideIn(m_video1View, QRect(container.width(), container.height(), 0, 0), container);
    slideIn(m_video2View, QRect(0, 0, 0, 0), sub);
}

void ZLVAppDelegate::showPlaybackError(const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("ZELVO"), message, QMessageBox::Ok, m_window.get());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // open returns at once and does not wait for an answer, so the caller and playback go on; the
    // box deletes itself when it is closed.
    box->open();
}

// Both buttons take the same image, so the full-screen one is already right when it appears.
void ZLVAppDelegate::updatePlayButtons(bool playing)
{
    const QString image = playing ? QStringLiteral("icon_pause_n") : QStringLiteral("icon_play_n");
    m_ui->playButton->setImageName(image);
    m_ui->playButtonForFullScreen->setImageName(image);
}

// A length of 0 means no recording or one whose length is not known yet; the label then stays
// empty instead of showing 00:00 / 00:00. The graph gets the same length.
void ZLVAppDelegate::updateTimeLabel()
{
    const qint64 length = m_player1->hasMedia() ? m_player1->length() : 0;
    m_graphView->setDurationMs(length);
    m_ui->timeLabel->setText(length > 0 ? formatClock(m_engine->shownTime()) + QStringLiteral(" / ") + formatClock(length)
                                        : QString());
}

// Ends card watching before playback, so no rescan is started from here while the engine is being
// stopped.
void ZLVAppDelegate::die()
{
    if (m_cardWatch)
        m_cardWatch->stop();
    if (m_engine)
        m_engine->stopPlay();
}
