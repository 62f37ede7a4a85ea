/*
 * Checks the table that describes each field of the settings record by name, offset, type, count
 * and role. The first tests walk the table and compare it with the record's layout. The others
 * look a field up by name, store text through assign or place raw bytes at the field's offset, and
 * then compare the record's bytes or the text from displayValue. Working on raw bytes shows both a
 * wrong value in the field and a write that strays outside it.
 */
#include "settings/ZLVFileDataField.h"
#include "settings/ZLVSettingFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

std::vector<unsigned char> bytesOf(const _FILEDATA& record)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(&record);
    return std::vector<unsigned char>(begin, begin + sizeof record);
}

// Throws on an unknown name because a reference cannot be null. A misspelt name in a test table
// then fails that test with the name in its message.
const ZLVFileDataField& field(const char* name)
{
    const ZLVFileDataField* found = ZLVFileDataField::find(name);
    if (!found)
        throw std::runtime_error(std::string("no field ") + name);
    return *found;
}

TEST(FileDataField, TableCoversTheRecordInFileOrder)
{
    // next holds the offset where the previous field ended. Each field must start exactly there
    // and the last must end at kFileDataSize, so every byte of the record belongs to exactly one
    // field.
    std::size_t next = 0;
    std::set<std::string> names;
    for (const ZLVFileDataField& f : ZLVFileDataField::all()) {
        EXPECT_EQ(f.offset, next) << f.name << " leaves a gap or overlaps";
        EXPECT_TRUE(names.insert(f.name).second) << f.name << " twice";
        // Compares addresses, so find has to return the table's own entry and not a copy of it.
        EXPECT_EQ(ZLVFileDataField::find(f.name), &f);
        next = f.offset + f.size();
    }
    EXPECT_EQ(next, kFileDataSize);
    EXPECT_EQ(ZLVFileDataField::find("no_such_field"), nullptr);
}

TEST(FileDataField, TypesFollowTheRecord)
{
    const std::set<std::string> signedFields = {
        "gsen_x_threshold", "gsen_y_threshold", "gsen_z_threshold", "parkmode_x_threshold",
        "parkmode_y_threshold", "parkmode_z_threshold", "high_temp_threshold", "safe_temp_threshold",
        "osd_speed_flag", "osd_plate_flag", "time_gmt"};
    std::set<std::string> foundSigned;
    for (const ZLVFileDataField& f : ZLVFileDataField::all()) {
        if (f.type == ZLVFieldType::S32)
            foundSigned.insert(f.name);
    }
    // Comparing the sets catches both directions: a listed field that lost its sign and an
    // unlisted one that gained it.
    EXPECT_EQ(foundSigned, signedFields);

    struct Expected {
        const char* name;
        ZLVFieldType type;
        // Counts elements, not bytes: dummy00 has 20 numbers of four bytes each, while for text
        // one element is one byte.
        std::size_t count;
        ZLVFieldRole role;
    };
    const Expected cases[] = {
        {"cfg_ver", ZLVFieldType::U16, 1, ZLVFieldRole::Editable},
        {"checksum", ZLVFieldType::U16, 1, ZLVFieldRole::Sealed},
        {"osd_plate_flag", ZLVFieldType::S32, 1, ZLVFieldRole::Sealed},
        {"szPlateNumber", ZLVFieldType::Text, 8, ZLVFieldRole::Editable},
        {"wifi_ssid", ZLVFieldType::Text, 16, ZLVFieldRole::Kept},
        {"wifi_password", ZLVFieldType::Text, 16, ZLVFieldRole::Secret},
        {"ADAS_Car", ZLVFieldType::U8, 1, ZLVFieldRole::Editable},
        {"dummy1", ZLVFieldType::U8, 1, ZLVFieldRole::Editable},
        {"dummy00", ZLVFieldType::U32, 20, ZLVFieldRole::Editable},
        {"debug_mode", ZLVFieldType::U32, 1, ZLVFieldRole::Editable},
    };
    for (const Expected& e : cases) {
        EXPECT_EQ(field(e.name).type, e.type) << e.name;
        EXPECT_EQ(field(e.name).count, e.count) << e.name;
        EXPECT_EQ(field(e.name).role, e.role) << e.name;
    }
}

struct AssignCase {
    const char* name;
    const char* value;
    bool accepted;
    // 64 bits wide so that it can hold both 4294967295 and the lowest signed 32-bit number.
    int64_t readBack; // element 0 when accepted
};

