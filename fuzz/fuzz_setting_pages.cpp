// Any bytes as the settings record, shown on every settings page, edited by a sequence of control
// changes taken from the rest of the input, then checked and written back. No page may crash, show
// a selection its control cannot hold, or write a record that does not show and save back to itself.
#include "settings/ZLVSettingPages.h"

#include <cstring>
#include <string>

namespace {

// The input as a stream of small numbers, zero once it runs out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_position >= m_size; }
    int next() { return empty() ? 0 : m_data[m_position++]; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

void checkShownValues(const ZLVSettingPageModel& page)
{
    for (const ZLVSettingControl& control : page.controls()) {
        const bool selectable = control.kind == ZLVControlKind::Segmented || control.kind == ZLVControlKind::Combo;
        if (selectable && control.value.index != -1 && !control.accepts(control.value))
            __builtin_trap();
    }
}

ZLVControlValue valueFor(const ZLVSettingControl& control, Bytes& bytes)
{
    ZLVControlValue value = control.value;
    value.index = control.kind == ZLVControlKind::Slider ? control.minimum + bytes.next() % (control.maximum - control.minimum + 1)
                                                         : bytes.next() % 16 - 1;
    value.checked = bytes.next() & 1;
    value.text = std::string(bytes.next() % 12, static_cast<char>(bytes.next()));
    value.row = bytes.next() % 3;
    value.column = bytes.next() % 3;
    value.low = bytes.next();
    value.high = bytes.next();
    return value;
}

// What a page writes, shown again and written again, is the same record.
void checkSavedRecordIsStable(const std::string& name, const _FILEDATA& saved)
{
    _FILEDATA again = saved;
    auto page = ZLVSettingPages::create(name);
    page->setFileData(&again);
    page->populate();
    if (std::memcmp(&again, &saved, sizeof saved) != 0)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kFileDataSize)
        return 0;
    _FILEDATA stored;
    std::memcpy(&stored, data, kFileDataSize);
    for (const std::string& name : ZLVSettingPages::names()) {
        Bytes edits(data + kFileDataSize, size - kFileDataSize);
        _FILEDATA record = stored;
        auto page = ZLVSettingPages::create(name);
        page->setFileData(&record);
        checkShownValues(*page);
        while (!edits.empty()) {
            const auto& controls = page->controls();
            const ZLVSettingControl& control = controls[edits.next() % controls.size()];
            page->change(control.name, valueFor(control, edits));
            page->takeAlerts();
        }
        if (page->validateUserInput())
            continue;
        page->populate();
        checkSavedRecordIsStable(name, record);
    }
    return 0;
}
