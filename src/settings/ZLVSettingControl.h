#pragma once

#include "ZLVText.h"

#include <optional>
#include <string>
#include <vector>

// The kinds of value control a settings page has.
enum class ZLVControlKind {
    Segmented,   // exclusive segments; value: index (-1 none)
    Combo,       // a list of items; value: index (-1 none)
    Check,       // value: checked
    TextField,   // value: text; read-only ones only show what the page computes
    RadioGrid,   // rows x columns of radio cells; value: row and column
    Slider,      // value: index, an integer from minimum to maximum
    RangeSlider, // value: low and high, minimum <= low <= high <= maximum
};

// What a control holds. Only the members of the control's kind mean anything.
struct ZLVControlValue {
    int index = -1;
    bool checked = false;
    std::string text;
    int row = 0;
    int column = 0;
    int low = 0;
    int high = 0;

    bool operator==(const ZLVControlValue& other) const
    {
        return index == other.index && checked == other.checked && text == other.text
            && row == other.row && column == other.column && low == other.low && high == other.high;
    }
};

// One value control of a page, in the terms of the page's form: its name is the name of the
// control in the form, its labels are its segments, items or title.
struct ZLVSettingControl {
    std::string name;
    ZLVControlKind kind = ZLVControlKind::Segmented;
    std::vector<ZLVText> labels; // segments, combo items, a check box's title, radio cells row by row
    ZLVControlValue value;
    bool enabled = true;
    bool visible = true;
    bool editable = true; // false for text fields that only show a computed text
    int minimum = 0;      // Slider and RangeSlider bounds; RadioGrid: unused
    int maximum = 0;
    int rows = 0;         // RadioGrid shape
    int columns = 0;
    // Shapes a text field's text when editing ends (the plate filter); nullptr keeps it.
    std::string (*textFilter)(const std::string& text) = nullptr;
    // Whether the page reads all of a text field's text rather than a part of it (a threshold
    // field reads only the number it starts with); nullptr reads any text whole.
    bool (*readsWholeText)(const std::string& text) = nullptr;
    // What a text field stores as given, for a refusal: "at most 8 ASCII letters and digits".
    const char* textForm = nullptr;

    // Whether the value is one this control can hold.
    bool accepts(const ZLVControlValue& candidate) const;

    // Whether the page would store this text exactly as given: its filter leaves it unchanged and
    // the page reads all of it. A user's keystrokes are shaped as they come; a script's text that
    // would be shaped is refused instead, so that the script learns its value was not stored.
    bool storesTextAsGiven(const std::string& text) const;

    // Reads a value written on a command line: an index (segmented, combo), on|off (check box),
    // the text (text field), R,C (radio grid), an integer (slider), LO,HI (range slider).
    std::optional<ZLVControlValue> parseValue(const std::string& text) const;
};

// A caption that the page sets once: a group box title or a label's text, by control name.
struct ZLVSettingCaption {
    std::string name;
    ZLVText text;
    bool visible = true;
};
