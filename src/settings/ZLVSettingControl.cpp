/*
 * Checks values against a control's limits and turns command-line text into such values.
 * parseValue reads the text by the control's kind and then passes the result through accepts, so
 * well-formed text outside the limits is refused just like malformed text. Whether a page would
 * keep a text unchanged is a separate question, storesTextAsGiven, which parseValue does not ask.
 */
#include "ZLVSettingControl.h"

#include <charconv>

namespace {

// The whole text must be one decimal int. from_chars takes no leading space or plus sign, "12x"
// stops short of the end, and a number too large for int sets an error code, so each of these
// gives nothing.
std::optional<int> parseInteger(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

// "A,B" as two integers.
std::optional<std::pair<int, int>> parsePair(const std::string& text)
{
    // The split is at the first comma, so "1,2,3" leaves "2,3" as the second part, which
    // parseInteger refuses.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto first = parseInteger(text.substr(0, comma));
    const auto second = parseInteger(text.substr(comma + 1));
    if (!first || !second)
        return std::nullopt;
    return std::make_pair(*first, *second);
}

} // namespace

bool ZLVSettingControl::accepts(const ZLVControlValue& candidate) const
{
    switch (kind) {
    case ZLVControlKind::Segmented:
    case ZLVControlKind::Combo:
        // An index of -1 stands for no selection, but it is refused here: a change can only move
        // to an existing label.
        return candidate.index >= 0 && candidate.index < static_cast<int>(labels.size());
    case ZLVControlKind::Check:
    case ZLVControlKind::TextField:
        return true;
    case ZLVControlKind::RadioGrid:
        return candidate.row >= 0 && candidate.row < rows && candidate.column >= 0 && candidate.column < columns;
    case ZLVControlKind::Slider:
        return candidate.index >= minimum && candidate.index <= maximum;
    case ZLVControlKind::RangeSlider:
        return minimum <= candidate.low && candidate.low <= candidate.high && candidate.high <= maximum;
    }
    return false;
}

bool ZLVSettingControl::storesTextAsGiven(const std::string& text) const
{
    return (!textFilter || textFilter(text) == text) && (!readsWholeText || readsWholeText(text));
}

std::optional<ZLVControlValue> ZLVSettingControl::parseValue(const std::string& text) const
{
    ZLVControlValue parsed = value;
    switch (kind) {
    case ZLVControlKind::Segmented:
    case ZLVControlKind::Combo:
    case ZLVControlKind::Slider: {
        const auto number = parseInteger(text);
        if (!number)
            return std::nullopt;
        parsed.index = *number;
        break;
    }
    case ZLVControlKind::Check:
        if (text != "on" && text != "off")
            return std::nullopt;
        parsed.checked = text == "on";
        break;
    case ZLVControlKind::TextField:
        parsed.text = text;
        break;
    case ZLVControlKind::RadioGrid: {
        const auto cell = parsePair(text);
        if (!cell)
            return std::nullopt;
        parsed.row = cell->first;
        parsed.column = cell->second;
        break;
    }
    case ZLVControlKind::RangeSlider: {
        const auto range = parsePair(text);
        if (!range)
            return std::nullopt;
        parsed.low = range->first;
        parsed.high = range->second;
        break;
    }
    }
    // On a range slider from 0 to 100, "30,20" parses but fails here because low exceeds high.
    if (!accepts(parsed))
        return std::nullopt;
    return parsed;
}
