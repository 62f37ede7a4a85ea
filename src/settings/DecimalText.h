#pragma once

#include <optional>
#include <string>

// Decimal numbers as the settings pages show and read them. Both ignore the process locale, so a
// threshold reads "0.50" and "0.50" reads as one half under any language setting.

// The value with exactly `fractionDigits` digits after the point, rounded as printf's %.Nf does.
std::string decimalText(double value, int fractionDigits);

// The decimal number at the start of the text (blanks before it skipped, anything after it
// ignored), or nothing when the text does not start with one.
std::optional<double> leadingDecimalNumber(const std::string& text);
