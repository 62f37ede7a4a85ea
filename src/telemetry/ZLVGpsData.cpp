/*
 * Resets and copies the cumulative fix as a whole, and reaches its two 12-entry tables by index.
 * The index checks are asserts, which disappear under NDEBUG, so callers must keep to 0 to 11.
 */
#include "ZLVGpsData.h"

#include <cassert>

// A fresh object also brings back the defaults that are not zero: 'N', 'E' and a position time of
// -1.
void ZLVGpsData::clear()
{
    *this = ZLVGpsData();
}

void ZLVGpsData::updateFromObject(const ZLVGpsData& other)
{
    *this = other;
}

ZLVGpsData ZLVGpsData::duplicate() const
{
    ZLVGpsData copy;
    copy.updateFromObject(*this);
    return copy;
}

_PAIR ZLVGpsData::SVonChannelAtIndex(int index) const
{
    assert(index >= 0 && index < kChannelCount);
    return SVonChannel_[index];
}

void ZLVGpsData::setSVonChannel(_PAIR pair, int index)
{
    assert(index >= 0 && index < kChannelCount);
    SVonChannel_[index] = pair;
}

void ZLVGpsData::setSVonChannelWithFirstSecond(uint8_t first, uint8_t second, int index)
{
    setSVonChannel(_PAIR{first, second}, index);
}

void ZLVGpsData::setSVonChannelWithFirst(uint8_t first, int index)
{
    // The stored second half is read back first: {5, 30} given 7 becomes {7, 30}.
    setSVonChannel(_PAIR{first, SVonChannelAtIndex(index).second}, index);
}

void ZLVGpsData::setSVonChannelWithSecond(uint8_t second, int index)
{
    setSVonChannel(_PAIR{SVonChannelAtIndex(index).first, second}, index);
}

uint8_t ZLVGpsData::SatelliteUsedAtIndex(int index) const
{
    assert(index >= 0 && index < kChannelCount);
    return SatelliteUsed_[index];
}

void ZLVGpsData::setSatelliteUsed(uint8_t value, int index)
{
    assert(index >= 0 && index < kChannelCount);
    SatelliteUsed_[index] = value;
}
