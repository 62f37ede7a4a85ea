#include "platform/ByteSizeText.h"

#include "QtTextPrinting.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

struct SizeCase {
    uint64_t bytes;
    const char* text;
};

constexpr uint64_t kKiB = 1024;
constexpr uint64_t kMiB = kKiB * 1024;

const SizeCase kSizeCases[] = {
    {0, "0 B"},
    {1, "1 B"},
    {1023, "1023 B"},
    {1024, "1.0 kB"},
    {1536, "1.5 kB"},
    {1945, "1.9 kB"},
    {10240, "10 kB"},
    {10752, "10 kB"},    // 10.5 kB: q even, nothing below the half
    {11776, "12 kB"},    // 11.5 kB: q odd
    {1048575, "1.0 MB"}, // 1023.999 kB rounds up into the next unit
    {10229, "10 kB"},    // q = 9, r = 1013
    {8000000000, "7.5 GB"},
    {std::numeric_limits<uint64_t>::max(), "16 EB"},
    // Tenths: a remainder ending in exactly 50 rounds to even, unless something lies below it.
    {1024 + 250, "1.2 kB"},
    {1024 + 350, "1.4 kB"},
    {(1024 + 250) * kKiB + 1, "1.3 MB"},
    // Whole units: exactly half rounds to even, unless something lies below it.
    {10 * kMiB + 512 * kKiB + 1, "11 MB"},
    // 1 to 8 units with a remainder of 950 or more reach the next whole unit.
    {1024 + 950, "2.0 kB"},
    {8 * kKiB + 1023, "9.0 kB"},
    // Four-digit unit counts would not fit in six characters: they read as 1.0 of the next unit.
    {1000 * kKiB, "1.0 MB"},
    {999 * kKiB + 511, "999 kB"},
    {999 * kKiB + 513, "1.0 MB"},
    {1023 * kMiB, "1.0 GB"},
};

TEST(ByteSizeText, GivesTheTextOfEachCase)
{
    for (const SizeCase& c : kSizeCases)
        EXPECT_EQ(byteSizeText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

// Values around every unit step, rounding step and digit-count step of every unit.
std::vector<uint64_t> boundaryValues()
{
    const uint64_t wholeCounts[] = {1, 2, 8, 9, 10, 11, 99, 100, 101, 998, 999, 1000, 1001, 1022, 1023};
    const uint64_t remainders[] = {0, 1, 49, 50, 51, 99, 100, 449, 450, 511, 512, 513, 899, 949, 950, 951, 1023};
    std::vector<uint64_t> values;
    for (int power = 0; power <= 6; ++power) {
        const uint64_t unit = uint64_t{1} << (10 * power);
        for (uint64_t q : wholeCounts) {
            for (uint64_t r : remainders) {
                const double value = static_cast<double>(q * 1024 + r) * static_cast<double>(unit);
                if (value >= 18446744073709551615.0)
                    continue;
                const uint64_t exact = (q * 1024 + r) * unit;
                values.insert(values.end(), {exact - 1, exact, exact + 1});
            }
        }
    }
    values.push_back(std::numeric_limits<uint64_t>::max());
    return values;
}

// The size a text stands for, in bytes.
double sizeOfText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    const QString unit = parts.value(1);
    const int power = unit.size() == 2 ? static_cast<int>(QStringLiteral("kMGTPEZY").indexOf(unit.at(0))) + 1 : 0;
    return parts.value(0).toDouble() * std::pow(1024.0, power);
}

TEST(ByteSizeText, StaysShortAndCloseToTheSizeAtEveryBoundary)
{
    for (uint64_t bytes : boundaryValues()) {
        const QString text = byteSizeText(bytes);
        EXPECT_LE(text.size(), 6) << bytes << " gave " << text.toStdString();
        // One decimal or whole units, with the tenths taken as hundredths of the 1024 parts:
        // the text never strays more than 6 percent from the size.
        const double actual = static_cast<double>(bytes);
        EXPECT_LE(std::fabs(sizeOfText(text) - actual), 0.06 * actual) << bytes << " gave " << text.toStdString();
    }
}

} // namespace
