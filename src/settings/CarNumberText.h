#pragma once

#include <string>

// The plate text as the plate field keeps it: ASCII letters and digits only, in order and in
// their case, at most 8 of them. Every other byte (blanks, hyphens, any byte of a non-ASCII
// character) is dropped.
std::string filterCarNumberText(const std::string& text);

// What the plate field keeps, in words, for a refusal of text it would change.
inline constexpr const char* kCarNumberTextForm = "at most 8 ASCII letters and digits";
