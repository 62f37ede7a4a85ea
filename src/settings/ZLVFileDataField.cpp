/*
 * Describes the listed members of the raw settings record as rows of name, byte offset, element
 * type, count and role, and reads or writes a member through its row alone. A caller gets a row
 * from find or all; number, numbers and text decode the bytes, displayValue makes one printable
 * line of them, and assign turns text back into bytes. Width and range come from one table indexed
 * by type, so reading, checking and storing agree on them. The rows are constant and shared, while
 * the record belongs to the caller. Of the roles, only Secret changes what the methods here do;
 * assign goes by type, filter and size.
 */
#include "ZLVFileDataField.h"

#include "CarNumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// Size in bytes and value range of one element. The bounds are 64-bit signed so that the U32
// maximum and the S32 minimum fit the same type.
struct TypeTraits {
    std::size_t elementSize;
    int64_t minimum;
    int64_t maximum;
};

// Indexed by ZLVFieldType.
constexpr TypeTraits kTypeTraits[] = {
    {1, 0, UINT8_MAX},
    {2, 0, UINT16_MAX},
    {4, 0, UINT32_MAX},
    {4, INT32_MIN, INT32_MAX},
    {1, 0, UINT8_MAX},
};

// The enumerator's number is the row index, so kTypeTraits and ZLVFieldType must keep the same
// order; a new type needs its row at the same position.
constexpr const TypeTraits& traitsOf(ZLVFieldType type)
{
    return kTypeTraits[static_cast<std::size_t>(type)];
}

constexpr std::size_t elementSizeOf(ZLVFieldType type)
{
    return traitsOf(type).elementSize;
}

// The lookup name and the offset come from the same member token, so they cannot drift apart. The
// count is the member's size divided by the element size: a four-byte member listed as U32 has
// count 1, but listed as U16 it would have count 2 and print as two numbers, so the type must
// match the member.
#define ZLV_FIELD_AS(member, type, role, filter, form)                                   \
    ZLVFileDataField{#member, offsetof(_FILEDATA, member), ZLVFieldType::type,          \
                     sizeof(_FILEDATA::member) / elementSizeOf(ZLVFieldType::type),     \
                     ZLVFieldRole::role, filter, form}
#define ZLV_FIELD(member, type) ZLV_FIELD_AS(member, type, Editable, nullptr, nullptr)

