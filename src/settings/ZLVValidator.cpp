#include "ZLVValidator.h"

#include <charconv>
#include <cstring>
#include <system_error>

namespace {

bool isBlank(char c)
{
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

// Length of the decimal number at `start`: optional sign, digits with an optional point (at least
// one digit in all), optional exponent; 0 when there is none. Only this plain decimal form counts
// as a number: words such as "nan" or "inf" and hexadecimal forms are not input a driver types.
std::size_t decimalNumberLength(const std::string& text, std::size_t start)
{
    std::size_t at = start;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t integerEnd = skipDigits(text, at);
    std::size_t end = integerEnd;
    if (end < text.size() && text[end] == '.')
        end = skipDigits(text, end + 1);
    const std::size_t digits = (integerEnd - at) + (end > integerEnd ? end - integerEnd - 1 : 0);
    if (digits == 0)
        return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    return end - start;
}

enum class Scan { NoNumber, Number, OutOfRange };

// Reads the leading number of the text, skipping blanks before it; a number too large or too small
// for a double is still a number, only out of range.
Scan scanLeadingNumber(const std::string& text, double& value)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const std::size_t length = decimalNumberLength(text, start);
    if (length == 0)
        return Scan::NoNumber;
    const char* first = text.data() + start;
    const char* last = first + length;
    // from_chars takes no plus sign.
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() ? Scan::Number : Scan::OutOfRange;
}

} // namespace

std::optional<ZLVMessage> ZLVValidator::validateGsensorThreshold(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const Scan scan = scanLeadingNumber(text, value);
    if (scan == Scan::NoNumber)
        return ZLVMessage{"msg.input_value_invalid_format", {}};
    if (scan == Scan::OutOfRange || value < kMinimumGsensorThreshold || value > kMaximumGsensorThreshold)
        return ZLVMessage{"msg.gsensor_outofrange_fmt", {kMinimumGsensorThreshold, kMaximumGsensorThreshold}};
    return std::nullopt;
}

std::optional<ZLVMessage> ZLVValidator::validateSDCardSizeRatio(int percent)
{
    if (percent >= kMinimumSDCardSizeRatio)
        return std::nullopt;
    return ZLVMessage{"msg.sdcard_ratio_too_low", {}};
}
