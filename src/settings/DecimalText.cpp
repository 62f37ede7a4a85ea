/*
 * Writes and reads decimal text with to_chars and from_chars, which do not consult the locale. A
 * hand-written scan first measures how much of the text is a number, and only that stretch reaches
 * from_chars, so its wider grammar never comes into play. leadingDecimalNumber folds both failures
 * of scanLeadingDecimal into nothing, while isPlainDecimal walks the characters itself and
 * converts nothing.
 */
#include "DecimalText.h"

#include <charconv>
#include <cstring>
#include <system_error>

std::string decimalText(double value, int fractionDigits)
{
    // Room for the largest double in fixed notation.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, fractionDigits);
    // Fails when the digits do not fit the buffer, for instance with 400 fraction digits; the
    // caller then gets an empty text.
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

namespace {

bool isBlank(char c)
{
    // strchr also finds the terminating zero, so without the first test a zero byte would count as
    // a blank.
    return c != '\0' && std::strchr(" \t\n\r\v\f", c) != nullptr;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(const std::string& text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// Length of the decimal number at `start`; 0 when there is none.
std::size_t decimalNumberLength(const std::string& text, std::size_t start)
{
    std::size_t at = start;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t integerEnd = skipDigits(text, at);
    std::size_t end = integerEnd;
    if (end < text.size() && text[end] == '.')
        end = skipDigits(text, end + 1);
    // The point is not a digit, hence the minus one: "-12.50" has at 1, integerEnd 3 and end 6,
    // giving 2 + 2 digits, while "." alone gives 0 and is no number.
    const std::size_t digits = (integerEnd - at) + (end > integerEnd ? end - integerEnd - 1 : 0);
    if (digits == 0)
        return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponentEnd = skipDigits(text, exponent);
        // An exponent counts only with at least one digit; otherwise the number ends before the
        // letter, so "2e+" has length 1 and reads as 2.
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    return end - start;
}

} // namespace

LeadingDecimal scanLeadingDecimal(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const std::size_t length = decimalNumberLength(text, start);
    if (length == 0)
        return {};
    const char* first = text.data() + start;
    const char* last = first + length;
    // from_chars takes no plus sign.
    if (*first == '+')
        ++first;
    LeadingDecimal number;
    const auto result = std::from_chars(first, last, number.value);
    // The scan has already established that there is a number, so the error left to report is its
    // range. Callers must check scan before they use value.
    number.scan = result.ec == std::errc() ? LeadingDecimal::Scan::Number : LeadingDecimal::Scan::OutOfRange;
    return number;
}

std::optional<double> leadingDecimalNumber(const std::string& text)
{
    const LeadingDecimal number = scanLeadingDecimal(text);
    if (number.scan != LeadingDecimal::Scan::Number)
        return std::nullopt;
    return number.value;
}

bool isPlainDecimal(const std::string& text, int fractionDigits)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t integerEnd = skipDigits(text, at);
    std::size_t end = integerEnd;
    std::size_t fraction = 0;
    if (end < text.size() && text[end] == '.') {
        end = skipDigits(text, end + 1);
        fraction = end - integerEnd - 1;
    }
    const bool hasDigits = integerEnd > at || fraction > 0;
    // "12." passes with a fraction of 0; "1e2" fails because end stops at the letter.
    // fractionDigits must not be negative, as the cast would turn it into a huge limit.
    return hasDigits && end == text.size() && fraction <= static_cast<std::size_t>(fractionDigits);
}
