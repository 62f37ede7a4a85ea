/*
 * Reads numbers from NMEA fields as leniently as C's strtof and atoi: leading blanks are skipped,
 * the longest numeric start counts, and whatever follows it is ignored. The skip functions take a
 * position and return the first one past the characters they accept, and the two readers chain
 * them over a view that needs no terminator. A field without a number gives zero, and the
 * process's locale has no influence.
 */
#include "NMEANumber.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace {

bool isBlank(char c)
{
    // The range from tab to carriage return also covers newline, vertical tab and form feed, as
    // isspace does in the C locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

std::size_t skipSign(std::string_view text, std::size_t at)
{
    return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

std::size_t skipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// The leading decimal number of `text` (after blanks), or an empty view when there is none.
std::string_view leadingDecimal(std::string_view text)
{
    const std::size_t start = skipBlanks(text, 0);
    const std::size_t wholeStart = skipSign(text, start);
    std::size_t at = skipDigits(text, wholeStart);
    std::size_t digits = at - wholeStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionEnd = skipDigits(text, at + 1);
        // The point is not counted as a digit, so "5." and ".5" have one digit each and are
        // numbers, while "." has none.
        digits += fractionEnd - at - 1;
        at = fractionEnd;
    }
    if (digits == 0)
        return {};
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const std::size_t exponentDigits = skipSign(text, at + 1);
        const std::size_t exponentEnd = skipDigits(text, exponentDigits);
        // An exponent mark without digits is left out: "12e+" yields "12".
        if (exponentEnd > exponentDigits)
            at = exponentEnd;
    }
    return text.substr(start, at - start);
}

locale_t cNumericLocale()
{
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Values beyond a float's range: from_chars leaves them to the C library, which gives
// +-infinity or a zero as strtof always has.
float outOfRange(std::string_view number)
{
    // strtof_l needs a terminating zero, which a view into a longer sentence does not have.
    const std::string terminated(number);
    return strtof_l(terminated.c_str(), nullptr, cNumericLocale());
}

} // namespace

float nmeaFloat(std::string_view field)
{
    const std::string_view number = leadingDecimal(field);
    if (number.empty())
        return 0.0f;
    // from_chars takes no plus sign; the extent is plain decimal text, so it reads all of it.
    const std::string_view unsigned_ = number.front() == '+' ? number.substr(1) : number;
    float value = 0.0f;
    const std::from_chars_result result = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), value);
    // from_chars leaves value untouched when the number is out of range, so without this test such
    // a field would read as 0.
    return result.ec == std::errc::result_out_of_range ? outOfRange(number) : value;
}

int32_t nmeaInt(std::string_view field)
{
    const std::size_t start = skipBlanks(field, 0);
    const bool negative = start < field.size() && field[start] == '-';
    const std::size_t digitsStart = skipSign(field, start);
    const std::size_t digitsEnd = skipDigits(field, digitsStart);
    // The negative side reaches one further, 2147483648 against 2147483647, and is negated in 64
    // bits because 32 cannot hold it.
    const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    int64_t magnitude = 0;
    // Stopping at the limit keeps a long run of digits from overflowing: a magnitude below 2^31
    // grows to at most 21474836479 in one step.
    for (std::size_t at = digitsStart; at < digitsEnd && magnitude < limit; ++at)
        magnitude = magnitude * 10 + (field[at] - '0');
    if (magnitude > limit)
        magnitude = limit;
    // "-9999999999" is cut to 2147483648 above and returns -2147483648; a field without digits
    // returns 0.
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}
