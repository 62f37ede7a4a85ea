#pragma once

#include "playback/ZLVPlaybackSurface.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CustomWindow;
class ZLVCardWatch;
class GraphView;
class QLabel;
class QTimer;
class ZLVDualPlayerEngine;
class ZLVEventMarkersController;
class ZLVTripListController;
class ZLVVideoExportAction;
class ZLVTripMapController;
class ZLVFrameCaptureController;
class ZLVIncidentExportAction;
class ZLVIncidentRangeController;
class ZLVMediaList;
class ZLVMediaListModel;
class ZLVPlayInfo;
class ZLVPlayer;
class ZLVPositionSlider;
class ZLVVideoView;
class ZLVEmptyStateView;
class ZLVMapDisplay;
class ZLVTelemetryReadout;
namespace Ui { class ZLVAppDelegate; }

// The main window's controller: owns the window, its two players and their views, the recording
// list and its table, the play state and the loading indicator, and drives the dual player engine.
class ZLVAppDelegate : public QObject, public ZLVPlaybackSurface {
    Q_OBJECT
public:
    static constexpr int kLoadingStepMs = 300;
    static constexpr double kLoadingLimitSeconds = 15.0;

    explicit ZLVAppDelegate(QObject* parent = nullptr);
    ~ZLVAppDelegate() override;

    CustomWindow* window() const { return m_window.get(); }
    ZLVDualPlayerEngine* engine() const { return m_engine; }
    ZLVMediaList* mediaList() const { return m_mediaList; }
    ZLVPlayInfo* playInfo() const { return m_playInfo; }
    Ui::ZLVAppDelegate& ui() const { return *m_ui; }
    int rightViewMode() const { return m_rightViewMode; }
    double progress() const { return m_progress; }
    GraphView* graphView() const { return m_graphView; }
    // The map, once created after the first frame; null before, or when its module is missing.
    ZLVMapDisplay* mapWebView() const { return m_mapWebView; }
    ZLVTripListController* tripList() const { return m_tripList; }

    // Shows the window in the saved frame, else centred at its minimum size.
    void applicationDidFinishLaunching(const std::optional<QRect>& savedFrame = std::nullopt);
    // A folder opens as the recording list; a recording opens its folder and plays it.
    void openPath(const QString& path);
    void openMediaDirectoryDialog();
    // Play, Space: plays or pauses what is loaded; with nothing loaded, starts the selected row,
    // or the first one when none is selected.
    void playOrStart();
    ZLVEmptyStateView* emptyStateView() const { return m_emptyState; }
    // Opens a new settings window, which replaces the dialog opened before.
    void showSettingPanel();
    // Opens a new time setup window, which replaces the dialog opened before.
    void showTimeSetupPanel();
    QWidget* lastDialogController() const { return m_lastDialogController; }
    void clickMediaListViewButton();
    void clickMapViewButton();
    void toggleFullScreen();
    void layoutWindow();
    void updateSideViewButton() override;
    void die();

    // ZLVPlaybackSurface
    void setPlayerLogos(const QString& mainLogo, const QString& secondLogo) override;
    void setVideoViewsHidden(bool mainHidden, bool secondHidden) override;
    void setSecondPlayerHidden(bool hidden) override;
    void showAudioToggle(bool visible, bool on) override;
    void showVolume(int volume) override;
    void selectRow(qint64 row) override;
    void showLoading(const QString& text) override;
    void hideLoading() override;
    bool isLoading() const override { return !m_stopVideoLoadingView; }
    void setGraphData(std::shared_ptr<const std::vector<ZLVGSensor>> samples) override;
    void resetTelemetryReadout() override;
    void setVideoScaleIndex(int step) override;
    double positionSliderValue() const override;
    void setPositionSliderValue(double value) override;
    int videoContainerHeight() const override;
    void animateSwap() override;
    void showPlaybackError(const QString& message) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The list shown in the table changed (a scan ended, of a card opened or of one that changed).
    void mediaListReloaded();
    // The map view exists and has started loading its page (after the window's first paint).
    void mapViewCreated();
    // A card or folder was opened (for a recording, its folder).
    void cardOpened(const QString& folder);
    // The right column shows the list (0) or the map (1).
    void rightViewModeChanged(int mode);

private:
    void awakeFromNib();
    void setupInitialValues();
    void initMediaListTableView();
    void installActions();
    void connectControls();
    void observePlayInfo();
    void mediaListChanged();
    // The list of the open card, scanned again after its recordings changed, is shown.
    void followCard();
    void playPendingPath();
    void layoutBodyBox(bool fullScreen);
    void layoutMapContainer();
    void updateLoadingWindow(double seconds);
    void updateEmptyState();
    void updatePlayButtons(bool playing);
    void updateTimeLabel();
    void setSliderFraction(ZLVPositionSlider* slider, double value);
    void positionChangedByUser(double value);
    void changeAndPlay();
    void createMapView();
    void updateGsensorUIByPlayPositon();
    void updateGpsUIByPlayPosition();
    void telemetryChanged();
    void seekToPosition(double position);
    void relabelCameraCard();
    void replaceLastDialog(QWidget* dialog);

    std::unique_ptr<CustomWindow> m_window;
    std::unique_ptr<Ui::ZLVAppDelegate> m_ui;
    QWidget* m_backgroundBox = nullptr;
    ZLVVideoView* m_video1View = nullptr;
    ZLVVideoView* m_video2View = nullptr;
    ZLVPlayer* m_player1 = nullptr;
    ZLVPlayer* m_player2 = nullptr;
    ZLVPlayInfo* m_playInfo = nullptr;
    ZLVMediaList* m_mediaList = nullptr;
    ZLVMediaListModel* m_tableModel = nullptr;
    ZLVDualPlayerEngine* m_engine = nullptr;
    ZLVFrameCaptureController* m_frameCapture = nullptr;
    std::unique_ptr<ZLVEventMarkersController> m_eventMarkers;
    ZLVIncidentRangeController* m_incidentRange = nullptr;
    ZLVIncidentExportAction* m_incidentExport = nullptr;
    ZLVVideoExportAction* m_videoExport = nullptr;
    ZLVTripMapController* m_tripMap = nullptr;
    ZLVTripListController* m_tripList = nullptr;
    ZLVEmptyStateView* m_emptyState = nullptr;
    ZLVCardWatch* m_cardWatch = nullptr;
    GraphView* m_graphView = nullptr;
    ZLVMapDisplay* m_mapWebView = nullptr;
    QLabel* m_mapStatusLabel = nullptr;
    std::unique_ptr<ZLVTelemetryReadout> m_readout;

    QTimer* m_loadingTimer = nullptr; // the loading indicator's next step
    int m_rightViewMode = 0;
    double m_progress = 0.0;
    bool m_stopVideoLoadingView = true;
    bool m_settingSlider = false;
    bool m_scanRequested = false;
    // The scan under way follows a change of the open card (not a card opened by the user).
    bool m_followingCard = false;
    // A recording asked for on the command line or by a drop, played once its folder is listed.
    QString m_pendingPlayPath;
    // The dialog opened last from this window; the next one replaces it.
    QPointer<QWidget> m_lastDialogController;
};
