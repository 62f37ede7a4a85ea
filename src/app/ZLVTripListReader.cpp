/*
 * Groups a card's recordings into trips on a private worker thread and reports them, then works
 * out each trip's distance and reports it separately. A generation number ties it together: read()
 * and cancel() raise it, work() compares its own number at each stage, and deliver() compares once
 * more on the reader's thread before a signal goes out. The trips are posted before the first
 * distance, so a distance's trip index refers to a list the receiver has already been given.
 */
#include "ZLVTripListReader.h"

#include "app/ZLVTripMapReader.h"
#include "library/ZLVRecordingLengthCache.h"
#include "library/ZLVTripRoute.h"

#include <QPointer>

#include <memory>
#include <string>
#include <unordered_map>

ZLVTripListReader::ZLVTripListReader(QObject* parent)
    : QObject(parent)
{
    // With one thread, reads run one after another: a new read starts only once the overtaken one
    // has left work().
    m_worker.setMaxThreadCount(1);
}

ZLVTripListReader::~ZLVTripListReader()
{
    // Order matters: raising the generation lets a running read leave at its next check, clearing
    // removes reads still queued, and only then is the wait short. The worker's lambda holds a
    // bare this, so the wait can't be dropped.
    cancel();
    m_worker.clear();
    m_worker.waitForDone();
}

void ZLVTripListReader::read(std::vector<ZLVMediaPtr> medias)
{
    const std::uint64_t generation = ++m_generation;
    // The length reader is copied here, so setLengthReader() affects the next read, not one
    // already queued.
    m_worker.start([this, generation, medias = std::move(medias), lengthReader = m_lengthReader] {
        work(generation, medias, lengthReader);
    });
}

void ZLVTripListReader::cancel()
{
    ++m_generation;
}

template <typename Step>
void ZLVTripListReader::deliver(std::uint64_t generation, Step step)
{
    // A step may already be queued when cancel() is called, so the generation is tested when the
    // step runs, not when it is posted.
    QMetaObject::invokeMethod(
        this,
        [this, generation, step = std::move(step)] {
            if (isCurrent(generation))
                step();
        },
        Qt::QueuedConnection);
}

void ZLVTripListReader::work(std::uint64_t generation, const std::vector<ZLVMediaPtr>& medias,
                             const ZLVTripGrouper::LengthReader& lengthReader)
{
    if (!isCurrent(generation))
        return;
    std::unique_ptr<ZLVRecordingLengthCache> cache;
    ZLVTripGrouper::LengthReader lengthOf = lengthReader;
    if (!lengthOf) {
        cache = std::make_unique<ZLVRecordingLengthCache>(ZLVRecordingLengthCache::defaultPath());
        lengthOf = cache->reader();
    }
    // An overtaken read skips its remaining files: its trips are dropped anyway.
    const std::vector<ZLVTrip> trips = ZLVTripGrouper::tripsOf(medias, [&](const ZLVMedia& media) {
        return isCurrent(generation) ? lengthOf(media) : std::nullopt;
    });
    // An overtaken read may hold missing lengths that only mean "skipped", so its trips must not
    // be delivered.
    if (!isCurrent(generation))
        return;
    if (cache)
        cache->save();
    deliver(generation, [this, listed = listTripsOf(trips, medias)] { emit tripsRead(listed); });

    for (std::size_t index = 0; index < trips.size() && isCurrent(generation); ++index) {
        std::optional<ZLVMapTrip::SpeedUnit> speedUnit;
        const std::vector<ZLVRoutePoint> route
            = ZLVTripRoute::routeOf(trips[index], [&speedUnit](std::size_t, const ZLVBlackBoxData& data) {
                  if (!speedUnit)
                      speedUnit = ZLVTripMapReader::unitOf(data);
              });
        // A trip without fixes still gets its signal, with no distance rather than 0 metres.
        const std::optional<double> metres
            = route.empty() ? std::nullopt : std::optional<double>(ZLVTripRoute::lengthMetres(route));
        const ZLVListTrip::Unit unit = speedUnit == ZLVMapTrip::SpeedUnit::MilesPerHour ? ZLVListTrip::Unit::Miles
                                                                                        : ZLVListTrip::Unit::Kilometres;
        deliver(generation, [this, index, metres, unit] { emit distanceRead(index, metres, unit); });
    }
}

std::vector<ZLVListTrip> ZLVTripListReader::listTripsOf(const std::vector<ZLVTrip>& trips,
                                                        const std::vector<ZLVMediaPtr>& medias)
{
    std::vector<ZLVListTrip> listed(trips.size());
    // Two lookups link the trips back to list rows: by group name for all of a moment's
    // recordings, by object address for the one that is played.
    std::unordered_map<std::string, std::size_t> tripOfGroup;
    std::unordered_map<const ZLVMedia*, std::size_t> indexOfMedia;
    for (std::size_t index = 0; index < medias.size(); ++index)
        indexOfMedia.emplace(medias[index].get(), index);
    for (std::size_t trip = 0; trip < trips.size(); ++trip) {
        listed[trip].start = trips[trip].start;
        listed[trip].end = trips[trip].end;
        for (const ZLVTripMoment& moment : trips[trip].moments) {
            tripOfGroup.emplace(moment.groupName, trip);
            // playOrder gets one row per moment, entries gets them all: if rows 0 and 1 are the
            // two cameras of one moment and row 0 is its main one, playOrder holds 0 and entries
            // holds 0 and 1.
            if (const auto found = indexOfMedia.find(moment.mainMedia().get()); found != indexOfMedia.end())
                listed[trip].playOrder.push_back(found->second);
        }
    }
    // Every recording of a moment, both cameras and a second copy of a name alike, shows under
    // its trip; the grouping left out only what has no place in time.
    for (std::size_t index = 0; index < medias.size(); ++index) {
        const ZLVMedia& media = *medias[index];
        if (media.year < 1 || media.mediaDirection == ZLVMedia::kDirectionUnknown)
            continue;
        if (const auto found = tripOfGroup.find(media.mediaGroupName()); found != tripOfGroup.end())
            listed[found->second].entries.push_back(index);
    }
    return listed;
}