// Built during static initialization, so initializers of globals in other source files must not
// rely on all or find. A Text row's count is its length in bytes.
const std::vector<ZLVFileDataField> kFields = {
    ZLV_FIELD(cfg_ver, U16),
    ZLV_FIELD_AS(checksum, U16, Sealed, nullptr, nullptr),
    ZLV_FIELD(disp_segment_mode, U32),
    ZLV_FIELD(sd_mem_always_ratio, U32),
    ZLV_FIELD(sd_mem_event_ratio, U32),
    ZLV_FIELD(sd_mem_motion_ratio, U32),
    ZLV_FIELD(sd_mem_always_reserved, U32),
    ZLV_FIELD(sd_mem_event_reserved, U32),
    ZLV_FIELD(sd_mem_motion_reserved, U32),
    ZLV_FIELD(aud_enable, U32),
    ZLV_FIELD(aud_codec_type, U32),
    ZLV_FIELD(aud_sampling_freq, U32),
    ZLV_FIELD(aud_bitrate, U32),
    ZLV_FIELD(aud_input_vol, U32),
    ZLV_FIELD(aud_output_vol, U32),
    ZLV_FIELD(vid_enc_res, U32),
    ZLV_FIELD(vid_enc_bitrate, U32),
    ZLV_FIELD(vid_framerate, U32),
    ZLV_FIELD(vid_brightness, U32),
    ZLV_FIELD(vid_contrast, U32),
    ZLV_FIELD(vid_saturation, U32),
    ZLV_FIELD(vid_sharpness, U32),
    ZLV_FIELD(vid_hue, U32),
    ZLV_FIELD(gsen_x_threshold, S32),
    ZLV_FIELD(gsen_y_threshold, S32),
    ZLV_FIELD(gsen_z_threshold, S32),
    ZLV_FIELD(always_mode_timeout, U32),
    ZLV_FIELD(parkmode_x_threshold, S32),
    ZLV_FIELD(parkmode_y_threshold, S32),
    ZLV_FIELD(parkmode_z_threshold, S32),
    ZLV_FIELD(motion1080pCValue, U32),
    ZLV_FIELD(motion720pCValue, U32),
    ZLV_FIELD(motionBlock, U32),
    ZLV_FIELD(high_temp_threshold, S32),
    ZLV_FIELD(high_temp_duration, U32),
    ZLV_FIELD(safe_temp_threshold, S32),
    ZLV_FIELD(safe_temp_duration, U32),
    ZLV_FIELD(composite_mode, U32),
    ZLV_FIELD(osd_option, U32),
    ZLV_FIELD(osd_speed_flag, S32),
    ZLV_FIELD_AS(osd_plate_flag, S32, Sealed, nullptr, nullptr),
    ZLV_FIELD(plate_number, U32),
    ZLV_FIELD(speed_disp_unit, U32),
    ZLV_FIELD(time_gmt, S32),
    ZLV_FIELD(summer_time, U32),
    ZLV_FIELD(nodriving_day, U32),
    ZLV_FIELD(auto_drive_in_mode_on, U32),
    ZLV_FIELD(auto_park_in_mode_on, U32),
    ZLV_FIELD(motion_detect_mode_on, U32),
    ZLV_FIELD(event_only_mode_on, U32),
    ZLV_FIELD(g_sensor_enable, U32),
    ZLV_FIELD(audio_mux_enable, U32),
    ZLV_FIELD(safe_temp_mode_on, U32),
    ZLV_FIELD(alarm_ontime_flag, U32),
    ZLV_FIELD(voiceEnable, U32),
    ZLV_FIELD(drivingSecurity, U32),
    ZLV_FIELD(parkingSecurity, U32),
    ZLV_FIELD(SaveDuration, U32),
    ZLV_FIELD(MemConfig, U32),
    ZLV_FIELD(BrightnessFixed, U32),
    ZLV_FIELD(DayTime, U32),
    ZLV_FIELD(NightTime, U32),
    ZLV_FIELD(Brightness1, U32),
    ZLV_FIELD(ledoff, U32),
    ZLV_FIELD(Gamma, U32),
    ZLV_FIELD_AS(szPlateNumber, Text, Editable, filterCarNumberText, kCarNumberTextForm),
    ZLV_FIELD(vid_enc_bitrate_R, U32),
    ZLV_FIELD(vid_brightness_R, U32),
    ZLV_FIELD(vid_sharpness_R, U32),
    ZLV_FIELD(lcd_autopoweroff, U32),
    ZLV_FIELD(lcd_brightness, U32),
    ZLV_FIELD(lcd_screensaver, U32),
    ZLV_FIELD(parking_rear_off, U32),
    ZLV_FIELD(sd2_mem_always_ratio, U32),
    ZLV_FIELD(sd2_mem_event_ratio, U32),
    ZLV_FIELD(sd2_mem_motion_ratio, U32),
    ZLV_FIELD(flip_video, U32),
    ZLV_FIELD(parking_alarm, U32),
    ZLV_FIELD(rear_fps, U32),
    ZLV_FIELD(motion_zone, U32),
    ZLV_FIELD(motionBlock_Rear, U32),
    ZLV_FIELD(ledoff_rear, U32),
    ZLV_FIELD(always_mode_recording_time, U32),
    ZLV_FIELD(pip_position, U32),
    ZLV_FIELD(always_motion, U32),
    ZLV_FIELD(lcd_brightness_night, U32),
    ZLV_FIELD(size_rear, U32),
    ZLV_FIELD(front_cpl_use, U32),
    ZLV_FIELD(rear_cpl_use, U32),
    ZLV_FIELD_AS(wifi_ssid, Text, Kept, nullptr, nullptr),
    ZLV_FIELD_AS(wifi_password, Text, Secret, nullptr, nullptr),
    ZLV_FIELD(CableVoltCorr, U32),
    ZLV_FIELD(autoFormatAlarm, U32),
    ZLV_FIELD(ADAS_Car, U8),
    ZLV_FIELD(ADAS_Ldws_Speed, U8),
    ZLV_FIELD(ADAS_FCWS_Speed, U8),
    ZLV_FIELD(ADAS_FCMD_Enable, U8),
    ZLV_FIELD(ADAS_LDWS_Sens, U8),
    ZLV_FIELD(ADAS_FCWS_Sens, U8),
    ZLV_FIELD(dummy0, U8),
    ZLV_FIELD(dummy1, U8),
    ZLV_FIELD(vide_wdr_enable, U32),
    ZLV_FIELD(ParkingMode, U32),
    ZLV_FIELD(En_SuperNightVision, U32),
    ZLV_FIELD(dummy00, U32),
    ZLV_FIELD(debug_mode, U32),
};

#undef ZLV_FIELD
#undef ZLV_FIELD_AS

// Access through unsigned char is allowed for an object of any type, so the fields can be reached
// by offset without breaking the aliasing rules.
const unsigned char* bytesOf(const _FILEDATA& record)
{
    return reinterpret_cast<const unsigned char*>(&record);
}

unsigned char* bytesOf(_FILEDATA& record)
{
    return reinterpret_cast<unsigned char*>(&record);
}

// Printable ASCII stays; everything else, and the backslash itself, is escaped, so hostile text
// can neither break the one-line form nor pass for another value.
std::string escapedText(const std::string& text)
{
    std::string out;
    // The unsigned type matters: a byte such as 0xe9 in a signed char would be widened to a
    // negative int and print as more than two hex digits.
    for (const unsigned char c : text) {
        // A typed \x41 comes out as \\x41, which stays distinct from an escaped byte.
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Room for the backslash, the x, two hex digits and the terminating zero.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        }
    }
    return out;
}

