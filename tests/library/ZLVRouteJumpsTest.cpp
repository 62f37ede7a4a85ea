// Fixes no car can have given are left out of a route: a damaged sentence must not carry a trip
// across the globe, and honest fixes, however close in time or noisy, all stay.
#include "library/ZLVGeoMetres.h"
#include "library/ZLVRouteJumps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// One fix a second heading north from 37.5 N 127 E at about 18.5 m a second; `bad` replaces
// fixes by far-away places (a flipped hemisphere, a flipped digit).
std::vector<ZLVRouteJumps::Fix> drive(int count, const std::vector<std::pair<int, ZLVGeoPosition>>& bad = {})
{
    std::vector<ZLVRouteJumps::Fix> fixes;
    for (int i = 0; i < count; ++i)
        fixes.push_back({{37.5 + i / 6000.0, 127.0}, static_cast<double>(i)});
    for (const auto& [index, place] : bad)
        fixes[static_cast<std::size_t>(index)].position = place;
    return fixes;
}

std::vector<std::size_t> allBut(int count, const std::vector<std::size_t>& left)
{
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        if (std::find(left.begin(), left.end(), i) == left.end())
            kept.push_back(i);
    return kept;
}

TEST(ZLVRouteJumps, FixesTheCarCannotHaveGivenAreLeftOut)
{
    const ZLVGeoPosition south{-37.5, 127.0};          // the hemisphere letter flipped
    const ZLVGeoPosition digit{77.5, 127.0};            // 3 became 7
    const ZLVGeoPosition near{37.5 + 5 / 6000.0, 127.0005}; // 44 m off: GPS noise, kept
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<ZLVRouteJumps::Fix> fixes;
        std::vector<std::size_t> kept;
    } cases[] = {
        {"honest drive", drive(10), allBut(10, {})},
        {"one bad fix in the middle", drive(10, {{4, south}}), allBut(10, {4})},
        {"the first fix bad", drive(10, {{0, digit}}), allBut(10, {0})},
        {"the last fix bad", drive(10, {{9, south}}), allBut(10, {9})},
        {"two bad fixes at one place", drive(10, {{3, south}, {4, south}}), allBut(10, {3, 4})},
        {"two bad fixes at different places", drive(10, {{3, south}, {6, digit}}), allBut(10, {3, 6})},
        {"noise within the fixes' error", drive(10, {{5, near}}), allBut(10, {})},
        {"a fix that is no number", drive(10, {{2, {nan, 127.0}}}), allBut(10, {2})},
        {"a single fix", drive(1), allBut(1, {})},
        {"no fix", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZLVRouteJumps::keptIndices(c.fixes), c.kept) << c.name;
}

// The limit: 100 m/s and 100 m for the fixes' error, whatever the time between them.
TEST(ZLVRouteJumps, ReachableWithinTheFastestSpeedAndTheFixError)
{
    const ZLVGeoPosition origin{37.5, 127.0};
    const double metresPerDegree = ZLVGeoMetres::kEarthRadius * M_PI / 180.0;
    const auto north = [&](double metres) { return ZLVGeoPosition{37.5 + metres / metresPerDegree, 127.0}; };
    const struct {
        double metres;
        double seconds;
        bool reachable;
    } cases[] = {
        {99, 0, true},     {101, 0, false},    {1099, 10, true}, {1101, 10, false},
        {6099, 60, true},  {6101, 60, false},  {0, 0, true},
    };
    for (const auto& c : cases) {
        const ZLVRouteJumps::Fix from{origin, 100};
        const ZLVRouteJumps::Fix to{north(c.metres), 100 + c.seconds};
        EXPECT_EQ(ZLVRouteJumps::reachable(from, to), c.reachable) << c.metres << " m in " << c.seconds << " s";
        EXPECT_EQ(ZLVRouteJumps::reachable(to, from), c.reachable) << "backwards";
    }
}

} // namespace
