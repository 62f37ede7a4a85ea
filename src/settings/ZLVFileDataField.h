#pragma once

#include "ZLVFileData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Storage type of a record field; a number field may be an array of `count` elements.
enum class ZLVFieldType { U8, U16, U32, S32, Text };

// Who may change a field, and whether its content may be shown.
enum class ZLVFieldRole {
    Editable, // set by the pages and by tools
    Sealed,   // computed by sealFileData from the rest of the record
    Kept,     // the camera's own text: shown, never changed here
    Secret,   // the camera's own text, never shown: only whether it holds anything
};

// One field of the settings record, located by name. The table of all fields, in file order,
// lets tools read, print and set fields by name without knowing the record's members.
struct ZLVFileDataField {
    const char* name;
    std::size_t offset;
    ZLVFieldType type;
    std::size_t count; // elements of a number field (1 for a plain number), bytes of a text field
    ZLVFieldRole role;
    // How the text field's input control shapes text; nullptr keeps it as given.
    std::string (*textFilter)(const std::string& text);
    // What the text field takes, in words ("at most 8 ASCII letters and digits"); nullptr for
    // any text that fits.
    const char* textForm;

    static const std::vector<ZLVFileDataField>& all();
    static const ZLVFileDataField* find(const std::string& name);

    bool isText() const { return type == ZLVFieldType::Text; }
    std::size_t size() const;
    int64_t minimum() const;
    int64_t maximum() const;

    // Element `index` of a number field (an index past the end reads the last element).
    int64_t number(const _FILEDATA& record, std::size_t index = 0) const;
    std::vector<int64_t> numbers(const _FILEDATA& record) const;
    // A text field's bytes up to the first zero byte (all of them when full).
    std::string text(const _FILEDATA& record) const;
    // Whether any byte of the field is not zero.
    bool holdsAnything(const _FILEDATA& record) const;

    // The value on one line: numbers in decimal (array elements separated by commas), text with
    // backslash escapes for every byte outside printable ASCII, "set" or "empty" for a secret.
    std::string displayValue(const _FILEDATA& record) const;

    // Stores a value given as text: decimal numbers within the type's range (an array takes
    // exactly `count` comma-separated numbers), or text that fits the field and that textFilter
    // leaves as it is, zero padded. Returns false, leaving the record untouched, on a bad value.
    bool assign(_FILEDATA& record, const std::string& value) const;
};