// A decimal integer and nothing else: no blanks, no plus sign, no other base.
bool parseDecimal(const std::string& text, int64_t& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, 10);
    // from_chars stops at the first character that is not part of the number, so the pointer test
    // is what refuses "12a". A number too large for int64_t is refused through ec.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Empty parts are kept: "1,,2" gives three parts and an empty text gives one empty part.
// parseDecimal refuses them later, so a stray comma is an error and is not skipped.
std::vector<std::string> splitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

const std::vector<ZLVFileDataField>& ZLVFileDataField::all()
{
    return kFields;
}

// Matches the exact, case-sensitive name. The pointer leads into the shared table, so the caller
// must not free it; an unknown name gives nullptr.
const ZLVFileDataField* ZLVFileDataField::find(const std::string& name)
{
    const auto found = std::find_if(kFields.begin(), kFields.end(),
                                    [&](const ZLVFileDataField& field) { return name == field.name; });
    return found == kFields.end() ? nullptr : &*found;
}

std::size_t ZLVFileDataField::size() const
{
    return count * traitsOf(type).elementSize;
}

int64_t ZLVFileDataField::minimum() const
{
    return traitsOf(type).minimum;
}

int64_t ZLVFileDataField::maximum() const
{
    return traitsOf(type).maximum;
}

int64_t ZLVFileDataField::number(const _FILEDATA& record, std::size_t index) const
{
    const std::size_t elementSize = traitsOf(type).elementSize;
    // Starts at zero because the copy fills only the low one, two or four bytes; the upper ones
    // must already be clear.
    uint64_t raw = 0;
    // The record's bytes are little-endian and so is the host (asserted with the record).
    std::memcpy(&raw, bytesOf(record) + offset + std::min(index, count - 1) * elementSize, elementSize);
    // For S32, four bytes of 0xff read as 4294967295, which is above 2147483647; subtracting the
    // span of 4294967296 gives -1. An unsigned type cannot exceed its maximum here and passes
    // through unchanged.
    const auto value = static_cast<int64_t>(raw);
    // Two's complement: a raw value above the signed maximum is a negative number.
    return value > maximum() ? value - (maximum() - minimum() + 1) : value;
}

std::vector<int64_t> ZLVFileDataField::numbers(const _FILEDATA& record) const
{
    std::vector<int64_t> values;
    for (std::size_t index = 0; index < count; ++index)
        values.push_back(number(record, index));
    return values;
}

std::string ZLVFileDataField::text(const _FILEDATA& record) const
{
    const auto* begin = reinterpret_cast<const char*>(bytesOf(record) + offset);
    // The search is bounded by the field's size because a full field has no terminating zero, and
    // reading on would run into the next member.
    return std::string(begin, std::find(begin, begin + size(), '\0'));
}

bool ZLVFileDataField::holdsAnything(const _FILEDATA& record) const
{
    const unsigned char* begin = bytesOf(record) + offset;
    // Looks at the whole field and not just up to the first zero, so bytes behind a leading zero
    // still count although text would return an empty string.
    return std::any_of(begin, begin + size(), [](unsigned char byte) { return byte != 0; });
}

std::string ZLVFileDataField::displayValue(const _FILEDATA& record) const
{
    // Must come before the text branch: wifi_password is a text field too and would otherwise be
    // printed.
    if (role == ZLVFieldRole::Secret)
        return holdsAnything(record) ? "set" : "empty";
    if (isText())
        return escapedText(text(record));
    std::string out;
    for (const int64_t value : numbers(record))
        out += (out.empty() ? "" : ",") + std::to_string(value);
    return out;
}

// All checks come before the first write, which is what leaves the record untouched on failure.
// Only this field's bytes change, so values that depend on it, such as the checksum, are not
// brought up to date here.
bool ZLVFileDataField::assign(_FILEDATA& record, const std::string& value) const
{
    unsigned char* begin = bytesOf(record) + offset;
    if (isText()) {
        // A tool's text is stored as given or not at all: text the input control would shape is
        // refused, and so is text longer than the field.
        if ((textFilter && textFilter(value) != value) || value.size() > size())
            return false;
        // Clearing the whole field removes the tail of a longer earlier text. A value of exactly
        // size() bytes is accepted and leaves no terminating zero.
        std::memset(begin, 0, size());
        std::memcpy(begin, value.data(), value.size());
        return true;
    }
    const std::vector<std::string> parts = splitAtCommas(value);
    std::vector<int64_t> values(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The range test makes the shortened copy below lossless: 256 for a U8 field is refused
        // here and not cut to 0.
        if (!parseDecimal(parts[i], values[i]) || values[i] < minimum() || values[i] > maximum())
            return false;
    }
    if (values.size() != count)
        return false;
    const std::size_t elementSize = traitsOf(type).elementSize;
    for (std::size_t i = 0; i < count; ++i) {
        // The conversion wraps a negative number to its two's complement, so the low four bytes of
        // -1 are all 0xff, which number reads back as -1. The low bytes come first on a
        // little-endian host.
        const auto raw = static_cast<uint64_t>(values[i]);
        std::memcpy(begin + i * elementSize, &raw, elementSize);
    }
    return true;
}
