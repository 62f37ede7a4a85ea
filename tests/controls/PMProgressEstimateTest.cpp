// The remaining-time wording and the estimate behind it: every row of the wording table at its
// bounds, estimates that are no number, the look-back window and the share-done text.

#include "controls/PMProgressEstimate.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Builds the expected text from a key suffix, so the rows below name message keys and hold no
// translated sentence: "one_minute" becomes progress.remaining.one_minute.
ZLVText remainingKey(const char* name)
{
    return ZLVText::key(std::string("progress.remaining.") + name);
}

ZLVText minutes(long long count)
{
    return ZLVText::key("progress.remaining.minutes", {ZLVText::number(count)});
}

struct WordingCase {
    double seconds;
    ZLVText expected;
};

TEST(PMProgressEstimateTest, RemainingTimeTakesTheFirstRowWhoseBoundItExceeds)
{
    // A bound belongs to the lower row: 555.5 still reads ten minutes, while 555.0 itself falls to
    // nine. Above 615 the count is seconds / 60 + 0.75 cut to a whole number, so 900 gives 15.75
    // and reads 15. For 1e12 seconds that would be about 1.7e10 minutes, more than an int holds,
    // and the count stops at the largest int.
    const std::vector<WordingCase> cases = {
        {900.0, minutes(15)},
        {616.0, minutes(11)}, // 616 / 60 + 0.75 = 11.02
        {660.0, minutes(11)},
        {1e12, minutes(std::numeric_limits<int>::max())},
        {615.0, remainingKey("ten_minutes")},
        {555.5, remainingKey("ten_minutes")},
        {555.0, remainingKey("nine_minutes")},
        {495.0, remainingKey("eight_minutes")},
        {435.0, remainingKey("seven_minutes")},
        {375.0, remainingKey("six_minutes")},
        {315.0, remainingKey("five_minutes")},
        {255.0, remainingKey("four_minutes")},
        {195.0, remainingKey("three_minutes")},
        {135.0, remainingKey("two_minutes")},
        {75.0, remainingKey("one_minute")},
        {50.5, remainingKey("one_minute")},
        {50.0, remainingKey("less_than_minute")},
        {35.0, remainingKey("less_than_minute")},
        {10.0, remainingKey("ten_seconds")},
        {5.5, remainingKey("ten_seconds")},
        {5.0, remainingKey("five_seconds")},
        {0.0, remainingKey("five_seconds")},
    };
    for (const WordingCase& wording : cases) {
        SCOPED_TRACE(wording.seconds);
        const std::optional<ZLVText> text = PMProgressEstimate::remainingText(wording.seconds);
        // ASSERT rather than EXPECT, because the next line dereferences the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, wording.expected);
    }
}

TEST(PMProgressEstimateTest, AnEstimateThatIsNoTimeHasNoWording)
{
    // NaN needs its own row: it compares false with everything, so a check for negative values
    // alone would let it through.
    for (double seconds : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), -1.0}) {
        SCOPED_TRACE(seconds);
        EXPECT_FALSE(PMProgressEstimate::remainingText(seconds).has_value());
    }
    // No growth, or a share that went back, gives no finite time.
    EXPECT_FALSE(PMProgressEstimate::remainingText(PMProgressEstimate::remainingSeconds(0.3, 0.3, 2.0)).has_value());
    EXPECT_FALSE(PMProgressEstimate::remainingText(PMProgressEstimate::remainingSeconds(0.2, 0.3, 2.0)).has_value());
    // The arguments are the share now, the earlier share and the seconds between them. A gain of
    // 0.1 in 5 s with 0.7 still to go makes 35 s.
    EXPECT_DOUBLE_EQ(PMProgressEstimate::remainingSeconds(0.3, 0.2, 5.0), 35.0);
}

// One value given to the estimate at a time on its clock, and the text it answers with.
struct Step {
    double value;
    double seconds;
    // std::nullopt means there is no new text and the shown one stays; kEmpty is an answer of its
    // own, an empty text.
    std::optional<ZLVText> expected;
};

// The steps of one case go in order to a single estimate, since each answer depends on the values
// and times given before it.
struct SequenceCase {
    const char* name;
    double minValue;
    double maxValue;
    bool displayPercentage;
    std::vector<Step> steps;
};