// Numbers are tried on both sides of a type's limit, such as 65535 and 65536 for 16 bits. An array
// field needs exactly its number of elements, so dummy00 refuses 19, 21, and 19 followed by a
// trailing comma.
const AssignCase kAssignCases[] = {
    {"cfg_ver", "65535", true, 65535},
    {"cfg_ver", "65536", false, 0},
    {"cfg_ver", "-1", false, 0},
    {"ADAS_Car", "255", true, 255},
    {"ADAS_Car", "256", false, 0},
    {"motionBlock", "4294967295", true, 4294967295},
    {"motionBlock", "4294967296", false, 0},
    {"gsen_x_threshold", "-2147483648", true, INT32_MIN},
    {"gsen_x_threshold", "2147483647", true, INT32_MAX},
    {"gsen_x_threshold", "2147483648", false, 0},
    {"time_gmt", "99999999999999999999999", false, 0},
    {"time_gmt", "", false, 0},
    {"time_gmt", " 5", false, 0},
    {"time_gmt", "+5", false, 0},
    {"time_gmt", "5x", false, 0},
    {"time_gmt", "0x10", false, 0},
    {"time_gmt", "1,2", false, 0},
    {"dummy00", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,4294967295", true, 1},
    {"dummy00", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19", false, 0},
    {"dummy00", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", false, 0},
    {"dummy00", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,", false, 0},
};

TEST(FileDataField, AssignStoresInRangeNumbersAndTouchesNothingElse)
{
    for (const AssignCase& c : kAssignCases) {
        const ZLVFileDataField& f = field(c.name);
        _FILEDATA record;
        fillDefaultFileData(record);
        const auto before = bytesOf(record);
        EXPECT_EQ(f.assign(record, c.value), c.accepted) << c.name << "=" << c.value;
        const auto after = bytesOf(record);
        for (std::size_t offset = 0; offset < after.size(); ++offset) {
            const bool inField = offset >= f.offset && offset < f.offset + f.size();
            // A refused value may change no byte at all, and an accepted one may change bytes only
            // from the field's offset up to offset plus size.
            if (!c.accepted || !inField) {
                ASSERT_EQ(after[offset], before[offset]) << c.name << "=" << c.value << " changed offset " << offset;
            }
        }
        if (c.accepted) {
            EXPECT_EQ(f.number(record), c.readBack) << c.name;
            // The accepted texts are in the form displayValue prints, so each must come back
            // unchanged, including the full list of 20 numbers.
            EXPECT_EQ(f.displayValue(record), c.value) << c.name << " does not print as it was given";
        }
    }
}

// A tool's text is stored as given, zero padded, or refused with the field untouched: text the
// plate field would shape (drop characters, cut after 8) and text longer than the field.
TEST(FileDataField, TextIsStoredAsGivenOrRefused)
{
    struct Case {
        const char* name;
        std::string value;
        bool accepted;
        std::string storedBytes;
    };
    const std::string untouched(8, 'Q');
    // Strings with zero bytes get an explicit length, since a plain literal would end at the first
    // zero. The accepted wifi_ssid text is exactly 16 characters long. That field has the role
    // Kept and assign still stores it, so assign itself does not enforce roles.
    const Case cases[] = {
        {"szPlateNumber", "AB", true, std::string("AB\0\0\0\0\0\0", 8)},
        {"szPlateNumber", "12AB34cd", true, "12AB34cd"},
        {"szPlateNumber", "", true, std::string(8, '\0')},
        {"szPlateNumber", "12-AB 34 cdXY", false, untouched},
        {"szPlateNumber", "ABCDEFGHI", false, untouched},
        {"szPlateNumber", "\xc3\xbc\xe6\xbc\xa2\xe5\xad\x97", false, untouched},
        {"szPlateNumber", "--", false, untouched},
        {"wifi_ssid", "a network name l", true, "a network name l"},
        {"wifi_ssid", "a network name longer than 16", false, std::string(16, 'Q')},
    };
    for (const Case& c : cases) {
        const ZLVFileDataField& f = field(c.name);
        _FILEDATA record;
        fillDefaultFileData(record);
        // Fills the field with Q beforehand. A refusal must leave every Q in place, and a short
        // text such as AB must replace the other six with zeros.
        std::memset(reinterpret_cast<char*>(&record) + f.offset, 'Q', f.size());
        EXPECT_EQ(f.assign(record, c.value), c.accepted) << c.value;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record) + f.offset, f.size()), c.storedBytes) << c.value;
    }
}

TEST(FileDataField, DisplayValueIsOneSafeLine)
{
    struct Case {
        const char* name;
        std::string bytes; // stored at the field's offset
        std::string shown;
    };
    // Text stops at the first zero byte, a backslash is doubled, and control or non-ASCII bytes
    // appear as \x and two hex digits. A password is shown just as "set" or "empty", and one
    // non-zero byte behind leading zeros already counts as set. The same four bytes read as -2 in
    // a signed field and as 4294967294 in an unsigned one.
    const Case cases[] = {
        {"szPlateNumber", std::string("Zelvo\0\0\0", 8), "Zelvo"},
        {"szPlateNumber", "ABCDEFGH", "ABCDEFGH"},
        {"wifi_ssid", std::string("a\\b\n\t\xff\"", 7), "a\\\\b\\x0a\\x09\\xff\""},
        {"wifi_password", std::string(16, '\0'), "empty"},
        {"wifi_password", std::string("\0\0\0x", 4), "set"},
        {"time_gmt", std::string("\xfe\xff\xff\xff", 4), "-2"},
        {"motionBlock", std::string("\xfe\xff\xff\xff", 4), "4294967294"},
        {"dummy00", std::string("\x01\0\0\0\x02\0\0\0", 8), "1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    };
    for (const Case& c : cases) {
        const ZLVFileDataField& f = field(c.name);
        _FILEDATA record;
        // The stored bytes may be shorter than the field, so the rest must be zero: eight bytes in
        // dummy00 give 1 and 2 followed by 18 zeros.
        std::memset(&record, 0, sizeof record);
        std::memcpy(reinterpret_cast<char*>(&record) + f.offset, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(f.displayValue(record), c.shown) << c.name;
    }
}

} // namespace
