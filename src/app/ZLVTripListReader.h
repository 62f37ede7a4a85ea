#pragma once

#include "app/ZLVListTrip.h"
#include "library/ZLVMedia.h"
#include "library/ZLVTripGrouper.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

// Reads the trips of a card's recordings for the recording list on a worker thread: first the
// trips themselves (each recording's length, from the length cache where it is known), then the
// distance of each trip from its GPS fixes, one trip after another. Results arrive on the
// reader's thread, and only those of the latest read: a new read or cancel() drops everything
// of the one before, and the worker stops at its next recording.
class ZLVTripListReader : public QObject {
    Q_OBJECT
public:
    explicit ZLVTripListReader(QObject* parent = nullptr);
    ~ZLVTripListReader() override;

    // The entries of the card's list, in list order: the trips' indexes refer to them.
    void read(std::vector<ZLVMediaPtr> medias);
    void cancel();
    // Where the lengths come from; by default the length cache in the user's cache folder,
    // saved when the read completes. A reader given here is called on the worker thread.
    void setLengthReader(ZLVTripGrouper::LengthReader reader) { m_lengthReader = std::move(reader); }

    // The list's trips from grouped trips (pure; each entry goes to the trip of its moment).
    static std::vector<ZLVListTrip> listTripsOf(const std::vector<ZLVTrip>& trips,
                                                const std::vector<ZLVMediaPtr>& medias);

signals:
    void tripsRead(const std::vector<ZLVListTrip>& trips);
    // Nothing for a trip without GPS fixes.
    void distanceRead(std::size_t trip, std::optional<double> metres, ZLVListTrip::Unit unit);

private:
    void work(std::uint64_t generation, const std::vector<ZLVMediaPtr>& medias,
              const ZLVTripGrouper::LengthReader& lengthReader);
    bool isCurrent(std::uint64_t generation) const { return generation == m_generation.load(); }
    // Runs `step` on the reader's thread unless the read was overtaken meanwhile.
    template <typename Step>
    void deliver(std::uint64_t generation, Step step);

    ZLVTripGrouper::LengthReader m_lengthReader;
    std::atomic<std::uint64_t> m_generation{0};
    // Last member: destroyed first, so the worker has finished before anything it reaches goes.
    QThreadPool m_worker;
};
