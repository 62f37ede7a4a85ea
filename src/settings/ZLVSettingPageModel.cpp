/*
 * Keeps a page's controls and captions in lists searched by name, and moves values between them
 * and a record owned by the caller. A subclass first builds its controls with the add methods;
 * setFileData then has it show the record, change applies the user's edits to the controls alone,
 * and populate writes them back. The record thus stays as it was until populate, unless a
 * subclass's own action touches it.
 */
#include "ZLVSettingPageModel.h"

#include <stdexcept>

std::vector<ZLVText> ZLVText::keys(const std::vector<std::string>& keys)
{
    std::vector<ZLVText> texts;
    for (const std::string& key : keys)
        texts.push_back(ZLVText::key(key));
    return texts;
}

std::vector<ZLVText> ZLVText::plains(const std::vector<std::string>& plainTexts)
{
    std::vector<ZLVText> texts;
    for (const std::string& text : plainTexts)
        texts.push_back(ZLVText::plain(text));
    return texts;
}

// Only the pointer is stored, so the record must outlive its use by the page or be replaced by
// another call, with nullptr to detach it. Calling this again with the same record shows it afresh
// and overwrites edits not yet populated.
void ZLVSettingPageModel::setFileData(_FILEDATA* record)
{
    m_fileData = record;
    if (m_fileData)
        displayFileData();
}

// The input is checked again here, but the message is dropped and the record left alone. A caller
// that wants to show the message must call validateUserInput itself.
void ZLVSettingPageModel::populate()
{
    if (m_fileData && !validateUserInput())
        writeControls();
}

const ZLVSettingControl* ZLVSettingPageModel::find(const std::string& name) const
{
    for (const ZLVSettingControl& candidate : m_controls)
        if (candidate.name == name)
            return &candidate;
    return nullptr;
}

const ZLVSettingControl& ZLVSettingPageModel::control(const std::string& name) const
{
    if (const ZLVSettingControl* found = find(name))
        return *found;
    // Only the page's own code names controls without asking find(): a wrong name is a bug.
    throw std::logic_error("no control named " + name);
}

// Casting away const is sound because this overload runs only on a non-const page, whose controls
// are not const either.
ZLVSettingControl& ZLVSettingPageModel::control(const std::string& name)
{
    return const_cast<ZLVSettingControl&>(static_cast<const ZLVSettingPageModel&>(*this).control(name));
}

ZLVSettingCaption& ZLVSettingPageModel::caption(const std::string& name)
{
    for (ZLVSettingCaption& candidate : m_captions)
        if (candidate.name == name)
            return candidate;
    throw std::logic_error("no caption named " + name);
}

// All checks come before the first assignment, so a refused change leaves the control as it was.
// The subclass setters such as select and setText skip these checks, which lets a page fill
// disabled or read-only controls.
bool ZLVSettingPageModel::change(const std::string& name, const ZLVControlValue& value)
{
    const ZLVSettingControl* found = find(name);
    if (!found || !found->enabled || !found->editable || !found->accepts(value))
        return false;
    ZLVSettingControl& target = control(name);
    target.value = value;
    if (target.kind == ZLVControlKind::TextField && target.textFilter)
        target.value.text = target.textFilter(target.value.text);
    // The action runs last, so it sees the new value already filtered and may adjust other
    // controls from it.
    controlChanged(name);
    return true;
}

// Swapping with an empty list hands the alerts over and clears the page's list in one step, so no
// alert is delivered twice.
std::vector<ZLVPageAlert> ZLVSettingPageModel::takeAlerts()
{
    std::vector<ZLVPageAlert> alerts;
    alerts.swap(m_alerts);
    return alerts;
}

// The returned reference is good only until the next control is added, because the vector may then
// move its elements. Names are not checked for duplicates: find returns the first match, so a
// second control of the same name could not be reached by name.
ZLVSettingControl& ZLVSettingPageModel::add(const std::string& name, ZLVControlKind kind, std::vector<ZLVText> labels)
{
    ZLVSettingControl added;
    added.name = name;
    added.kind = kind;
    added.labels = std::move(labels);
    m_controls.push_back(std::move(added));
    return m_controls.back();
}

ZLVSettingControl& ZLVSettingPageModel::addSegmented(const std::string& name, std::vector<ZLVText> labels)
{
    return add(name, ZLVControlKind::Segmented, std::move(labels));
}

ZLVSettingControl& ZLVSettingPageModel::addCombo(const std::string& name, std::vector<ZLVText> items)
{
    return add(name, ZLVControlKind::Combo, std::move(items));
}

ZLVSettingControl& ZLVSettingPageModel::addCheck(const std::string& name, ZLVText title)
{
    return add(name, ZLVControlKind::Check, {std::move(title)});
}

ZLVSettingControl& ZLVSettingPageModel::addTextField(const std::string& name, bool editable)
{
    ZLVSettingControl& field = add(name, ZLVControlKind::TextField, {});
    field.editable = editable;
    return field;
}

ZLVSettingControl& ZLVSettingPageModel::addRadioGrid(const std::string& name, int rows, int columns)
{
    ZLVSettingControl& grid = add(name, ZLVControlKind::RadioGrid, {});
    grid.rows = rows;
    grid.columns = columns;
    return grid;
}

ZLVSettingControl& ZLVSettingPageModel::addSlider(const std::string& name, int minimum, int maximum)
{
    ZLVSettingControl& slider = add(name, ZLVControlKind::Slider, {});
    slider.minimum = minimum;
    slider.maximum = maximum;
    // The default index of -1 means no selection and may lie outside the slider's bounds, so the
    // knob starts at the minimum.
    slider.value.index = minimum;
    return slider;
}

ZLVSettingControl& ZLVSettingPageModel::addRangeSlider(const std::string& name, int minimum, int maximum)
{
    ZLVSettingControl& range = add(name, ZLVControlKind::RangeSlider, {});
    range.minimum = minimum;
    range.maximum = maximum;
    // The range starts fully open, which satisfies the low and high order that accepts demands.
    range.value.low = minimum;
    range.value.high = maximum;
    return range;
}

void ZLVSettingPageModel::addCaption(const std::string& name, ZLVText text)
{
    m_captions.push_back(ZLVSettingCaption{name, std::move(text), true});
}

void ZLVSettingPageModel::setSegmentLabels(const std::string& name, std::vector<ZLVText> labels)
{
    control(name).labels = std::move(labels);
}

void ZLVSettingPageModel::selectStoredIndex(const std::string& name, uint64_t storedValue)
{
    ZLVSettingControl& target = control(name);
    // The comparison is made on the unsigned 64-bit value before the cast, so a huge stored number
    // cannot wrap into a valid index. With three labels, 2 selects the last and 3 selects none.
    // The labels must therefore be in place before the record is shown.
    target.value.index = storedValue < target.labels.size() ? static_cast<int>(storedValue) : -1;
}

void ZLVSettingPageModel::raiseAlert(std::string title, ZLVMessage message)
{
    m_alerts.push_back(ZLVPageAlert{std::move(title), std::move(message)});
}