// The answer to a first value when the share is not displayed: one sample has nothing earlier to
// measure growth against.
const ZLVText kEmpty = ZLVText::plain("");

ZLVText percent(const char* share)
{
    return ZLVText::key("progress.completed", {ZLVText::plain(share)});
}

ZLVText percentWith(const char* share, ZLVText remaining)
{
    // The remaining time goes in as a text nested inside the other, so the whole line is still
    // described by keys.
    return ZLVText::key("progress.completed_remaining", {ZLVText::plain(share), std::move(remaining)});
}

TEST(PMProgressEstimateTest, TextsFollowTheValuesOverTime)
{
    // Expected texts follow from the share gained, not the raw value: in the range 100 to 200, the
    // value 130 is a share of 0.3, and 0.1 gained in 5 s leaves 35 s. In the window case 45 at 7.6
    // s is measured from 40 at 4 s: 0.05 in 3.6 s leaves 39.6 s, less than a minute, where the
    // whole run would give about 9 s and read ten seconds.
    const std::vector<SequenceCase> cases = {
        {"five seconds from 0.2 to 0.3 leave 35 seconds", 0, 100, false,
         {{20, 0.0, kEmpty}, {30, 5.0, remainingKey("less_than_minute")}}},
        {"a range that does not start at zero estimates on its own share", 100, 200, false,
         {{120, 0.0, kEmpty}, {130, 5.0, remainingKey("less_than_minute")}}},
        {"too soon for an estimate: the share alone", 0, 100, true,
         {{40, 0.0, percent("40")}, {50, 0.4, percent("50")}}},
        {"share and estimate together", 0, 100, true,
         {{20, 0.0, percent("20")}, {30, 5.0, percentWith("30", remainingKey("less_than_minute"))}}},
        {"without growth the text stays, or shows the share alone", 0, 100, false,
         {{20, 0.0, kEmpty}, {20, 2.0, std::nullopt}}},
        {"without growth the share alone", 0, 100, true, {{20, 0.0, percent("20")}, {20, 2.0, percent("20")}}},
        // The window moves on at 7 s to the sample taken at 4 s: 0.1 in 4 s leaves 20 s, where the
        // whole run (0.5 in 8 s) would say 8 s.
        {"the estimate forgets what is older than its window", 0, 100, false,
         {{0, 0.0, kEmpty}, {40, 4.0, remainingKey("ten_seconds")}, {45, 7.6, remainingKey("less_than_minute")},
          {50, 8.0, remainingKey("less_than_minute")}}},
        {"a value back at the start begins a new estimate", 0, 100, false,
         {{10, 0.0, kEmpty}, {30, 10.0, remainingKey("less_than_minute")}, {0, 11.0, kEmpty},
          {1, 11.2, std::nullopt}}},
        {"a bar of no range says nothing wrong", 50, 50, true, {{50, 0.0, percent("0")}}},
    };
    for (const SequenceCase& sequence : cases) {
        SCOPED_TRACE(sequence.name);
        // A new estimate for each case, as samples left from the case before would change the
        // pace.
        PMProgressEstimate estimate;
        estimate.displayPercentage = sequence.displayPercentage;
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE(step.seconds);
            EXPECT_EQ(estimate.textFor(step.value, sequence.minValue, sequence.maxValue, step.seconds), step.expected);
        }
    }
}

TEST(PMProgressEstimateTest, WithoutRemainingTimeOnlyTheShareIsShown)
{
    PMProgressEstimate estimate;
    estimate.displayTimeRemaining = false;
    EXPECT_EQ(estimate.textFor(20, 0, 100, 0.0), kEmpty);
    // The same growth gives 35 s when the time is displayed. With both parts switched off there is
    // nothing new to show.
    EXPECT_EQ(estimate.textFor(30, 0, 100, 5.0), std::nullopt);
    // The flag is changed in the middle of a run and counts from the next value on.
    estimate.displayPercentage = true;
    EXPECT_EQ(estimate.textFor(40, 0, 100, 6.0), percent("40"));
}

} // namespace
