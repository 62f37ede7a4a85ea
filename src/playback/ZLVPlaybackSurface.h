#pragma once

#include <QString>

#include <memory>
#include <vector>

class ZLVGSensor;

// What the dual player engine needs from the window that shows it. The main window implements
// it; the engine never touches a widget directly, so it can drive any window "like a widget".
class ZLVPlaybackSurface {
public:
    virtual ~ZLVPlaybackSurface() = default;

    // Logo image names drawn behind the main and the second video.
    virtual void setPlayerLogos(const QString& mainLogo, const QString& secondLogo) = 0;
    virtual void setVideoViewsHidden(bool mainHidden, bool secondHidden) = 0;
    // The second video and the audio toggle exist only while the second player has a file.
    virtual void setSecondPlayerHidden(bool hidden) = 0;
    virtual void showAudioToggle(bool visible, bool on) = 0;
    virtual void showVolume(int volume) = 0;
    virtual void selectRow(qint64 row) = 0;

    virtual void showLoading(const QString& text) = 0;
    virtual void hideLoading() = 0;
    virtual bool isLoading() const = 0;

    // The samples stay owned by the telemetry they belong to.
    virtual void setGraphData(std::shared_ptr<const std::vector<ZLVGSensor>> samples) = 0;
    virtual void resetTelemetryReadout() = 0;
    virtual void setVideoScaleIndex(int step) = 0;
    virtual void updateSideViewButton() = 0;
    virtual double positionSliderValue() const = 0;
    virtual void setPositionSliderValue(double value) = 0;
    virtual int videoContainerHeight() const = 0;
    // Moves both video views in from their corners, as the cameras change places.
    virtual void animateSwap() = 0;
    virtual void showPlaybackError(const QString& message) = 0;
};
