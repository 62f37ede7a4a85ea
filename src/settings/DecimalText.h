#pragma once

#include <optional>
#include <string>

// Decimal numbers as the settings pages show and read them. Both ignore the process locale, so a
// threshold reads "0.50" and "0.50" reads as one half under any language setting.

// The value with exactly `fractionDigits` digits after the point, rounded as printf's %.Nf does.
std::string decimalText(double value, int fractionDigits);

// The decimal number at the start of a text: blanks before it skipped, then an optional sign,
// digits with an optional point (at least one digit in all) and an optional exponent; anything
// after it is ignored. Only this plain form counts: words such as "nan" or "inf" and hexadecimal
// forms are not input a driver types. A number too large or too small for a double is still a
// number, only out of range.
struct LeadingDecimal {
    enum class Scan { NoNumber, Number, OutOfRange };
    Scan scan = Scan::NoNumber;
    double value = 0;
};
LeadingDecimal scanLeadingDecimal(const std::string& text);

// The value of that number when it is one a double holds, else nothing.
std::optional<double> leadingDecimalNumber(const std::string& text);

// Whether the whole text is a plain decimal number with at most `fractionDigits` digits after the
// point (an optional sign, digits, an optional point): nothing before or after it, no exponent.
// Such a text reads as exactly the number it shows; any other text would be read as only a part
// of it ("1-2" as 1, "0.3abc" as 0.3, "0.555" as 0.55 when two digits are kept).
bool isPlainDecimal(const std::string& text, int fractionDigits);
