/*
 * Keeps the map on the trip of the moment being played and turns clicks on its route into seeks.
 * momentPlayed() starts a worker read unless the trip shown already contains the recording, and
 * tripRead() accepts the result only if its request number is still the latest. A click within the
 * played moment seeks at once; a click elsewhere stores a pending seek, asks for that row to be
 * played, and playStarted() carries the seek out.
 */
#include "ZLVTripMapController.h"

#include "display/ZLVMapDisplay.h"
#include "library/ZLVMediaList.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

ZLVTripMapController::ZLVTripMapController(const ZLVMediaList& list, PlayRow playRow, Seek seek, Reader reader,
                                           QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_playRow(std::move(playRow))
    , m_seek(std::move(seek))
    , m_reader(std::move(reader))
{
}

void ZLVTripMapController::setMap(ZLVMapDisplay* map)
{
    m_map = map;
    if (m_shown)
        show();
}

void ZLVTripMapController::cardOpened()
{
    // Raising the number is what drops a read under way: its result still arrives, but no longer
    // matches in tripRead().
    ++m_request;
    m_reading = false;
    m_shown.reset();
    m_playedRow.reset();
    m_pendingSeek.reset();
}

void ZLVTripMapController::momentPlayed(std::size_t row)
{
    m_playedRow = row;
    // Another moment than the one a route click asked for: the user has chosen otherwise.
    if (m_pendingSeek && m_pendingSeek->row != row)
        m_pendingSeek.reset();
    const ZLVMediaPtr media = m_list.mediaAtIndex(row);
    if (!media)
        return;
    if (m_shown && m_shown->contains(media->path)) {
        // The trip on the map already: a read for another one still under way is stale.
        ++m_request;
        m_reading = false;
        return;
    }
    read(media->path);
}

void ZLVTripMapController::read(const std::string& playedPath)
{
    const quint64 request = ++m_request;
    m_reading = true;
    // The worker only carries this pointer along; it is tested and used back on the application's
    // thread, where the controller may have been destroyed meanwhile.
    QPointer<ZLVTripMapController> self(this);
    // Copies: the list may be rescanned while the worker reads.
    QThreadPool::globalInstance()->start([self, request, reader = m_reader, medias = m_list.medias(),
                                          folder = m_list.directoryPath(), playedPath] {
        auto trip = std::make_shared<std::optional<ZLVTripOnMap>>(reader(medias, folder, playedPath));
        // Posted to the application object because the controller may be gone by the time the
        // worker finishes.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, request, trip] {
            if (self)
                self->tripRead(request, trip);
        }, Qt::QueuedConnection);
    });
}

void ZLVTripMapController::tripRead(quint64 request, std::shared_ptr<std::optional<ZLVTripOnMap>> trip)
{
    // If request 1 is overtaken by request 2, result 1 is ignored here and m_reading stays true
    // until result 2 arrives.
    if (request != m_request)
        return;
    m_reading = false;
    m_shown = std::move(*trip);
    show();
}

void ZLVTripMapController::show()
{
    // Without a map the trip stays in m_shown and no signal is sent; setMap() calls again once
    // there is one.
    if (!m_map)
        return;
    // A moment that belongs to no trip draws an empty route: the page says there is no GPS.
    m_map->setTripRoute(m_shown ? m_shown->map : ZLVMapTrip{});
    emit tripShown(m_shown && !m_shown->points.empty());
}

void ZLVTripMapController::playStarted(std::size_t row)
{
    if (!m_pendingSeek || m_pendingSeek->row != row)
        return;
    const double fraction = m_pendingSeek->fraction;
    m_pendingSeek.reset();
    // Not from within the player's own report that it started.
    QTimer::singleShot(0, this, [this, fraction] { m_seek(fraction); });
}

void ZLVTripMapController::routeClicked(int index)
{
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    if (!m_shown || index < 0 || static_cast<std::size_t>(index) >= m_shown->points.size())
        return;
    const std::size_t point = static_cast<std::size_t>(index);
    const ZLVTripMoment& moment = m_shown->trip.moments[m_shown->points[point].moment];
    const double fraction = m_shown->fractionOf(point);
    const ZLVMediaPtr played = m_playedRow ? m_list.mediaAtIndex(*m_playedRow) : nullptr;
    // Either camera's recording counts as the moment, so a click doesn't switch away from a rear
    // recording being played.
    if (played && ZLVTripOnMap::isRecordingOf(moment, played->path)) {
        m_pendingSeek.reset();
        m_seek(fraction);
        return;
    }
    const std::optional<std::size_t> row = rowOf(moment.mainMedia()->path);
    if (!row)
        return;
    // Set before the play request, so it is in place even if momentPlayed() or playStarted() is
    // called from within it.
    m_pendingSeek = PendingSeek{*row, fraction};
    m_playRow(*row);
}

std::optional<std::size_t> ZLVTripMapController::rowOf(const std::string& path) const
{
    // Searched by path because the trip was built from a copy of the list, whose row numbers may
    // no longer hold.
    const std::vector<ZLVMediaPtr>& medias = m_list.medias();
    for (std::size_t row = 0; row < medias.size(); ++row) {
        if (medias[row]->path == path)
            return row;
    }
    return std::nullopt;
}
