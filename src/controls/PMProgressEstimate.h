#pragma once

#include "settings/ZLVText.h"

#include <optional>

// The words under a progress bar: the share done and an estimate of the time remaining, made from
// how fast the share has grown over the last few seconds. Plain logic over a clock the caller
// reads, so the same value sequence always gives the same texts.
//
// The estimate looks back over a window of 3.5 to 7 seconds: a second window starts 3.5 seconds
// after the first and replaces it 3.5 seconds later, so old speed is forgotten without the
// estimate jumping about on every step.
class PMProgressEstimate {
public:
    static constexpr double kWindowSeconds = 3.5;
    // Below this the elapsed time is too short for a rate worth showing.
    static constexpr double kMinimumElapsedSeconds = 0.5;
    static constexpr double kAtStartTolerance = 1e-5;

    bool displayPercentage = false;
    bool displayTimeRemaining = true;

    // The text for a bar at `value` within [minValue, maxValue] at `nowSeconds` (any monotonic
    // clock). Nothing when the text is to stay as it is.
    std::optional<ZLVText> textFor(double value, double minValue, double maxValue, double nowSeconds);

    // The wording of a remaining time in seconds; nothing for an estimate that is not a finite,
    // non-negative number (no progress since the window started, or progress going backwards).
    static std::optional<ZLVText> remainingText(double seconds);

    // The remaining time from the share done now and at the start of a window `elapsedSeconds`
    // long; not finite when the share has not grown.
    static double remainingSeconds(double share, double startShare, double elapsedSeconds);

private:
    struct Sample {
        double seconds;
        double share;
    };

    void moveWindow(double share, double nowSeconds);

    std::optional<Sample> m_start;
    std::optional<Sample> m_next;
};
