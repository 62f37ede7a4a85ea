/*
 * Turns the telemetry of the moment being played into marker positions, kept as fractions of its
 * length, and puts them on the sliders. Opening a card or starting a new play request empties
 * them; telemetry that arrives later fills them again. The jump methods search the same stored
 * fractions and pass the one found to the seek callback.
 */
#include "ZLVEventMarkersController.h"

#include "controls/ZLVPositionSlider.h"
#include "library/ZLVEventMarkerFinder.h"
#include "library/ZLVMediaList.h"
#include "library/ZLVTripGrouper.h"

#include <algorithm>

namespace {

// The moment of a list entry, without its length: the samples spread evenly over the recording,
// so each marker's sample index (its time at one sample a second) over the sample count is its
// share of the length, and no file needs to be opened for it.
ZLVTripMoment momentOf(const ZLVMediaList& list, const ZLVMedia& media)
{
    ZLVTripMoment moment;
    moment.groupName = media.mediaGroupName();
    moment.kind = media.mediaDivision;
    moment.start = ZLVTripGrouper::startOf(media);
    // Without a pair, front and rear keep their default values.
    if (const auto pair = list.findMediaPairOf(media)) {
        moment.front = pair->frontMedia;
        moment.rear = pair->rearMedia;
    }
    return moment;
}

} // namespace

// The list is held by reference and the sliders by plain pointer, so both must outlive this
// controller.
ZLVEventMarkersController::ZLVEventMarkersController(const ZLVMediaList& mediaList,
                                                     std::vector<ZLVPositionSlider*> sliders, Seek seek)
    : m_mediaList(mediaList)
    , m_sliders(std::move(sliders))
    , m_seek(std::move(seek))
{
}

void ZLVEventMarkersController::cardOpened()
{
    // Emptying the optional makes the next thresholds() call read them again, from the folder the
    // list has by then.
    m_thresholds.reset();
    clear();
}

void ZLVEventMarkersController::clear()
{
    show({});
}

void ZLVEventMarkersController::telemetryRead(std::size_t index, const std::vector<ZLVGSensor>& samples)
{
    const ZLVMediaPtr media = m_mediaList.mediaAtIndex(index);
    if (!media) {
        clear();
        return;
    }
    const ZLVTripMoment moment = momentOf(m_mediaList, *media);
    // At least 1, so that empty telemetry cannot cause a division by zero. With 60 samples, a
    // marker at second 15 gets the fraction 0.25.
    const double sampleCount = static_cast<double>(std::max<std::size_t>(samples.size(), 1));
    std::vector<double> fractions;
    for (const ZLVEventMarker& marker : ZLVEventMarkerFinder::markersOfMoment(moment, 0, samples, thresholds()))
        fractions.push_back(marker.seconds / sampleCount);
    // Both jump methods take the first match in their direction, which is the nearest marker only
    // in ascending order.
    std::sort(fractions.begin(), fractions.end());
    show(std::move(fractions));
}

void ZLVEventMarkersController::jumpToNext(double position) const
{
    // With markers at 0.25 and 0.6 and the position at 0.25, the first must exceed 0.251, so the
    // seek goes to 0.6. Past the last marker nothing happens.
    const auto next = std::find_if(m_fractions.begin(), m_fractions.end(),
                                   [position](double fraction) { return fraction > position + kSameSpot; });
    if (next != m_fractions.end())
        m_seek(*next);
}

void ZLVEventMarkersController::jumpToPrevious(double position) const
{
    // Searching from the end finds the closest earlier marker first.
    const auto previous = std::find_if(m_fractions.rbegin(), m_fractions.rend(),
                                       [position](double fraction) { return fraction < position - kSameSpot; });
    if (previous != m_fractions.rend())
        m_seek(*previous);
}

const ZLVImpactThresholds& ZLVEventMarkersController::thresholds()
{
    if (!m_thresholds)
        m_thresholds = ZLVImpactThresholds::ofCard(m_mediaList.directoryPath());
    return *m_thresholds;
}

void ZLVEventMarkersController::show(std::vector<double> fractions)
{
    // Every slider gets the same list, and an empty one removes the ticks.
    m_fractions = std::move(fractions);
    for (ZLVPositionSlider* slider : m_sliders)
        slider->setMarkers(m_fractions);
}
