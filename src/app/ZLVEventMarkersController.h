#pragma once

#include "library/ZLVImpactThresholds.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ZLVGSensor;
class ZLVMediaList;
class ZLVPositionSlider;

// The event markers of the moment being played: the event recording's strongest jolt, or each
// acceleration peak past the camera's impact threshold, shown as ticks on the position sliders.
// The `[` and `]` keys seek to the marker before and after the play position.
class ZLVEventMarkersController {
public:
    // Seeks the moment to a fraction of its length, as a click on the position slider does.
    using Seek = std::function<void(double fraction)>;
    // Two markers closer than this to each other or to the play position are at the same spot:
    // a key pressed right at a marker goes on to the next one instead of staying there.
    static constexpr double kSameSpot = 0.001;

    ZLVEventMarkersController(const ZLVMediaList& mediaList, std::vector<ZLVPositionSlider*> sliders, Seek seek);

    // Another card or folder: its thresholds are read when its first telemetry arrives.
    void cardOpened();
    // A new play request: the ticks of the moment played before must not show on the next.
    void clear();
    // The telemetry of the list's entry at `index` has been read: marks that moment.
    void telemetryRead(std::size_t index, const std::vector<ZLVGSensor>& samples);

    void jumpToNext(double position) const;
    void jumpToPrevious(double position) const;

    // The markers of the moment, as fractions of its length in ascending order.
    const std::vector<double>& fractions() const { return m_fractions; }

private:
    const ZLVImpactThresholds& thresholds();
    void show(std::vector<double> fractions);

    const ZLVMediaList& m_mediaList;
    std::vector<ZLVPositionSlider*> m_sliders;
    Seek m_seek;
    // The opened card's thresholds, read once per card.
    std::optional<ZLVImpactThresholds> m_thresholds;
    std::vector<double> m_fractions;
};
