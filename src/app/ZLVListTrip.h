#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One trip as the recording list shows it: its times, the distance once it has been read, and
// where its recordings stand in the card's list.
struct ZLVListTrip {
    enum class Unit { Kilometres, Miles };

    // Seconds since 1970 of the camera's clock.
    std::int64_t start = 0;
    double end = 0;
    // Metres along the GPS fixes; nothing while they are being read. A trip without fixes has
    // no distance at all (`hasRoute` false).
    std::optional<double> distanceMetres;
    bool hasRoute = true;
    Unit unit = Unit::Kilometres;
    // The list indexes of every recording of the trip (front and rear), in list order.
    std::vector<std::size_t> entries;
    // The list index of the recording played for each moment, in time order.
    std::vector<std::size_t> playOrder;
};
