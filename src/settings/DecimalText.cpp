#include "DecimalText.h"

#include <charconv>
#include <cctype>
#include <system_error>

std::string decimalText(double value, int fractionDigits)
{
    // Room for the largest double in fixed notation.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, fractionDigits);
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

std::optional<double> leadingDecimalNumber(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    // from_chars takes no plus sign; a sign after it is no number.
    if (first != last && *first == '+' && (first + 1 == last || first[1] != '-'))
        ++first;
    // Only digits make a number here, not the words inf or nan.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.'))
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr == first)
        return std::nullopt;
    return value;
}
