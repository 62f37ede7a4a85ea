/*
 * Makes, checks and writes the text that sets the camera's clock. Picked dates and typed text both
 * end in the timesetText that takes six numbers, which alone decides whether a moment exists and
 * formats it. writeTimesetFile then stores the finished text and reports failure as a message.
 */
#include "TimesetFile.h"

#include "platform/AtomicFileWrite.h"

#include <QFile>

#include <cctype>
#include <cstdio>

namespace {

// The clock form: '9' stands for any digit, every other character for itself.
constexpr char kClockPattern[] = "9999/99/99 99:99:99";
static_assert(sizeof kClockPattern - 1 == kTimesetTextLength);

// The cast matters: isdigit is undefined for negative values, which a plain char can hold for
// non-ASCII text.
bool matchesClockPattern(char c, char patternChar)
{
    return patternChar == '9' ? std::isdigit(static_cast<unsigned char>(c)) != 0 : c == patternChar;
}

bool hasClockShape(const std::string& text)
{
    if (text.size() != kTimesetTextLength)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!matchesClockPattern(text[i], kClockPattern[i]))
            return false;
    }
    return true;
}

// stoi throws when it finds no number, so call this only after hasClockShape has confirmed digits
// at these positions.
int numberAt(const std::string& text, std::size_t position, std::size_t length)
{
    return std::stoi(text.substr(position, length));
}

} // namespace

// QDate accepts years below 1 and above 9999, which would not fit the four-digit field, hence the
// separate year test.
std::optional<std::string> timesetText(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    char text[kTimesetTextLength + 1];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return std::string(text, kTimesetTextLength);
}

std::optional<std::string> timesetText(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return timesetText(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

// The text comes back unchanged because zero padding restores the digits: "03" is read as 3 and
// printed as "03".
std::optional<std::string> parsedTimesetText(const std::string& typed)
{
    if (!hasClockShape(typed))
        return std::nullopt;
    return timesetText(numberAt(typed, 0, 4), numberAt(typed, 5, 2), numberAt(typed, 8, 2),
                       numberAt(typed, 11, 2), numberAt(typed, 14, 2), numberAt(typed, 17, 2));
}

QString writeTimesetFile(const QString& path, const std::string& text)
{
    // Length is the one property tested here; the form is settled earlier, by timesetText or
    // parsedTimesetText.
    if (text.size() != kTimesetTextLength)
        return QStringLiteral("not a clock text: \"%1\"").arg(QString::fromStdString(text));
    const std::string error = writeFileAtomically(QFile::encodeName(path).toStdString(), text);
    if (!error.empty())
        return QStringLiteral("cannot write %1: %2").arg(path, QString::fromStdString(error));
    return {};
}
