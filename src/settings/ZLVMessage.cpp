/*
 * Turns a message key and its numbers into an English sentence from a fixed table, without the
 * viewer's string table. englishText finds the text and copies it character by character, filling
 * in placeholders on the way.
 */
#include "ZLVMessage.h"

#include <algorithm>
#include <charconv>

namespace {

struct EnglishText {
    const char* key;
    const char* text;
};

const EnglishText kEnglishTexts[] = {
    {"msg.input_value_invalid_format", "The value is not a number."},
    {"msg.gsensor_outofrange_fmt", "Enter a value from %1 to %2."},
    {"msg.sdcard_ratio_too_low", "The share of the card for continuous recordings must be at least 20 percent."},
    {"msg.sdcard_motion_ratio_too_low", "The share of the card for motion recordings must be at least 20 percent."},
    {"msg.file_open_fail", "The settings file cannot be written."},
    {"msg.use_external_power_10v", "With external power the camera keeps recording in parking mode down to 10 V. Choose it only with an external battery pack."},
    {"msg.cannot_format", "The card could not be formatted."},
    {"msg.write_protected_disk", "The card is write-protected. Move the lock switch on its side and try again."},
    {"msg.format_complete", "Format completed"},
    {"msg.format_card_changed", "The card at this place is no longer the one that was chosen. Look for it again and choose it."},
    {"msg.formatted_card_missing", "The card was formatted but did not appear again, so config.bin was not written to it."},
    {"msg.config_backup_kept_fmt", "A copy of config.bin is kept in %1."},
};

std::string shortestDecimal(double value)
{
    // The shortest form that reads back as the same double takes at most 24 characters, so the
    // buffer suffices. to_chars writes no terminating zero, hence the end pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string ZLVMessage::englishText() const
{
    const auto* found = std::find_if(std::begin(kEnglishTexts), std::end(kEnglishTexts),
                                     [&](const EnglishText& entry) { return key == entry.key; });
    const std::string format = found == std::end(kEnglishTexts) ? key : found->text;
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        // "%1" gives index 0. A character below '1' wraps to a huge index, but the digit test
        // below already excludes it.
        const std::size_t argument = static_cast<std::size_t>(next - '1');
        // Just one digit is read, so "%12" is the first argument followed by a 2. A placeholder
        // without an argument is copied as it stands.
        if (format[i] == '%' && next >= '1' && next <= '9' && argument < arguments.size()) {
            out += shortestDecimal(arguments[argument]);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}
