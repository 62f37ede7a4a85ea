#pragma once

#include "ZLVEventMarker.h"
#include "ZLVImpactThresholds.h"
#include "ZLVTrip.h"

#include "telemetry/ZLVGSensor.h"

#include <optional>
#include <vector>

// Finds a trip's markers: each event recording, and each acceleration peak of the other
// recordings that goes past the camera's impact threshold for that kind of recording (driving
// or parking).
//
// The sensor reads gravity as well as the car's motion (Z is about 1 g at rest, and a tilted
// mount shares it between the axes), so each axis is measured from its resting value: the median
// of that axis over the recording. Consecutive samples past the threshold are one peak, marked at
// its strongest sample.
class ZLVEventMarkerFinder {
public:
    // The markers of one moment of a trip from its main recording's samples. A sample's time is
    // its share of the moment's length; without a length, one sample a second. An event moment
    // gives one marker at its strongest sample (at its start when it has no samples) and no peaks.
    static std::vector<ZLVEventMarker> markersOfMoment(const ZLVTripMoment& moment, std::size_t momentIndex,
                                                       const std::vector<ZLVGSensor>& samples,
                                                       const ZLVImpactThresholds& thresholds);
    // Every moment of the trip, reading each main recording's telemetry; in trip order.
    static std::vector<ZLVEventMarker> markersOfTrip(const ZLVTrip& trip, const ZLVImpactThresholds& thresholds);

    // How far each sample is from rest, in g: its largest change on one axis from that axis's
    // resting value. The measure of the markers' magnitude, for others that rank peaks.
    static std::vector<double> magnitudesFromRest(const std::vector<ZLVGSensor>& samples);
    // The time of sample `index` of `count`: its share of `length`; without one, a sample a second.
    static double secondsOfSample(std::size_t index, std::size_t count, const std::optional<double>& length);
};
