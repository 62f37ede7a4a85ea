#include "ZLVMedia.h"

#include "RecordingName.h"

#include <cctype>
#include <initializer_list>

namespace {

struct KindPrefix {
    const char* prefix;
    int division;
};

constexpr KindPrefix kKindPrefixes[] = {
    {"alwa_", ZLVMedia::kDivisionAlways},
    {"park_", ZLVMedia::kDivisionParking},
    {"evnt_", ZLVMedia::kDivisionEvent},
};

struct CameraSuffix {
    const char* suffix;
    int direction;
};

constexpr CameraSuffix kCameraSuffixes[] = {
    {"_F", ZLVMedia::kDirectionFront},
    {"_R", ZLVMedia::kDirectionRear},
};

using SuffixTest = bool (*)(std::string_view, std::string_view);

int cameraBySuffix(std::string_view name, SuffixTest endsWith)
{
    for (const CameraSuffix& camera : kCameraSuffixes) {
        if (endsWith(name, camera.suffix))
            return camera.direction;
    }
    return ZLVMedia::kDirectionUnknown;
}

const KindPrefix* kindByPrefix(std::string_view name)
{
    for (const KindPrefix& kind : kKindPrefixes) {
        if (RecordingName::startsWith(name, kind.prefix))
            return &kind;
    }
    return nullptr;
}

// Reads a number the lenient way the camera's names have always been read: leading blanks
// skipped, an optional sign, then digits up to the first non-digit; no digits reads as 0.
int lenientDecimal(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    int value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

struct PaddedField {
    int value; // never negative: every field is within its checked range or zero
    std::size_t width;
};

// The fields in decimal, each zero-padded to its width, with the separator between them: what
// "%04d-%02d-%02d" and its kin write, without printf (a listing writes thousands of them).
std::string paddedFields(std::initializer_list<PaddedField> fields, std::string_view separator)
{
    std::string text;
    for (const PaddedField& field : fields) {
        if (!text.empty())
            text += separator;
        char digits[12];
        std::size_t count = 0;
        auto rest = static_cast<unsigned>(field.value);
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (count < field.width)
            text.append(field.width - count, '0');
        while (count > 0)
            text += digits[--count];
    }
    return text;
}

} // namespace

ZLVMedia::ZLVMedia(const std::string& path)
    : ZLVMedia(parsePath(path))
{
}

ZLVMedia::ZLVMedia(Fields fields)
    : year(fields.year)
    , month(fields.month)
    , day(fields.day)
    , hour(fields.hour)
    , minute(fields.minute)
    , second(fields.second)
    , mediaDivision(fields.mediaDivision)
    , mediaDirection(fields.mediaDirection)
    , path(std::move(fields.path))
    , mediaName(std::move(fields.mediaName))
    , extension(std::move(fields.extension))
    , dir(std::move(fields.dir))
{
}

std::shared_ptr<const ZLVMedia> ZLVMedia::mediaWithPath(const std::string& path)
{
    return std::make_shared<const ZLVMedia>(path);
}

ZLVMedia::Fields ZLVMedia::parsePath(const std::string& path)
{
    Fields fields;
    fields.path = RecordingName::normalisedPath(path);
    const std::string_view name = RecordingName::lastComponent(fields.path);
    fields.mediaName = RecordingName::withoutExtension(name);
    fields.extension = RecordingName::extension(name);
    fields.dir = RecordingName::parentPath(fields.path);

    // The common ASCII name is its own unit view and needs no copy.
    const std::string unitsCopy = RecordingName::isAscii(fields.mediaName) ? std::string() : RecordingName::unitView(fields.mediaName);
    const std::string_view units = unitsCopy.empty() ? std::string_view(fields.mediaName) : std::string_view(unitsCopy);
    if (units.size() != kNameLength) {
        _updateToUknown(fields);
        return fields;
    }
    fields.mediaDirection = kDirectionUnknown;
    if (const KindPrefix* kind = kindByPrefix(units)) {
        fields.mediaDivision = kind->division;
        if (!_parseTimeByName(fields, units, kDateTimeStart)) {
            _updateToUknown(fields);
            return fields;
        }
    }
    fields.mediaDirection = cameraOfName(units);
    return fields;
}

bool ZLVMedia::hasKindPrefix(std::string_view nameUnits)
{
    return kindByPrefix(nameUnits) != nullptr;
}

int ZLVMedia::cameraOfName(std::string_view nameUnits)
{
    return cameraBySuffix(nameUnits, RecordingName::endsWith);
}

bool ZLVMedia::_parseTimeByName(Fields& fields, std::string_view name, std::size_t startPos)
{
    if (name.size() < startPos + kDateTimeLength)
        return false;
    // Offset in "yyyymmdd_hhmiss", width, and the values the camera writes (inclusive; hour 24
    // and minute or second 60 occur on cards, the day is not checked against the month).
    struct DateTimeField {
        int Fields::*field;
        std::size_t offset;
        std::size_t width;
        int min;
        int max;
    };
    static constexpr DateTimeField kDateTimeFields[] = {
        {&Fields::year, 0, 4, 1970, 2700},
        {&Fields::month, 4, 2, 1, 12},
        {&Fields::day, 6, 2, 1, 31},
        {&Fields::hour, 9, 2, 0, 24},
        {&Fields::minute, 11, 2, 0, 60},
        {&Fields::second, 13, 2, 0, 60},
    };
    const std::string_view dateTime = name.substr(startPos, kDateTimeLength);
    for (const DateTimeField& field : kDateTimeFields)
        fields.*field.field = lenientDecimal(dateTime.substr(field.offset, field.width));
    for (const DateTimeField& field : kDateTimeFields) {
        const int value = fields.*field.field;
        if (value < field.min || value > field.max)
            return false;
    }
    return true;
}

void ZLVMedia::_updateToUknown(Fields& fields)
{
    fields.year = fields.month = fields.day = 0;
    fields.hour = fields.minute = fields.second = 0;
}

std::string ZLVMedia::fileName() const
{
    return std::string(RecordingName::lastComponent(path));
}

std::string ZLVMedia::mediaGroupName() const
{
    return std::string(RecordingName::withoutLastUnits(mediaName, 2));
}

std::string ZLVMedia::yyyymmddhhmiss() const
{
    return paddedFields({{year, 4}, {month, 2}, {day, 2}, {hour, 2}, {minute, 2}, {second, 2}}, "");
}

// The date and time as one number: every field is either within its checked range or all are
// zero, so each has a fixed number of digits and the number orders exactly as the
// yyyymmddhhmiss text does. Below it the kind, larger first, then the camera code.
std::uint64_t ZLVMedia::listOrderKey() const
{
    std::uint64_t key = static_cast<std::uint64_t>(year);
    for (int field : {month, day, hour, minute, second})
        key = key * 100 + static_cast<std::uint64_t>(field);
    key = key * 3 + static_cast<std::uint64_t>(kDivisionEvent - mediaDivision);
    return key * 3 + static_cast<std::uint64_t>(mediaDirection);
}

int ZLVMedia::compareDate(const ZLVMedia& other) const
{
    const std::uint64_t mine = listOrderKey();
    const std::uint64_t theirs = other.listOrderKey();
    return mine == theirs ? 0 : mine < theirs ? -1 : 1;
}

std::string ZLVMedia::dateText() const
{
    return year >= 1 ? paddedFields({{year, 4}, {month, 2}, {day, 2}}, "-") : std::string();
}

std::string ZLVMedia::timeText() const
{
    return year >= 1 ? paddedFields({{hour, 2}, {minute, 2}, {second, 2}}, ":") : std::string();
}

bool ZLVMedia::hasRealDate() const
{
    return isRealDate(year, month, day, hour, minute, second);
}

bool ZLVMedia::isRealDate(int year, int month, int day, int hour, int minute, int second)
{
    static const int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int daysInMonth = month == 2 && leapYear ? 29 : kDaysInMonth[month - 1];
    return day <= daysInMonth && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

int mediaDirectionForPath(const std::string& path)
{
    if (path.empty())
        return ZLVMedia::kDirectionUnknown;
    const std::string_view name = RecordingName::withoutExtension(RecordingName::lastComponent(path));
    return cameraBySuffix(name, RecordingName::endsWithIgnoringCase);
}
