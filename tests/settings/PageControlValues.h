#pragma once

#include "settings/ZLVSettingPageModel.h"

#include <string>

// Control values as a user sets them through ZLVSettingPageModel::change, and a page's captions by
// name, for the page model tests.

inline ZLVControlValue indexValue(int index)
{
    ZLVControlValue value;
    value.index = index;
    return value;
}

inline ZLVControlValue checkValue(bool checked)
{
    ZLVControlValue value;
    value.checked = checked;
    return value;
}

inline ZLVControlValue textValue(std::string text)
{
    ZLVControlValue value;
    value.text = std::move(text);
    return value;
}

inline ZLVControlValue rangeValue(int low, int high)
{
    ZLVControlValue value;
    value.low = low;
    value.high = high;
    return value;
}

inline const ZLVSettingCaption* findCaption(const ZLVSettingPageModel& page, const std::string& name)
{
    for (const ZLVSettingCaption& caption : page.captions())
        if (caption.name == name)
            return &caption;
    return nullptr;
}
