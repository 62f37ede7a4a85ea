#pragma once

#include "library/ZLVMediaScanner.h"

#include <cstddef>
#include <string>

// What a walk of the card left out, one line each (with the "zelvo: " start and the line end),
// as `scan` and `trips` both say it on stderr, so that a partial list is never taken for the
// whole card: the recordings over the list's cap (how many, and the times they began), the
// folders that cannot be read, the paths too long to open. `listed` is how many the list holds.
std::string scanOmissionsText(const std::string& directory, const ZLVMediaScanner::Omissions& omissions,
                              std::size_t listed);

// How `scan` and `trips` name a date in a recording's name that no calendar or clock has.
inline constexpr const char* kImpossibleDateText = "a date that does not exist (such as 30 February or 24:60)";
