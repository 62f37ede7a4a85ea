/*
 * Checks the input rules of the settings as tables of text or number against the expected outcome.
 * The validators return std::nullopt for accepted input and otherwise a ZLVMessage, which is
 * compared as a whole, so both the key and the arguments must match. The two decimal checks differ
 * on purpose: the threshold validator reads a number at the start of the text, while
 * isPlainDecimal judges the whole text.
 */
#include "settings/CarNumberText.h"
#include "settings/DecimalText.h"
#include "settings/ZLVValidator.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

// Readable failure output for the messages compared below.
void PrintTo(const ZLVMessage& message, std::ostream* out)
{
    *out << message.englishText();
}

namespace {

const ZLVMessage kInvalid{"msg.input_value_invalid_format", {}};
// The two arguments are the limits that englishText() puts into the sentence, so a changed range
// must be changed here too.
const ZLVMessage kOutOfRange{"msg.gsensor_outofrange_fmt", {0.05, 1.5}};
const ZLVMessage kRatioTooLow{"msg.sdcard_ratio_too_low", {}};
const ZLVMessage kMotionRatioTooLow{"msg.sdcard_motion_ratio_too_low", {}};

TEST(Validator, GsensorThreshold)
{
    struct Case {
        std::string text;
        std::optional<ZLVMessage> result;
    };
    // Both limits are themselves accepted. Leading blanks and trailing text are tolerated, but
    // some number must be found first, so "x1" is invalid. A number too large or too small for a
    // double, such as 1e999 or 1e-999, counts as out of range and not as invalid.
    const Case cases[] = {
        {"", std::nullopt},
        {"0.05", std::nullopt},
        {"1.5", std::nullopt},
        {"1.5x", std::nullopt},
        {"   0.5", std::nullopt},
        {"\t+.5", std::nullopt},
        {"1e-1", std::nullopt},
        {"1.5e", std::nullopt}, // a lone e is trailing text
        {"abc", kInvalid},
        {" ", kInvalid},
        {".", kInvalid},
        {"-", kInvalid},
        {"x1", kInvalid},
        {"nan", kInvalid},
        {"inf", kInvalid},
        {"0.04", kOutOfRange},
        {"1.51", kOutOfRange},
        {"-0.5", kOutOfRange},
        {"0x1", kOutOfRange}, // the number is the 0 before the x
        {"1e999", kOutOfRange},
        {"1e-999", kOutOfRange},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZLVValidator::validateGsensorThreshold(c.text), c.result) << "'" << c.text << "'";
}

TEST(Validator, SDCardSizeRatio)
{
    using Share = ZLVValidator::CardShare;
    struct Case {
        int percent;
        Share share;
        std::optional<ZLVMessage> result;
    };
    // Both shares have the same lower limit of 20 percent and differ only in the message.
    const Case cases[] = {
        {20, Share::Continuous, std::nullopt}, {100, Share::Continuous, std::nullopt},
        {19, Share::Continuous, kRatioTooLow}, {0, Share::Continuous, kRatioTooLow},
        {-5, Share::Continuous, kRatioTooLow}, {INT_MIN, Share::Continuous, kRatioTooLow},
        {20, Share::Motion, std::nullopt},     {10, Share::Motion, kMotionRatioTooLow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZLVValidator::validateSDCardSizeRatio(c.percent, c.share), c.result) << c.percent;
    // Without a share argument the percentage is judged as Continuous, hence this message and not
    // the motion one.
    EXPECT_EQ(ZLVValidator::validateSDCardSizeRatio(19), kRatioTooLow);
}

TEST(DecimalText, PlainDecimalsReadWhole)
{
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        {"0.50", true}, {"1", true},     {"1.", true},      {".5", true},     {"-0.5", true},   {"+1.25", true},
        {"1-2", false}, {"0.3abc", false}, {"1.0.0", false}, {"0.555", false}, {"", false},      {" 0.5", false},
        {"0.5 ", false}, {"1e-1", false},  {".", false},     {"-", false},     {"nan", false},   {"0x1", false},
    };
    // The 2 is the largest number of decimals: "0.50" passes and "0.555" fails.
    for (const auto& c : cases)
        EXPECT_EQ(isPlainDecimal(c.text, 2), c.plain) << "'" << c.text << "'";
}

TEST(Validator, MessagesRenderInEnglish)
{
    EXPECT_EQ(kOutOfRange.englishText(), "Enter a value from 0.05 to 1.5.");
    EXPECT_EQ(kInvalid.englishText(), "The value is not a number.");
    // A key without an English text is rendered as the key itself, and its argument is dropped.
    EXPECT_EQ((ZLVMessage{"msg.unknown_key", {1}}).englishText(), "msg.unknown_key");
}

TEST(CarNumberText, KeepsAsciiLettersAndDigitsUpToEight)
{
    struct Case {
        std::string typed;
        std::string kept;
    };
    // The limit of eight counts kept characters, not typed ones: the nine letters between dashes
    // lose the dashes first and then only the i. The explicit length 5 keeps the zero byte inside
    // the string, where the bare literal would end after AB.
    const Case cases[] = {
        {"12-AB 34 cd", "12AB34cd"},
        {"ABCDEFGHIJ", "ABCDEFGH"},
        {"\xea\xb0\x80\xeb\x82\x98", ""},      // Hangul only
        {"\xc3\xa9t\xc3\xa9 9", "t9"},          // accented letters dropped, their bytes too
        {"a-b-c-d-e-f-g-h-i", "abcdefgh"},
        {std::string("AB\0CD", 5), "ABCD"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filterCarNumberText(c.typed), c.kept) << c.typed;
}

} // namespace
