#include "ByteSizeText.h"

namespace {

constexpr char kUnitLetters[] = "kMGTPEZY";
constexpr int kLastUnit = sizeof kUnitLetters - 2;

// A byte count brought below 1024 by repeated division: q whole units of the letter at
// `unit`, r the remainder of the last division, `sticky` set when an earlier division
// left a remainder (the value lies above q and r alone).
struct ScaledSize {
    uint64_t q;
    uint64_t r;
    int unit;
    bool sticky;
};

ScaledSize scaled(uint64_t bytes)
{
    ScaledSize size{bytes, 0, -1, false};
    while (size.q >= 1024) {
        size.sticky = size.sticky || size.r != 0;
        size.r = size.q % 1024;
        size.q /= 1024;
        ++size.unit;
    }
    return size;
}

// Round half to even, except that a sticky value is always above the half.
bool roundsUp(uint64_t kept, uint64_t dropped, uint64_t half, bool sticky)
{
    return dropped > half || (dropped == half && (kept % 2 == 1 || sticky));
}

QString oneOfNextUnit(int unit)
{
    return QStringLiteral("1.0 %1B").arg(kUnitLetters[unit + 1]);
}

QString wholeUnits(uint64_t q, int unit)
{
    return QStringLiteral("%1 %2B").arg(q).arg(kUnitLetters[unit]);
}

QString withTenths(const ScaledSize& size)
{
    uint64_t tenths = size.r / 100;
    if (roundsUp(tenths, size.r % 100, 50, size.sticky))
        ++tenths;
    return QStringLiteral("%1.%2 %3B").arg(size.q).arg(tenths).arg(kUnitLetters[size.unit]);
}

QString largeUnits(ScaledSize size)
{
    if (roundsUp(size.q, size.r, 512, size.sticky))
        ++size.q;
    // Four digits would make the text 7 characters long; 1000 to 1024 units are 0.98 to 1.0
    // of the next unit, which reads as 1.0 of it.
    if (size.q >= 1000 && size.unit < kLastUnit)
        return oneOfNextUnit(size.unit);
    return wholeUnits(size.q, size.unit);
}

QString smallUnits(const ScaledSize& size)
{
    if (size.r < 950)
        return withTenths(size);
    // The tenths would round up to the next whole unit.
    if (size.q == 9)
        return wholeUnits(10, size.unit);
    return QStringLiteral("%1.0 %2B").arg(size.q + 1).arg(kUnitLetters[size.unit]);
}

} // namespace

QString byteSizeText(uint64_t bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    const ScaledSize size = scaled(bytes);
    return size.q >= 10 ? largeUnits(size) : smallUnits(size);
}
