#pragma once

#include "ZLVFileData.h"
#include "ZLVMessage.h"
#include "ZLVSettingControl.h"

#include <optional>
#include <string>
#include <vector>

// An alert a page raises while the user edits it, for the window to show at once: a fixed title
// ("Warning") and the message.
struct ZLVPageAlert {
    std::string title;
    ZLVMessage message;
};

// One settings page without its widgets: the page's controls with their labels, values and
// enabled states, how the record shows in them (displayFileData), what a change of a control does
// at once (its action), the input check and how the controls go back into the record (populate).
// The settings window's page forms and `zelvo config view/apply` both drive pages through this
// class, so the two agree on every byte.
//
// Life cycle, as the settings window drives it: construction sets the labels; setFileData shows
// the record; the user changes controls through change(); validateUserInput and populate when the
// page is left or saved. A page never keeps a copy of the record: it edits the one it was handed.
class ZLVSettingPageModel {
public:
    virtual ~ZLVSettingPageModel() = default;
    ZLVSettingPageModel(const ZLVSettingPageModel&) = delete;
    ZLVSettingPageModel& operator=(const ZLVSettingPageModel&) = delete;

    // The page's name in scripts: "video", "basic", ...
    virtual const char* pageName() const = 0;

    // Stores the record's address and shows it (nullptr shows nothing and writes nothing).
    void setFileData(_FILEDATA* record);
    _FILEDATA* fileData() const { return m_fileData; }

    // Nothing when the controls hold acceptable values, else the message to show; focusControl()
    // then names the control the keyboard focus should move to (empty for none).
    virtual std::optional<ZLVMessage> validateUserInput() { return std::nullopt; }
    const std::string& focusControl() const { return m_focusControl; }

    // With a record set and no message from validateUserInput: writes every control into the record.
    void populate();

    const std::vector<ZLVSettingControl>& controls() const { return m_controls; }
    const std::vector<ZLVSettingCaption>& captions() const { return m_captions; }
    const ZLVSettingControl* find(const std::string& name) const;
    const ZLVSettingControl& control(const std::string& name) const;

    // A change made by the user: refused (false, nothing changes) when there is no such control, it
    // is disabled or read-only, or it cannot hold the value. Else the value is set, a text field's
    // filter runs as editing ends, and the control's action runs.
    bool change(const std::string& name, const ZLVControlValue& value);

    // The alerts raised since the last call, oldest first.
    std::vector<ZLVPageAlert> takeAlerts();

protected:
    ZLVSettingPageModel() = default;

    // Sets every control from the record (only called with a record set).
    virtual void displayFileData() = 0;
    // Writes every control into the record (only called with a record set and valid input).
    virtual void writeControls() = 0;
    // What a user's change of the named control does at once; nothing by default.
    virtual void controlChanged(const std::string& name) { (void)name; }

    // Building the page, in the order the form shows the controls.
    ZLVSettingControl& addSegmented(const std::string& name, std::vector<ZLVText> labels);
    ZLVSettingControl& addCombo(const std::string& name, std::vector<ZLVText> items);
    ZLVSettingControl& addCheck(const std::string& name, ZLVText title);
    ZLVSettingControl& addTextField(const std::string& name, bool editable = true);
    ZLVSettingControl& addRadioGrid(const std::string& name, int rows, int columns);
    ZLVSettingControl& addSlider(const std::string& name, int minimum, int maximum);
    ZLVSettingControl& addRangeSlider(const std::string& name, int minimum, int maximum);
    void addCaption(const std::string& name, ZLVText text);

    ZLVSettingControl& control(const std::string& name);
    ZLVSettingCaption& caption(const std::string& name);

    // Shorthands for the page's own code; none of them runs an action.
    int index(const std::string& name) const { return control(name).value.index; }
    void select(const std::string& name, int index) { control(name).value.index = index; }
    // Selects the segment or item whose index is the stored value; a value beyond them selects none.
    void selectStoredIndex(const std::string& name, uint64_t storedValue);
    bool checked(const std::string& name) const { return control(name).value.checked; }
    void setChecked(const std::string& name, bool on) { control(name).value.checked = on; }
    const std::string& text(const std::string& name) const { return control(name).value.text; }
    void setText(const std::string& name, std::string text) { control(name).value.text = std::move(text); }
    void setEnabled(const std::string& name, bool enabled) { control(name).enabled = enabled; }
    // Replaces a segmented control's labels (the segment count follows), keeping its selection.
    void setSegmentLabels(const std::string& name, std::vector<ZLVText> labels);

    void raiseAlert(std::string title, ZLVMessage message);
    void setFocusControl(std::string name) { m_focusControl = std::move(name); }

private:
    ZLVSettingControl& add(const std::string& name, ZLVControlKind kind, std::vector<ZLVText> labels);

    _FILEDATA* m_fileData = nullptr;
    std::vector<ZLVSettingControl> m_controls;
    std::vector<ZLVSettingCaption> m_captions;
    std::vector<ZLVPageAlert> m_alerts;
    std::string m_focusControl;
};

// The index of the first table entry equal to the value, else the fall-back index.
template <typename Table, typename Value>
int indexInTable(const Table& table, Value value, int fallback)
{
    int index = 0;
    for (const auto& entry : table) {
        if (static_cast<long long>(entry) == static_cast<long long>(value))
            return index;
        ++index;
    }
    return fallback;
}
