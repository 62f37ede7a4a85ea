#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <string>

// The camera sets its clock from timeset.cfg on its card: exactly 19 bytes
// "yyyy/MM/dd HH:mm:ss" (local time), no line end.
inline const QString kTimesetFileName = QStringLiteral("timeset.cfg");
constexpr std::size_t kTimesetTextLength = 19;

// The clock text of one moment; none when the date or time does not exist or the year
// does not have four digits.
std::optional<std::string> timesetText(int year, int month, int day, int hour, int minute, int second);
// The calendar date of `date` and the time of day of `time`, as the time setup window picks them.
std::optional<std::string> timesetText(const QDate& date, const QTime& time);

// Accepts typed text only in the exact clock form ("2024/03/07 15:04:09") naming a moment
// that exists; returns it unchanged, or none.
std::optional<std::string> parsedTimesetText(const std::string& typed);

// Replaces the file at `path` with the clock text, atomically: a temporary file in the same folder
// is written, flushed and renamed over the old one, so the file holds exactly the 19 bytes (a longer
// old file keeps no trailing bytes) and a failed write leaves the old file as it was.
// Returns an empty text on success, else what went wrong.
QString writeTimesetFile(const QString& path, const std::string& text);
