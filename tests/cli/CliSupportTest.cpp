/*
 * Holds jsonQuoted and jsonNumber to exact output, so that bad input still gives text a JSON
 * parser accepts. Valid UTF-8 passes unchanged, each byte of a malformed sequence becomes its own
 * escape, and NaN or infinity becomes null.
 */
#include "CliSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct QuoteCase {
    const char* name;
    std::string input;
    std::string expected;
};

class JsonQuotedTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(JsonQuotedTest, ProducesValidJsonText)
{
    EXPECT_EQ(jsonQuoted(GetParam().input), GetParam().expected);
}

// The split literals are needed: a hex escape takes in every hex digit after it, so the "be" of
// "ber" would join \x9C.
INSTANTIATE_TEST_SUITE_P(Texts, JsonQuotedTest, testing::Values(
    QuoteCase{"plain", "ZELVO", "\"ZELVO\""},
    QuoteCase{"quotesAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
    QuoteCase{"controlCharacters", std::string("a\tb\n\x01", 5), "\"a\\tb\\n\\u0001\""},
    QuoteCase{"validUtf8PassesThrough", "\xC3\x9C" "ber \xEC\x84\xA4\xEC\xA0\x95", "\"\xC3\x9C" "ber \xEC\x84\xA4\xEC\xA0\x95\""},
    QuoteCase{"loneContinuationByte", "a\x80z", "\"a\\u0080z\""},
    QuoteCase{"truncatedSequence", "\xE2\x82", "\"\\u00e2\\u0082\""},
    QuoteCase{"overlongEncoding", "\xC0\xAF", "\"\\u00c0\\u00af\""},
    QuoteCase{"surrogateHalf", "\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""},
    QuoteCase{"delete", "\x7F", "\"\\u007f\""}),
    [](const testing::TestParamInfo<QuoteCase>& info) { return info.param.name; });

TEST(JsonNumberTest, RoundTripsAndNeverWritesNonJson)
{
    // Nine significant digits are enough to bring back any float.
    EXPECT_EQ(jsonNumber(0.1f), "0.100000001");
    EXPECT_EQ(std::stod(jsonNumber(0.1)), 0.1);
    EXPECT_EQ(jsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(jsonNumber(std::numeric_limits<float>::infinity()), "null");
}

} // namespace
