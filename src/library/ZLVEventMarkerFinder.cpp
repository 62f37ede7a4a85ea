/*
 * Turns accelerometer samples into markers. markersOfTrip reads each moment's main recording and
 * hands the samples to markersOfMoment, which either places one marker for an event moment or
 * opens one for each run of samples past the thresholds. Both ways, like magnitudesFromRest, go
 * through restingValues, changeOf and strongest, so their magnitudes can be compared. No state
 * outlives a call; within markersOfTrip one telemetry reader is reused from moment to moment.
 */
#include "ZLVEventMarkerFinder.h"

#include "telemetry/ZLVBlackBoxData.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Axes = std::array<double, 3>;

Axes axesOf(const ZLVGSensor& sample)
{
    return {sample.x(), sample.y(), sample.z()};
}

// The median of each axis: the resting value the car's motion is measured from.
Axes restingValues(const std::vector<ZLVGSensor>& samples)
{
    // Needs at least one sample, because *middle is read below; the three callers return early on
    // an empty vector.
    Axes resting{};
    std::vector<double> values(samples.size());
    for (std::size_t axis = 0; axis < resting.size(); ++axis) {
        // Refilled for every axis, since the buffer still holds the previous axis, reordered by
        // nth_element.
        for (std::size_t i = 0; i < samples.size(); ++i)
            values[i] = axesOf(samples[i])[axis];
        // An even count takes the upper of the two middle values, not their mean: 0.1, 0.2, 0.3,
        // 0.9 gives index 2, so 0.3.
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        resting[axis] = *middle;
    }
    return resting;
}

// How far the sample is from rest, per axis, in g. A value that is not a number counts as none.
Axes changeOf(const ZLVGSensor& sample, const Axes& resting)
{
    Axes change = axesOf(sample);
    for (std::size_t axis = 0; axis < change.size(); ++axis) {
        const double difference = std::fabs(change[axis] - resting[axis]);
        // Infinite differences are dropped too, so a bad reading on one axis leaves the other two
        // to decide.
        change[axis] = std::isfinite(difference) ? difference : 0.0;
    }
    return change;
}

double strongest(const Axes& change)
{
    return *std::max_element(change.begin(), change.end());
}

bool isPast(const Axes& change, const std::array<double, 3>& thresholds)
{
    for (std::size_t axis = 0; axis < change.size(); ++axis) {
        // Each axis is held against its own threshold, and a change equal to it is not past. With
        // thresholds 0.5, 0.5, 1.0 a change of 0.2, 0.1, 0.8 does not count.
        if (change[axis] > thresholds[axis])
            return true;
    }
    return false;
}

double secondsOfSample(std::size_t index, std::size_t count, const std::optional<double>& length)
{
    // Dividing by count, not count - 1, keeps the last sample short of the end: sample 119 of 120
    // in 60 s lies at 59.5 s.
    return length ? *length * static_cast<double>(index) / static_cast<double>(count) : static_cast<double>(index);
}

ZLVEventMarker markerAt(const ZLVTripMoment& moment, std::size_t momentIndex, ZLVEventMarkerKind kind)
{
    ZLVEventMarker marker;
    marker.recording = moment.mainMedia();
    marker.moment = momentIndex;
    marker.kind = kind;
    return marker;
}

ZLVEventMarker eventMarker(const ZLVTripMoment& moment, std::size_t momentIndex, const std::vector<ZLVGSensor>& samples)
{
    ZLVEventMarker marker = markerAt(moment, momentIndex, ZLVEventMarkerKind::EventRecording);
    if (samples.empty())
        return marker;
    const Axes resting = restingValues(samples);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double magnitude = strongest(changeOf(samples[i], resting));
        // Strictly greater, so the earliest of equally strong samples wins, and a recording that
        // never leaves rest keeps its marker at 0 s.
        if (magnitude > marker.magnitude) {
            marker.magnitude = magnitude;
            marker.seconds = secondsOfSample(i, samples.size(), moment.length);
        }
    }
    return marker;
}

std::vector<ZLVEventMarker> impactPeaks(const ZLVTripMoment& moment, std::size_t momentIndex,
                                        const std::vector<ZLVGSensor>& samples, const std::array<double, 3>& thresholds)
{
    std::vector<ZLVEventMarker> peaks;
    if (samples.empty())
        return peaks;
    const Axes resting = restingValues(samples);
    bool inPeak = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Axes change = changeOf(samples[i], resting);
        // A single sample back within the thresholds ends the run. With 0.5 on each axis,
        // strongest changes of 0.2, 0.7, 0.9, 0.3, 0.6 give two peaks: 0.9 at index 2 and 0.6 at
        // index 4.
        if (!isPast(change, thresholds)) {
            inPeak = false;
            continue;
        }
        if (!inPeak)
            peaks.push_back(markerAt(moment, momentIndex, ZLVEventMarkerKind::ImpactPeak));
        inPeak = true;
        if (strongest(change) > peaks.back().magnitude) {
            peaks.back().magnitude = strongest(change);
            peaks.back().seconds = secondsOfSample(i, samples.size(), moment.length);
        }
    }
    return peaks;
}

} // namespace

std::vector<ZLVEventMarker> ZLVEventMarkerFinder::markersOfMoment(const ZLVTripMoment& moment, std::size_t momentIndex,
                                                                  const std::vector<ZLVGSensor>& samples,
                                                                  const ZLVImpactThresholds& thresholds)
{
    if (moment.kind == ZLVMedia::kDivisionEvent)
        return {eventMarker(moment, momentIndex, samples)};
    return impactPeaks(moment, momentIndex, samples, thresholds.forKind(moment.kind));
}

std::vector<double> ZLVEventMarkerFinder::magnitudesFromRest(const std::vector<ZLVGSensor>& samples)
{
    std::vector<double> magnitudes;
    if (samples.empty())
        return magnitudes;
    const Axes resting = restingValues(samples);
    magnitudes.reserve(samples.size());
    for (const ZLVGSensor& sample : samples)
        magnitudes.push_back(strongest(changeOf(sample, resting)));
    return magnitudes;
}

double ZLVEventMarkerFinder::secondsOfSample(std::size_t index, std::size_t count, const std::optional<double>& length)
{
    // The leading :: picks the file's own helper; without it the name would find this member and
    // recurse without end.
    return ::secondsOfSample(index, count, length);
}

std::vector<ZLVEventMarker> ZLVEventMarkerFinder::markersOfTrip(const ZLVTrip& trip, const ZLVImpactThresholds& thresholds)
{
    std::vector<ZLVEventMarker> markers;
    ZLVBlackBoxData data;
    for (std::size_t index = 0; index < trip.moments.size(); ++index) {
        const ZLVTripMoment& moment = trip.moments[index];
        if (!data.ExtractStreamInformation(moment.mainMedia()->path.c_str()))
            data.clear(); // an event recording is marked even without telemetry
        // The index into trip.moments is stored in the markers, so they stay valid only while the
        // trip's moments keep their order.
        const std::vector<ZLVEventMarker> found = markersOfMoment(moment, index, data.m_GSensors(), thresholds);
        markers.insert(markers.end(), found.begin(), found.end());
    }
    return markers;
}
