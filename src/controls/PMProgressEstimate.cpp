/*
 * Turns successive progress values into a text with the share done, the time remaining, or both.
 * Each call may restart the measurement, then moves the window of samples, and then extrapolates
 * from the average rate since the start sample. The two stored samples carry over between calls,
 * so one object should follow one progress run, with times from one clock.
 */
#include "PMProgressEstimate.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <limits>
#include <string>

namespace {

// Above 615 seconds the text counts minutes; below, the first row whose bound the time exceeds.
constexpr double kCountedMinutesAbove = 615.0;
constexpr double kCountedMinutesRounding = 0.75;

struct RemainingWording {
    double above;
    const char* key;
};

// Bounds must stay in descending order, as the first one exceeded wins: 100 seconds passes over
// the rows down to 75 and reads as two minutes, while exactly 50 falls through to less than a
// minute.
constexpr RemainingWording kRemainingWordings[] = {
    {555.0, "progress.remaining.ten_minutes"},
    {495.0, "progress.remaining.nine_minutes"},
    {435.0, "progress.remaining.eight_minutes"},
    {375.0, "progress.remaining.seven_minutes"},
    {315.0, "progress.remaining.six_minutes"},
    {255.0, "progress.remaining.five_minutes"},
    {195.0, "progress.remaining.four_minutes"},
    {135.0, "progress.remaining.three_minutes"},
    {75.0, "progress.remaining.two_minutes"},
    {50.0, "progress.remaining.one_minute"},
    {10.0, "progress.remaining.less_than_minute"},
    {5.0, "progress.remaining.ten_seconds"},
};
constexpr const char* kShortestWording = "progress.remaining.five_seconds";

ZLVText percentText(double share)
{
    // Rounded the way a "%.0f" format rounds.
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.0f", share * 100.0);
    return ZLVText::plain(percent);
}

} // namespace

std::optional<ZLVText> PMProgressEstimate::textFor(double value, double minValue, double maxValue, double nowSeconds)
{
    // Values still at the start drop the samples on every call, so waiting there does not count
    // towards the rate.
    if (value < minValue + kAtStartTolerance) {
        m_start.reset();
        m_next.reset();
    }
    const double span = maxValue - minValue;
    // An empty range counts as nothing done instead of dividing by zero.
    const double share = span != 0.0 ? (value - minValue) / span : 0.0;
    bool cleared = false;
    if (!m_start) {
        m_start = Sample{nowSeconds, share};
        cleared = true;
    }
    moveWindow(share, nowSeconds);

    std::optional<ZLVText> remaining;
    // Measured after moveWindow, which may just have replaced the start sample.
    const double elapsed = std::abs(nowSeconds - m_start->seconds);
    if (elapsed > kMinimumElapsedSeconds && displayTimeRemaining)
        remaining = remainingText(remainingSeconds(share, m_start->share, elapsed));

    if (displayPercentage) {
        if (remaining)
            return ZLVText::key("progress.completed_remaining", {percentText(share), *remaining});
        return ZLVText::key("progress.completed", {percentText(share)});
    }
    if (remaining)
        return remaining;
    // With nothing to show, the call that begins a measurement returns an empty text and later
    // ones return no text, so a caller can tell the two apart.
    if (cleared)
        return ZLVText::plain(std::string());
    return std::nullopt;
}

// Keeps the rate recent without a list of samples: once the start is older than one window a
// second sample is taken, and when that one is older than a window too, it becomes the start.
void PMProgressEstimate::moveWindow(double share, double nowSeconds)
{
    if (!m_next && nowSeconds - m_start->seconds > kWindowSeconds)
        m_next = Sample{nowSeconds, share};
    if (m_next && nowSeconds - m_next->seconds > kWindowSeconds) {
        m_start = m_next;
        m_next.reset();
    }
}

double PMProgressEstimate::remainingSeconds(double share, double startShare, double elapsedSeconds)
{
    const double rate = (share - startShare) / elapsedSeconds;
    // Written as a negation so that NaN is caught along with a stalled or falling share;
    // remainingText turns the infinity into no text.
    if (!(rate > 0.0))
        return std::numeric_limits<double>::infinity();
    // Going from 0.25 to 0.5 in 50 seconds is a rate of 0.005, which leaves 0.5 / 0.005 = 100
    // seconds.
    return (1.0 - share) / rate;
}

std::optional<ZLVText> PMProgressEstimate::remainingText(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0.0)
        return std::nullopt;
    if (seconds > kCountedMinutesAbove) {
        // Adding 0.75 moves the step to 15 seconds past the minute, in line with the table's
        // bounds: 620 seconds gives 11 and 675 gives 12.
        const double minutes = std::floor(seconds / 60.0 + kCountedMinutesRounding);
        // The cap keeps a huge estimate within what the integer cast can hold.
        const double largest = static_cast<double>(std::numeric_limits<int>::max());
        return ZLVText::key("progress.remaining.minutes",
                            {ZLVText::number(static_cast<long long>(std::min(minutes, largest)))});
    }
    for (const RemainingWording& wording : kRemainingWordings) {
        if (seconds > wording.above)
            return ZLVText::key(wording.key);
    }
    return ZLVText::key(kShortestWording);
}
