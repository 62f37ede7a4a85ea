#include "ZLVRouteSimplifier.h"

#include "ZLVGeoMetres.h"

#include <algorithm>
#include <utility>

namespace {

struct Section {
    std::size_t first;
    std::size_t last;
};

// The point between the section's ends that lies farthest from the line joining them, with its
// distance; the first end when there is no point between them.
std::pair<std::size_t, double> farthestPoint(const std::vector<ZLVGeoPosition>& route, const Section& section)
{
    std::pair<std::size_t, double> farthest{section.first, -1.0};
    for (std::size_t i = section.first + 1; i < section.last; ++i) {
        const double distance = ZLVGeoMetres::distanceFromSegment(route[i], route[section.first], route[section.last]);
        if (distance > farthest.second)
            farthest = {i, distance};
    }
    return farthest;
}

// Marks the points of one section that the tolerance needs; its two ends are already kept.
void simplifySection(const std::vector<ZLVGeoPosition>& route, Section whole, double toleranceMetres,
                     std::vector<bool>& kept)
{
    std::vector<Section> pending{whole};
    while (!pending.empty()) {
        const Section section = pending.back();
        pending.pop_back();
        if (section.last - section.first < 2)
            continue;
        const auto [index, distance] = farthestPoint(route, section);
        if (index == section.first || !(distance > toleranceMetres)) // no point between, or all within
            continue;
        kept[index] = true;
        pending.push_back({section.first, index});
        pending.push_back({index, section.last});
    }
}

} // namespace

std::vector<std::size_t> ZLVRouteSimplifier::keptIndices(const std::vector<ZLVGeoPosition>& route,
                                                         double toleranceMetres,
                                                         const std::vector<std::size_t>& mustKeep)
{
    if (route.empty())
        return {};
    std::vector<bool> kept(route.size(), false);
    kept.front() = kept.back() = true;
    for (const std::size_t index : mustKeep) {
        if (index < route.size())
            kept[index] = true;
    }
    // The fixed points cut the route into sections that are simplified one by one.
    std::vector<std::size_t> fixed;
    for (std::size_t i = 0; i < route.size(); ++i) {
        if (kept[i])
            fixed.push_back(i);
    }
    for (std::size_t k = 1; k < fixed.size(); ++k)
        simplifySection(route, {fixed[k - 1], fixed[k]}, toleranceMetres, kept);

    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < route.size(); ++i) {
        if (kept[i])
            indices.push_back(i);
    }
    return indices;
}

std::vector<ZLVGeoPosition> ZLVRouteSimplifier::simplified(const std::vector<ZLVGeoPosition>& route,
                                                           double toleranceMetres,
                                                           const std::vector<std::size_t>& mustKeep)
{
    std::vector<ZLVGeoPosition> points;
    for (const std::size_t index : keptIndices(route, toleranceMetres, mustKeep))
        points.push_back(route[index]);
    return points;
}
