#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The camera's clock as the library's search takes and shows it: seconds since 1970 of the
// clock's own time (no time zone), as the recordings' names give it.
class LibraryClock {
public:
    // "YYYY-MM-DD" (its first second, or with `endOfDay` its last) or "YYYY-MM-DD hh:mm:ss" of a
    // date and time that exist; nothing for any other text.
    static std::optional<std::int64_t> secondsOf(const std::string& text, bool endOfDay);
    // "YYYY-MM-DD hh:mm:ss".
    static std::string textOf(std::int64_t seconds);
};
